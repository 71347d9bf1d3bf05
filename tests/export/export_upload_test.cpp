// The timed upload: what it sends to a real FTP server (the page, a CSV file, dated names, the
// page's files and the signature picture), when it sends, and how its failures are told.
#include "export_scheduler_fixture.h"

namespace kelmora::scheduler_test {
namespace {

// The file goes out in two hops: the export writes it into the program's upload folder, then the
// client sends that copy to the server. Both copies are compared with content_, so a failure shows
// which hop lost something.
TEST_F(ExportSchedulerTest, ExportAndUploadSendsTheFileWrittenIntoTheProgramFolder) {
    UseFtpServer();
    edit([&](Settings& s) { s.type = QStringLiteral("1"); });
    edit([&](Settings& s) { s.filename = QStringLiteral("stats.csv"); });
    content_ = QByteArray(2000, 'x');
    ASSERT_TRUE(scheduler().ExportAndUpload(ExportScheduler::Caller::Menu));
    awaitUpload();
    const QString local = home_.filePath(QStringLiteral("upload/stats.csv"));
    // Comparing the whole list also proves that one upload asks for one export. The "csv" prefix
    // shows that type "1" chose the CSV writer, and the path shows that it wrote straight into the
    // upload folder.
    EXPECT_EQ(exports_, QStringList{QStringLiteral("csv ") + home_.filePath(QStringLiteral("upload/stats.csv"))});
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("kelmora/stats.csv"))), content_) << "sent as stats.csv";
    EXPECT_EQ(test::readAll(local), content_);
    // The first and the last status are checked by position. The 100% in between is only looked
    // for, because other percentages may be reported before it.
    EXPECT_EQ(statuses_.first(), QStringLiteral("Upload started"));
    EXPECT_TRUE(statuses_.contains(QStringLiteral("Uploading: 100%"))) << statuses_.join(u'|');
    EXPECT_EQ(statuses_.last(), QStringLiteral("Upload complete (") + Stamp() + u')');
    // An upload asked for from the menu leaves both request flags set. The failure cases further
    // down expect the opposite, so the flags must be set on success and not when the upload
    // starts.
    EXPECT_TRUE(scheduler().UplRequested && scheduler().GenRequested) << "set once the upload is done";
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
    EXPECT_FALSE(ftp_.log().contains(kPassword));
}

// The default "Filename" with the CSV type: the page in the upload folder stays untouched and
// the CSV file is written and sent as kelmora.csv.
TEST_F(ExportSchedulerTest, ACsvUploadWithThePagesNameSendsACsvFile) {
    UseFtpServer();
    edit([&](Settings& s) { s.type = QStringLiteral("1"); });
    edit([&](Settings& s) { s.filename = QStringLiteral("kelmora.html"); });
    const QString page = home_.filePath(QStringLiteral("upload/kelmora.html"));
    ASSERT_TRUE(QDir().mkpath(home_.filePath(QStringLiteral("upload"))));
    // The page has to be there before the upload. A CSV export that used the configured name as it
    // stands would overwrite it, and the comparison at the end would show that.
    test::writeAll(page, "<html>the page</html>");
    ASSERT_TRUE(scheduler().ExportAndUpload(ExportScheduler::Caller::Menu));
    awaitUpload();
    EXPECT_EQ(exports_, QStringList{QStringLiteral("csv ") + home_.filePath(QStringLiteral("upload/kelmora.csv"))});
    // LastExportName tells the name really used and not the setting: "kelmora.html" is set, the
    // CSV type swaps the ending, and "kelmora.csv" is both recorded and sent.
    EXPECT_EQ(scheduler().LastExportName, "kelmora.csv");
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("kelmora/kelmora.csv"))), content_);
    EXPECT_FALSE(QFileInfo::exists(ftp_.path(QStringLiteral("kelmora/kelmora.html"))));
    EXPECT_EQ(test::readAll(page), "<html>the page</html>");
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
}

// The name the export hands back decides the remote name. The last check makes sure that the page
// is not stored a second time under its plain name.
TEST_F(ExportSchedulerTest, ADatedFileIsStoredUnderItsDatedName) {
    UseFtpServer();
    datedName_ = QStringLiteral("Soldier_13_12_2026_18_45_32.html");
    ASSERT_TRUE(scheduler().ExportAndUpload(ExportScheduler::Caller::Menu));
    awaitUpload();
    EXPECT_EQ(scheduler().LastExportName, datedName_);
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("kelmora/") + datedName_)), content_);
    EXPECT_FALSE(QFileInfo::exists(ftp_.path(QStringLiteral("kelmora/kelmora.html"))));
}

// Five uploads run one after another against the same server and the same record of sent files.
// Each step starts from what the steps before it left behind, so they cannot be reordered or run
// alone.
TEST_F(ExportSchedulerTest, ThePageTakesAlongTheFilesItRefersToWhenTheyAreDue) {
    UseFtpServer();
    // The export folder lies apart from the upload folder, so that the user's own style sheet can
    // be put there later without touching what the upload writes.
    edit([&](Settings& s) { s.localpath = home_.filePath(QStringLiteral("out")) + u'/'; });
    // A page naming our style sheet, the logo and one award picture, and a script that is not ours.
    content_ = "<html><head><script src=\"nt.js\"></script><link href=\"style.css\" type=\"text/css\" />"
               "</head><body><img src=\"images/kelmoralogo.jpg\" /><img src=\"images/awards/1031105_2.png\" "
               "alt=\"x\" /><img src=\"images/awards/1031105_2.png\" /></body></html>\r\n";
    // The page names the award picture twice, yet it is expected once among the stored files: a
    // file referred to repeatedly is sent a single time.
    QHash<QString, QByteArray> pictures{{QStringLiteral("images/kelmoralogo.jpg"), "logo v1"},
                                        {QStringLiteral("images/awards/1031105_2.png"), "badge v1"}};
    // The hash is captured by reference, so changing an entry later changes what the next upload
    // is given. A path the hash does not hold yields an empty array.
    scheduler().AssetPicture = [&](const PageAsset& a) { return pictures.value(a.path); };
    // A damaged record counts as nothing sent.
    test::writeAll(home_.filePath(QStringLiteral("ftp_uploads.json")), "{ not json");
    const QString remote = QStringLiteral("kelmora/");
    qsizetype seen = 0;  // how much of the server's log the last look read
    // Reads the names out of the server's log. A line with "STOR <root>/kelmora/style.css.part "
    // gives "style.css": the marker is cut off in front, the name ends at the next blank, and the
    // temporary ending is dropped.
    auto stored = [&] {  // the files stored in the last upload, by their remote names
        const QString log = ftp_.log();
        QStringList names;
        const QString marker = QStringLiteral("STOR ") + ftp_.path(remote);
        for (qsizetype at = log.indexOf(marker, seen); at >= 0; at = log.indexOf(marker, at + 1)) {
            const qsizetype end = log.indexOf(u' ', at + marker.size());
            names.append(log.mid(at + marker.size(), end - at - marker.size()).remove(QStringLiteral(".part")));
        }
        // Moving the mark to the end of the log makes the function one-shot: call it once after an
        // upload, as a second call would find nothing new and return an empty list.
        seen = log.size();
        names.sort();
        return names;
    };
    // An ASSERT inside a lambda leaves the lambda alone and not the test, so the calls are wrapped
    // in ASSERT_NO_FATAL_FAILURE to stop the test as well. Clearing the errors first lets each
    // step answer for its own.
    auto upload = [&] {
        sink_.errors.clear();
        ASSERT_TRUE(scheduler().ExportAndUpload(ExportScheduler::Caller::Menu));
        awaitUpload();
        EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
    };

    // The traces share one scope and pile up, so a failure in a later step prints the titles of
    // the earlier steps too. The most recent one names the step that failed.
    SCOPED_TRACE("first upload");
    ASSERT_NO_FATAL_FAILURE(upload());
    // The function returns sorted names, so the expected list is in alphabetical order and says
    // nothing about the order of sending.
    EXPECT_EQ(stored(), (QStringList{"images/awards/1031105_2.png", "images/kelmoralogo.jpg", "kelmora.html",
                                     "style.css"}));
    // No style sheet lies in the export folder yet, so the program's own one is what arrives.
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("style.css"))), PageStyleSheet());
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("images/awards/1031105_2.png"))), "badge v1");
    EXPECT_EQ(QDir(ftp_.path(remote)).entryList(QDir::Files), (QStringList{"kelmora.html", "style.css"}))
        << "nt.js is not ours, and no temporary file is left";

    SCOPED_TRACE("nothing changed");
    ASSERT_NO_FATAL_FAILURE(upload());
    // The page goes up again although nothing changed. The record of sent files spares the files
    // it refers to, not the exported file itself.
    EXPECT_EQ(stored(), QStringList{"kelmora.html"});

    SCOPED_TRACE("a picture changed, one removed on the server, the style sheet replaced by the user's own");
    pictures[QStringLiteral("images/awards/1031105_2.png")] = "badge v2";
    // The logo's bytes stay the same, so the only reason to send it again is that it is gone from
    // the server. A comparison with the record alone would miss that.
    ASSERT_TRUE(QFile::remove(ftp_.path(remote + QStringLiteral("images/kelmoralogo.jpg"))));
    ASSERT_TRUE(QDir().mkpath(settings().localpath));
    test::writeAll(settings().localpath + QStringLiteral("style.css"), "/* my own */");
    ASSERT_NO_FATAL_FAILURE(upload());
    EXPECT_EQ(stored(), (QStringList{"images/awards/1031105_2.png", "images/kelmoralogo.jpg", "kelmora.html",
                                     "style.css"}));
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("images/awards/1031105_2.png"))), "badge v2");
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("style.css"))), "/* my own */")
        << "what Export page assets left in the export folder goes as it is";

    SCOPED_TRACE("another folder holding a style sheet we never sent");
    edit([&](Settings& s) { s.ftpPath = QStringLiteral("site"); });
    ASSERT_TRUE(QDir().mkpath(ftp_.path(QStringLiteral("site"))));
    test::writeAll(ftp_.path(QStringLiteral("site/style.css")), "/* the web master's */");
    ASSERT_NO_FATAL_FAILURE(upload());
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("site/style.css"))), "/* the web master's */")
        << "a file we never sent is left alone";
    // The logo was already sent to the kelmora folder and has not changed since. It still has to
    // go to the new folder, so the record must tell one remote folder from another.
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("site/images/kelmoralogo.jpg"))), "logo v1");

    SCOPED_TRACE("a CSV file refers to nothing");
    edit([&](Settings& s) { s.type = QStringLiteral("1"); });
    edit([&](Settings& s) { s.ftpPath = QStringLiteral("csv"); });
    ASSERT_NO_FATAL_FAILURE(upload());
    // The content is still the page's HTML with all its references, so the type of export decides
    // here and not the text. Listing folders as well as files would reveal an images folder made
    // for nothing.
    EXPECT_EQ(QDir(ftp_.path(QStringLiteral("csv"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"kelmora.csv"});
}

// "Banner" on: the timed export writes the signature picture beside its file, and the timed
// upload sends it beside the page under a temporary name renamed when complete; an unchanged
// picture is not sent again. Off: neither happens.
TEST_F(ExportSchedulerTest, WithTheBannerSettingTheTimedExportAndUploadTakeTheSignaturePicture) {
    UseFtpServer();
    edit([&](Settings& s) { s.localpath = home_.filePath(QStringLiteral("out")) + u'/'; });
    // Both switches are needed for one completed lookup to do the timed export and the timed
    // upload, which is what the two banner folders below rely on.
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.autoupl = true; });
    BannerFiles picture{"picture v1", "picture v1 at 2x"};
    QStringList bannerFolders;
    // Notes the folder of every call before writing, so the test can tell whether, where and in
    // which order the picture was asked for. The picture is captured by reference and can be
    // changed between rounds.
    scheduler().ExportBanner = [&](const QString& folder, const QDateTime&) {
        bannerFolders.append(folder);
        return WriteBannerFiles(folder, BannerFileName(settings().filename), picture);
    };
    const QString remote = QStringLiteral("kelmora/");
    // Plays one round of the timers. The request flags are set again before every lookup, because
    // a served upload clears its request and the next lookup would then send nothing.
    auto completeLookup = [&] {
        scheduler().GenRequested = true;
        scheduler().UplRequested = true;
        session_->lookup.StartLookup(QStringLiteral("45012873"));
        settle();
        awaitUpload();
        EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
    };

    SCOPED_TRACE("off");
    completeLookup();
    EXPECT_TRUE(bannerFolders.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(settings().localpath + QStringLiteral("kelmora.png")));
    EXPECT_TRUE(QFileInfo::exists(ftp_.path(remote + QStringLiteral("kelmora.html"))));
    EXPECT_FALSE(QFileInfo::exists(ftp_.path(remote + QStringLiteral("kelmora.png"))));

    SCOPED_TRACE("on");
    edit([&](Settings& s) { s.banner = true; });
    // Marks the end of the log so far, so that the checks after the round see its own commands and
    // not those of the round with the setting off.
    qsizetype seen = ftp_.log().size();
    completeLookup();
    const QString upload = home_.filePath(QStringLiteral("upload")) + u'/';
    // The list is ordered: the timed export writes its picture first, then the upload writes
    // another copy into its own folder. Both paths are compared with their closing slash.
    EXPECT_EQ(bannerFolders, (QStringList{settings().localpath, upload}));
    EXPECT_EQ(test::readAll(settings().localpath + QStringLiteral("kelmora.png")), picture.normal);
    EXPECT_EQ(test::readAll(settings().localpath + QStringLiteral("kelmora@2x.png")), picture.doubled);
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("kelmora.png"))), picture.normal);
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("kelmora@2x.png"))), picture.doubled);
    const QString log = ftp_.log().mid(seen);
    // The rename target is the final name, which proves that the picture arrived under another
    // name first and was never visible half written.
    EXPECT_TRUE(log.contains(QStringLiteral("RNTO ") + ftp_.path(remote + QStringLiteral("kelmora.png")))) << log.toStdString();
    EXPECT_EQ(scheduler().LookedUpAt, clock_.now());

    SCOPED_TRACE("unchanged, then changed");
    seen = ftp_.log().size();
    completeLookup();
    // The page is still sent in this round, so the log has to be searched for the picture's name
    // and not for a missing STOR.
    EXPECT_FALSE(ftp_.log().mid(seen).contains(QStringLiteral("kelmora.png")));
    // Changing one of the two sizes shows that they are tracked apart: the normal picture goes up
    // again while the 2x one stays as it is.
    picture.normal = "picture v2";
    seen = ftp_.log().size();
    completeLookup();
    // The path has no temporary ending here, yet it matches, since "kelmora.png" is also the
    // beginning of "kelmora.png.part".
    EXPECT_TRUE(ftp_.log().mid(seen).contains(QStringLiteral("STOR ") + ftp_.path(remote + QStringLiteral("kelmora.png"))));
    EXPECT_FALSE(ftp_.log().mid(seen).contains(QStringLiteral("kelmora@2x.png"))) << "the 2x picture did not change";
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("kelmora.png"))), "picture v2");
}

// No FTP server is started, because the timed export works on local files. The picture belongs to
// the export, so its failure makes the whole export fail.
TEST_F(ExportSchedulerTest, ASignaturePictureThatCannotBeWrittenFailsTheTimedExport) {
    edit([&](Settings& s) { s.localpath = home_.filePath(QStringLiteral("out")) + u'/'; });
    edit([&](Settings& s) { s.banner = true; });
    scheduler().ExportBanner = [](const QString&, const QDateTime&) {
        return ExportOutcome::Failed(QStringLiteral("Cannot create file \"kelmora.png\"."));
    };
    QStringList failures;
    QObject::connect(&scheduler(), &ExportScheduler::timedExportFailed, [&](const QString& e) { failures.append(e); });
    EXPECT_FALSE(scheduler().TimedExport().ok());
    // The picture's own message reaches the signal unchanged and once, without a second, more
    // general sentence.
    EXPECT_EQ(failures, QStringList{QStringLiteral("Cannot create file \"kelmora.png\".")});
}

// An upload after a lookup needs both the setting and a request. The first half has the setting
// alone, the second adds the request through the timer.
TEST_F(ExportSchedulerTest, ACompletedLookupUploadsOnlyAfterARequest) {
    UseFtpServer();
    edit([&](Settings& s) { s.autoupl = true; });
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    awaitUpload();
    EXPECT_FALSE(QFileInfo::exists(ftp_.path(QStringLiteral("kelmora/kelmora.html")))) << "nobody asked";

    edit([&](Settings& s) { s.uplinterv = 1; });
    // The timer's handler is called directly, so the test need not wait a real interval. It does
    // not upload by itself: it asks for a lookup, and the upload follows when that lookup
    // completes.
    scheduler().TimerAutoUplTimer();
    EXPECT_EQ(lookupsAsked_, 1);
    settle();
    awaitUpload();
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("kelmora/kelmora.html"))), content_);
    EXPECT_FALSE(scheduler().UplRequested) << "served: the next lookup uploads only when asked again";
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
}

TEST_F(ExportSchedulerTest, AFailureSaysWhatFailedWhoeverAskedForTheUpload) {
    const QString portMessage =
        QStringLiteral("The FTP port \"%1\" (FTP Settings, Port) is not a whole number from 1 to 65535.");
    const QString loginMessage = QStringLiteral(
        "The FTP server 127.0.0.1 refused the login of the user \"webmaster\". Check the user name and the password.");
    // The same faults are tried from the menu and after a lookup, and the expected sentence does
    // not depend on the caller. The port sentence quotes the setting as it was typed, such as
    // "+21", which an ordinary number conversion would accept.
    const struct {
        const char* name;
        const char* port;      // nullptr: the server's
        const char* password;  // nullptr: the right one
        ExportScheduler::Caller caller;
        QString message;
        bool details;  // the library's words come as details
    } cases[] = {
        {"port not a number, menu", "abc", nullptr, ExportScheduler::Caller::Menu, portMessage.arg("abc"), false},
        {"port with a sign, menu", "+21", nullptr, ExportScheduler::Caller::Menu, portMessage.arg("+21"), false},
        {"port out of range, menu", "70000", nullptr, ExportScheduler::Caller::Menu, portMessage.arg("70000"), false},
        {"port not a number, after a lookup", "abc", nullptr, ExportScheduler::Caller::AutoExport,
         portMessage.arg("abc"), false},
        {"refused login, menu", nullptr, "wrong", ExportScheduler::Caller::Menu, loginMessage, true},
        {"refused login, after a lookup", nullptr, "wrong", ExportScheduler::Caller::AutoExport, loginMessage, true},
    };
    UseFtpServer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink_.errors.clear();
        sink_.details.clear();
        // A case has to start with both flags down, or the check that a failure sets none would
        // prove nothing.
        scheduler().GenRequested = scheduler().UplRequested = false;
        // Port and password are both written anew in every case, so a bad value from one case
        // cannot cause the failure expected in the next.
        edit([&](Settings& s) { s.ftpPort = c.port ? QString::fromUtf8(c.port) : QString::number(ftp_.port()); });
        edit([&](Settings& s) { s.ftpPassword = Scramble(c.password ? QString::fromUtf8(c.password) : kPassword); });
        QStringList failures, details;
        // The connection is cut before the round ends, because the lambda refers to the two lists,
        // which are gone when the round is over.
        auto connection = QObject::connect(&scheduler(), &ExportScheduler::uploadFailed,
                                           [&](const QString& e, const QString& d) {
                                               failures.append(e);
                                               details.append(d);
                                           });
        // The return value is not judged, since a refused login becomes known only when the upload
        // has run. The signal and the error box are checked after the wait.
        scheduler().ExportAndUpload(c.caller);
        awaitUpload();
        QObject::disconnect(connection);
        // These two checks have to be fatal: the lines below take the first element of the lists.
        ASSERT_EQ(sink_.errors.size(), 1) << sink_.errors.join(u'\n');
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(sink_.errors[0], c.message) << "the sentence alone, no library text";
        EXPECT_EQ(failures[0], c.message);
        if (c.details) {
            // 530 is the server's reply to a refused login. It belongs in the details, while the
            // sentence shown first stays free of it.
            EXPECT_TRUE(details[0].contains(QStringLiteral("530"))) << details[0];
            EXPECT_EQ(sink_.details, QStringList({details[0]})) << "the box keeps them behind Show Details";
        }
        EXPECT_FALSE(details[0].contains(QStringLiteral("wrong")));
        EXPECT_FALSE(scheduler().UplRequested || scheduler().GenRequested) << "a failed upload sets no flag";
        EXPECT_FALSE(QFileInfo::exists(ftp_.path(QStringLiteral("kelmora/kelmora.html"))));
    }
}

TEST_F(ExportSchedulerTest, ATimedFailureOpensOneBoxWhileLaterOnesOnlyUpdateTheStatusBar) {
    // The port is refused before anything is sent, so every tick fails at once.
    edit([&](Settings& s) { s.ftpPort = QStringLiteral("abc"); });
    const ViewModel& view = session_->view;
    int failures = 0;
    QObject::connect(&scheduler(), &ExportScheduler::uploadFailed, [&] { ++failures; });
    QStringList statusWhileOpen;
    // Runs inside the first ExportAndUpload call, while its box is open. The two nested calls must
    // come back without opening a box, and the status text is taken after each of them.
    sink_.whileOpen = [&] {
        // Two more timed uploads fail while the first box waits for the user.
        for (int i = 0; i < 2; ++i) {
            scheduler().ExportAndUpload(ExportScheduler::Caller::AutoExport);
            statusWhileOpen << view.text(QStringLiteral("SB_Status"));
        }
    };
    scheduler().ExportAndUpload(ExportScheduler::Caller::AutoExport);
    ASSERT_EQ(sink_.errors.size(), 1) << "one box for three failures";
    // One failure from the outer call and two from the nested ones make three. Holding back a box
    // must not hold back the signal.
    EXPECT_EQ(failures, 3) << "every failure is still reported";
    ASSERT_EQ(statusWhileOpen.size(), 2);
    // The status bar carries the same sentence as the box, followed by a bracket, so the user can
    // read the later failures while the box is still open.
    for (const QString& status : statusWhileOpen)
        EXPECT_TRUE(status.startsWith(sink_.errors[0] + QStringLiteral(" ("))) << status.toStdString();

    // Once the box was answered, the next failure opens one again; the timers were never stopped.
    scheduler().ExportAndUpload(ExportScheduler::Caller::AutoExport);
    // The count goes from 1 to 2 and no further, although the hook is still set: failures during
    // the second box open none of their own either.
    EXPECT_EQ(sink_.errors.size(), 2);
}

}  // namespace
}  // namespace kelmora::scheduler_test
