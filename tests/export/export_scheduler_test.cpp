// Timed export and export-and-upload: the tick rule, the steps after a completed lookup with
// real lookups against a loopback statistics service, and uploads to a real FTP server.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "export/export_scheduler.h"
#include "export/page_assets.h"
#include "session/session.h"
#include "support/program_home.h"
#include "support/files.h"
#include "support/ftp_server.h"
#include "support/qstring_printer.h"
#include "support/sample_replies.h"
#include "support/test_http_server.h"
#include "support/session_fixture.h"

inline std::ostream& operator<<(std::ostream& os, const QString& text) { return os << text.toStdString(); }

namespace kelmora {
namespace {

class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        if (type == MessageType::Error) errors.append(text);
        // What happens while the box is open, before the user answers it.
        if (whileOpen) std::exchange(whileOpen, nullptr)();
    }
    void showDetailedMessage(MessageType type, const QString& text, const QString& detail) override {
        details.append(detail);
        showMessage(type, text);
    }
    QStringList errors;
    QStringList details;  // of the messages that carried any
    std::function<void()> whileOpen;
};

const QString kUser = QStringLiteral("webmaster");
const QString kPassword = QStringLiteral("pa55word");

class ExportSchedulerTest : public test::SessionTest<RecordingSink> {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareProgramHome(home_));
        for (const char* path : {"/ASP/getplayerinfo.aspx", "/ASP/getleaderboard.aspx", "/ASP/getawardsinfo.aspx",
                                 "/ASP/getunlocksinfo.aspx", "/ASP/searchforplayers.aspx"})
            http_.on(path, [this](const test::RecordedRequest& r) { return replies_(r); });
        ASSERT_GT(http_.start(), 0);

        clock_.set(QDateTime(QDate(2026, 12, 13), QTime(18, 45, 32)));  // the time of the status texts
        startSession();
        LoadLanguageVariables(home_.path(), session_->language);
        session_->config.reload();
        session_->addresses.stats = server().baseUrl();
        session_->lookup.writeHistory = false;
        QObject::connect(&scheduler(), &ExportScheduler::lookupRequested, [this] {
            ++lookupsAsked_;
            session_->lookup.StartLookup(QStringLiteral("45012873"));
        });
        // The export steps write a small file and record what they were asked for.
        scheduler().ExportHTML = [this](const QString& folder, const QString& name) {
            return write(QStringLiteral("html"), folder, name);
        };
        scheduler().ExportCSV = [this](const QString& folder, const QString& name) {
            return write(QStringLiteral("csv"), folder, name);
        };
        QObject::connect(&session_->lookup, &LookupController::finished,
                         [this](const LookupResult& r) { completions_ += r.completed(); });
        QObject::connect(&session_->lookup, &LookupController::focusNickname, [this] { ++focusRequests_; });
        QObject::connect(&session_->view, &ViewModel::changed, [this](const QString& c, ViewField f, int, int) {
            if (c == QLatin1String("SB_Status") && f == ViewField::Text) statuses_.append(session_->view.text(c));
        });
    }

    void TearDown() override {
        session_.reset();
        http_.stop();
        SetProgramFolder(QString());
    }

    test::TestHttpServer& server() { return http_; }
    ExportScheduler& scheduler() { return session_->exportScheduler; }
    const Settings& settings() const { return session_->settings; }
    // Changes the record for the test (the file stays as it is).
    template <class Edit>
    void edit(Edit&& e) {
        session_->config.changeUnsaved(std::forward<Edit>(e));
    }

    ExportOutcome write(const QString& kind, const QString& folder, const QString& name) {
        exports_.append(kind + u' ' + folder + name);
        if (!exportError_.isEmpty()) return ExportOutcome::Failed(exportError_);
        const QString written = datedName_.isEmpty() ? name : datedName_;
        QDir().mkpath(folder);
        QFile f(folder + written);
        if (!f.open(QIODevice::WriteOnly)) return ExportOutcome::Failed(QStringLiteral("cannot write"));
        f.write(content_);
        return ExportOutcome::Written(folder, written);
    }

    // Runs the event loop until the running upload has ended (bounded).
    void awaitUpload() {
        test::WaitFor([this] { return !scheduler().uploading(); }, 20000, 20);
        EXPECT_FALSE(scheduler().uploading()) << "the upload did not end in time";
    }

    void UseFtpServer(const std::vector<test::FtpUser>& users = {{kUser, kPassword}}) {
        ASSERT_GT(ftp_.start(users), 0);
        edit([&](Settings& s) { s.ftpHost = QStringLiteral("127.0.0.1"); });
        edit([&](Settings& s) { s.ftpPort = QString::number(ftp_.port()); });
        edit([&](Settings& s) { s.ftpUsername = kUser; });
        edit([&](Settings& s) { s.ftpPassword = Scramble(kPassword); });
        edit([&](Settings& s) { s.ftpPath = QStringLiteral("kelmora"); });
    }

    static QString Stamp() { return ExportDateTimeText(QDateTime(QDate(2026, 12, 13), QTime(18, 45, 32))); }

    QTemporaryDir home_;
    test::TestHttpServer http_;
    test::SampleReplies replies_;
    test::FtpServer ftp_;
    int lookupsAsked_ = 0;
    int completions_ = 0;
    int focusRequests_ = 0;
    QStringList exports_;
    QStringList statuses_;
    QString exportError_;
    QString datedName_;
    QByteArray content_ = "<html>Foo Bar</html>\r\n";
};

TEST_F(ExportSchedulerTest, ATimerFiresOnlyWhenItsCountReachesTheInterval) {
    edit([&](Settings& s) { s.geninterv = 3; });
    edit([&](Settings& s) { s.uplinterv = 2; });
    for (int tick = 1; tick <= 2; ++tick) {
        scheduler().TimerAutoGenTimer();
        EXPECT_EQ(scheduler().GenTicks, tick);
    }
    EXPECT_EQ(lookupsAsked_, 0);
    EXPECT_FALSE(scheduler().GenRequested);
    scheduler().TimerAutoGenTimer();
    EXPECT_EQ(lookupsAsked_, 1) << "the third tick starts the lookup";
    EXPECT_TRUE(scheduler().GenRequested);
    EXPECT_EQ(scheduler().GenTicks, 0);
    EXPECT_FALSE(scheduler().UplRequested) << "each timer has its own flag";
    settle();

    scheduler().TimerAutoUplTimer();
    scheduler().TimerAutoUplTimer();
    EXPECT_EQ(lookupsAsked_, 2);
    EXPECT_TRUE(scheduler().UplRequested);
    EXPECT_EQ(scheduler().UplTicks, 0);
    settle();

    // A counter past its interval (the interval was lowered without a reset) never fires.
    scheduler().GenTicks = 5;
    scheduler().TimerAutoGenTimer();
    EXPECT_EQ(lookupsAsked_, 2);
}

TEST_F(ExportSchedulerTest, ATickDuringALookupLeavesTheWorkToThatLookup) {
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.geninterv = 1; });
    session_->lookup.StartLookup(QStringLiteral("45012873"));  // the user's lookup, still running
    scheduler().TimerAutoGenTimer();
    EXPECT_EQ(lookupsAsked_, 0) << "no second lookup while one runs";
    EXPECT_TRUE(scheduler().GenRequested);
    settle();
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(exports_.size(), 1) << "the running lookup's completion writes the export";

    scheduler().TimerAutoGenTimer();
    EXPECT_EQ(lookupsAsked_, 1) << "once it has ended, a tick starts a lookup again";
    settle();
}

// Closing the progress window mid-lookup ends that lookup for the timers too: the next tick
// that reaches its interval starts a lookup again.
TEST_F(ExportSchedulerTest, ACancelledLookupDoesNotStopTheTimers) {
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.geninterv = 1; });
    scheduler().TimerAutoGenTimer();
    ASSERT_EQ(lookupsAsked_, 1);
    ASSERT_GT(session_->dispatcher.inFlight(), 0) << "the lookup is still under way";
    session_->lookup.CancelLookup();
    scheduler().TimerAutoGenTimer();
    EXPECT_EQ(lookupsAsked_, 2) << "the tick after the cancel starts a lookup";
    settle();
    EXPECT_EQ(completions_, 1);
    scheduler().TimerAutoGenTimer();
    EXPECT_EQ(lookupsAsked_, 3);
    settle();
}

// Apply with both timed exports ticked asks for a lookup twice at once: the later one takes
// over, the completion runs the export steps once, and the timers see the lookup end.
TEST_F(ExportSchedulerTest, ApplyWithBothTimersTickedCompletesOneLookupOnce) {
    UseFtpServer();
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.autoupl = true; });
    std::vector<LookupOutcome> outcomes;
    QObject::connect(&session_->lookup, &LookupController::finished,
                     [&](const LookupResult& r) { outcomes.push_back(r.outcome); });
    scheduler().ApplyGeneration(true);
    scheduler().ApplyUpload(true);
    EXPECT_EQ(lookupsAsked_, 2);
    settle();
    awaitUpload();
    EXPECT_EQ(outcomes, (std::vector<LookupOutcome>{LookupOutcome::Cancelled, LookupOutcome::Completed}));
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(exports_.size(), 2) << "one timed export and one page for the upload: " << exports_.join(u'|');
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
    scheduler().StopTimers();
}

TEST_F(ExportSchedulerTest, TimersStartAtFirstActivationAsTheSettingsSay) {
    const struct {
        bool autogen, autoupl;
        int geninterv, uplinterv;
        bool genActive, uplActive;
        int lookups, genAfter, uplAfter;
    } cases[] = {
        {true, true, 0, -5, true, true, 1, 1, 1},
        {true, false, 3, 20, true, false, 1, 3, 20},
        {false, true, 20, 7, false, true, 1, 20, 7},
        {false, false, 20, 20, false, false, 0, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autogen << c.autoupl);
        edit([&](Settings& s) { s.autogen = c.autogen; });
        edit([&](Settings& s) { s.autoupl = c.autoupl; });
        edit([&](Settings& s) { s.geninterv = c.geninterv; });
        edit([&](Settings& s) { s.uplinterv = c.uplinterv; });
        scheduler().GenTicks = scheduler().UplTicks = 0;
        scheduler().GenRequested = scheduler().UplRequested = false;  // the last case's lookup set them
        lookupsAsked_ = 0;
        scheduler().StopTimers();
        scheduler().StartGenTimer();
        scheduler().StartUplTimer();
        EXPECT_EQ(scheduler().TimerAutoGen().isActive(), c.genActive);
        EXPECT_EQ(scheduler().TimerAutoUpl().isActive(), c.uplActive);
        EXPECT_EQ(scheduler().TimerAutoGen().interval(), 60000);
        EXPECT_EQ(lookupsAsked_, c.lookups);
        EXPECT_EQ(settings().geninterv, c.genAfter);
        EXPECT_EQ(settings().uplinterv, c.uplAfter);
        EXPECT_FALSE(scheduler().GenRequested) << "start-up lookups ask for no export";
        EXPECT_FALSE(scheduler().UplRequested);
        settle();
    }
}

TEST_F(ExportSchedulerTest, TheRunningTimersCountMinutesOnTheirOwn) {
    clock_.setTimerIntervalMs(5);
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.geninterv = 3; });
    scheduler().StartGenTimer();  // one lookup at once
    test::WaitFor([this] { return lookupsAsked_ >= 2; }, 5000, 5);
    scheduler().StopTimers();
    EXPECT_EQ(lookupsAsked_, 2) << "the timer itself fired and counted to its interval";
    EXPECT_TRUE(scheduler().GenRequested);
    settle();
}

TEST_F(ExportSchedulerTest, TheStartUpLookupWritesNothingAndTheNextOneWrites) {
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.localpath = home_.filePath(QStringLiteral("out")) + u'/'; });
    scheduler().StartGenTimer();
    settle();
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(exports_.isEmpty()) << "the start-up lookup writes no file";
    EXPECT_TRUE(scheduler().GenRequested) << "but every completed lookup after it does";

    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    EXPECT_EQ(exports_, QStringList{QStringLiteral("html ") + settings().localpath + QStringLiteral("kelmora.html")});
    EXPECT_EQ(test::readAll(settings().localpath + QStringLiteral("kelmora.html")), content_);
    EXPECT_EQ(statuses_.value(statuses_.size() - 1),
              QStringLiteral("Exported on ") + Stamp() + QStringLiteral(" (") +
                  TimeZoneNameAt(QDateTime(QDate(2026, 12, 13), QTime(18, 45, 32))) + u')');
    EXPECT_EQ(focusRequests_, 2);
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
}

// The type chooses the export; a CSV export never takes the page's name: a "Filename" ending
// in .html or .htm (any letter case) gives the CSV file the same name ending in .csv.
TEST_F(ExportSchedulerTest, TheExportTypeChoosesWhatTheTimedExportWrites) {
    const struct {
        const char* type;
        const char* filename;
        const char* expected;  // nullptr: nothing written
    } cases[] = {
        {"0", "stats.csv", "html /out/stats.csv"},
        {"1", "stats.csv", "csv /out/stats.csv"},
        {"2", "stats.csv", nullptr},
        {"0", "kelmora.html", "html /out/kelmora.html"},
        {"1", "kelmora.html", "csv /out/kelmora.csv"},
        {"1", "Stats.HTM", "csv /out/Stats.csv"},
        {"1", "page.Html", "csv /out/page.csv"},
        {"1", "stats.txt", "csv /out/stats.txt"},
        {"1", "page.html.bak", "csv /out/page.html.bak"},
        {"1", "html", "csv /out/html"},
    };
    edit([&](Settings& s) { s.localpath = QStringLiteral("/out/"); });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.filename);
        exports_.clear();
        edit([&](Settings& s) { s.type = QString::fromUtf8(c.type); });
        edit([&](Settings& s) { s.filename = QString::fromUtf8(c.filename); });
        EXPECT_TRUE(scheduler().TimedExport().ok());
        EXPECT_EQ(exports_, c.expected ? QStringList{QString::fromUtf8(c.expected)} : QStringList());
    }
}

TEST_F(ExportSchedulerTest, AFailedTimedExportEndsTheCompletionQuietly) {
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.autoupl = true; });
    scheduler().GenRequested = true;
    scheduler().UplRequested = true;
    exportError_ = QStringLiteral("disk full");
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(exports_.size(), 1) << "no upload after the failed export";
    EXPECT_TRUE(scheduler().UplRequested) << "the flags stay as they were";
    EXPECT_TRUE(sink_.errors.isEmpty()) << "nothing is shown";
    EXPECT_EQ(focusRequests_, 0) << "the nickname box does not get the focus";
}

TEST_F(ExportSchedulerTest, ExportAndUploadSendsTheFileWrittenIntoTheProgramFolder) {
    UseFtpServer();
    edit([&](Settings& s) { s.type = QStringLiteral("1"); });
    edit([&](Settings& s) { s.filename = QStringLiteral("stats.csv"); });
    content_ = QByteArray(2000, 'x');
    ASSERT_TRUE(scheduler().ExportAndUpload(ExportScheduler::Caller::Menu));
    awaitUpload();
    const QString local = home_.filePath(QStringLiteral("upload/stats.csv"));
    EXPECT_EQ(exports_, QStringList{QStringLiteral("csv ") + home_.filePath(QStringLiteral("upload/stats.csv"))});
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("kelmora/stats.csv"))), content_) << "sent as stats.csv";
    EXPECT_EQ(test::readAll(local), content_);
    EXPECT_EQ(statuses_.first(), QStringLiteral("Upload started"));
    EXPECT_TRUE(statuses_.contains(QStringLiteral("Uploading: 100%"))) << statuses_.join(u'|');
    EXPECT_EQ(statuses_.last(), QStringLiteral("Upload complete (") + Stamp() + u')');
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
    test::writeAll(page, "<html>the page</html>");
    ASSERT_TRUE(scheduler().ExportAndUpload(ExportScheduler::Caller::Menu));
    awaitUpload();
    EXPECT_EQ(exports_, QStringList{QStringLiteral("csv ") + home_.filePath(QStringLiteral("upload/kelmora.csv"))});
    EXPECT_EQ(scheduler().LastExportName, "kelmora.csv");
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("kelmora/kelmora.csv"))), content_);
    EXPECT_FALSE(QFileInfo::exists(ftp_.path(QStringLiteral("kelmora/kelmora.html"))));
    EXPECT_EQ(test::readAll(page), "<html>the page</html>");
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
}

TEST_F(ExportSchedulerTest, ADatedFileIsStoredUnderItsDatedName) {
    UseFtpServer();
    datedName_ = QStringLiteral("Soldier_13_12_2026_18_45_32.html");
    ASSERT_TRUE(scheduler().ExportAndUpload(ExportScheduler::Caller::Menu));
    awaitUpload();
    EXPECT_EQ(scheduler().LastExportName, datedName_);
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("kelmora/") + datedName_)), content_);
    EXPECT_FALSE(QFileInfo::exists(ftp_.path(QStringLiteral("kelmora/kelmora.html"))));
}

TEST_F(ExportSchedulerTest, ThePageTakesAlongTheFilesItRefersToWhenTheyAreDue) {
    UseFtpServer();
    edit([&](Settings& s) { s.localpath = home_.filePath(QStringLiteral("out")) + u'/'; });
    // A page naming our style sheet, the logo and one award picture, and a script that is not ours.
    content_ = "<html><head><script src=\"nt.js\"></script><link href=\"style.css\" type=\"text/css\" />"
               "</head><body><img src=\"images/kelmoralogo.jpg\" /><img src=\"images/awards/1031105_2.png\" "
               "alt=\"x\" /><img src=\"images/awards/1031105_2.png\" /></body></html>\r\n";
    QHash<QString, QByteArray> pictures{{QStringLiteral("images/kelmoralogo.jpg"), "logo v1"},
                                        {QStringLiteral("images/awards/1031105_2.png"), "badge v1"}};
    scheduler().AssetPicture = [&](const PageAsset& a) { return pictures.value(a.path); };
    // A damaged record counts as nothing sent.
    test::writeAll(home_.filePath(QStringLiteral("ftp_uploads.json")), "{ not json");
    const QString remote = QStringLiteral("kelmora/");
    qsizetype seen = 0;  // how much of the server's log the last look read
    auto stored = [&] {  // the files stored in the last upload, by their remote names
        const QString log = ftp_.log();
        QStringList names;
        const QString marker = QStringLiteral("STOR ") + ftp_.path(remote);
        for (qsizetype at = log.indexOf(marker, seen); at >= 0; at = log.indexOf(marker, at + 1)) {
            const qsizetype end = log.indexOf(u' ', at + marker.size());
            names.append(log.mid(at + marker.size(), end - at - marker.size()).remove(QStringLiteral(".part")));
        }
        seen = log.size();
        names.sort();
        return names;
    };
    auto upload = [&] {
        sink_.errors.clear();
        ASSERT_TRUE(scheduler().ExportAndUpload(ExportScheduler::Caller::Menu));
        awaitUpload();
        EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'\n');
    };

    SCOPED_TRACE("first upload");
    ASSERT_NO_FATAL_FAILURE(upload());
    EXPECT_EQ(stored(), (QStringList{"images/awards/1031105_2.png", "images/kelmoralogo.jpg", "kelmora.html",
                                     "style.css"}));
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("style.css"))), PageStyleSheet());
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("images/awards/1031105_2.png"))), "badge v1");
    EXPECT_EQ(QDir(ftp_.path(remote)).entryList(QDir::Files), (QStringList{"kelmora.html", "style.css"}))
        << "nt.js is not ours, and no temporary file is left";

    SCOPED_TRACE("nothing changed");
    ASSERT_NO_FATAL_FAILURE(upload());
    EXPECT_EQ(stored(), QStringList{"kelmora.html"});

    SCOPED_TRACE("a picture changed, one removed on the server, the style sheet replaced by the user's own");
    pictures[QStringLiteral("images/awards/1031105_2.png")] = "badge v2";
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
    EXPECT_EQ(test::readAll(ftp_.path(QStringLiteral("site/images/kelmoralogo.jpg"))), "logo v1");

    SCOPED_TRACE("a CSV file refers to nothing");
    edit([&](Settings& s) { s.type = QStringLiteral("1"); });
    edit([&](Settings& s) { s.ftpPath = QStringLiteral("csv"); });
    ASSERT_NO_FATAL_FAILURE(upload());
    EXPECT_EQ(QDir(ftp_.path(QStringLiteral("csv"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"kelmora.csv"});
}

// "Banner" on: the timed export writes the signature picture beside its file, and the timed
// upload sends it beside the page under a temporary name renamed when complete; an unchanged
// picture is not sent again. Off: neither happens.
TEST_F(ExportSchedulerTest, WithTheBannerSettingTheTimedExportAndUploadTakeTheSignaturePicture) {
    UseFtpServer();
    edit([&](Settings& s) { s.localpath = home_.filePath(QStringLiteral("out")) + u'/'; });
    edit([&](Settings& s) { s.autogen = true; });
    edit([&](Settings& s) { s.autoupl = true; });
    BannerFiles picture{"picture v1", "picture v1 at 2x"};
    QStringList bannerFolders;
    scheduler().ExportBanner = [&](const QString& folder, const QDateTime&) {
        bannerFolders.append(folder);
        return WriteBannerFiles(folder, BannerFileName(settings().filename), picture);
    };
    const QString remote = QStringLiteral("kelmora/");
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
    qsizetype seen = ftp_.log().size();
    completeLookup();
    const QString upload = home_.filePath(QStringLiteral("upload")) + u'/';
    EXPECT_EQ(bannerFolders, (QStringList{settings().localpath, upload}));
    EXPECT_EQ(test::readAll(settings().localpath + QStringLiteral("kelmora.png")), picture.normal);
    EXPECT_EQ(test::readAll(settings().localpath + QStringLiteral("kelmora@2x.png")), picture.doubled);
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("kelmora.png"))), picture.normal);
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("kelmora@2x.png"))), picture.doubled);
    const QString log = ftp_.log().mid(seen);
    EXPECT_TRUE(log.contains(QStringLiteral("RNTO ") + ftp_.path(remote + QStringLiteral("kelmora.png")))) << log.toStdString();
    EXPECT_EQ(scheduler().LookedUpAt, clock_.now());

    SCOPED_TRACE("unchanged, then changed");
    seen = ftp_.log().size();
    completeLookup();
    EXPECT_FALSE(ftp_.log().mid(seen).contains(QStringLiteral("kelmora.png")));
    picture.normal = "picture v2";
    seen = ftp_.log().size();
    completeLookup();
    EXPECT_TRUE(ftp_.log().mid(seen).contains(QStringLiteral("STOR ") + ftp_.path(remote + QStringLiteral("kelmora.png"))));
    EXPECT_FALSE(ftp_.log().mid(seen).contains(QStringLiteral("kelmora@2x.png"))) << "the 2x picture did not change";
    EXPECT_EQ(test::readAll(ftp_.path(remote + QStringLiteral("kelmora.png"))), "picture v2");
}

TEST_F(ExportSchedulerTest, ASignaturePictureThatCannotBeWrittenFailsTheTimedExport) {
    edit([&](Settings& s) { s.localpath = home_.filePath(QStringLiteral("out")) + u'/'; });
    edit([&](Settings& s) { s.banner = true; });
    scheduler().ExportBanner = [](const QString&, const QDateTime&) {
        return ExportOutcome::Failed(QStringLiteral("Cannot create file \"kelmora.png\"."));
    };
    QStringList failures;
    QObject::connect(&scheduler(), &ExportScheduler::timedExportFailed, [&](const QString& e) { failures.append(e); });
    EXPECT_FALSE(scheduler().TimedExport().ok());
    EXPECT_EQ(failures, QStringList{QStringLiteral("Cannot create file \"kelmora.png\".")});
}

TEST_F(ExportSchedulerTest, ACompletedLookupUploadsOnlyAfterARequest) {
    UseFtpServer();
    edit([&](Settings& s) { s.autoupl = true; });
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    awaitUpload();
    EXPECT_FALSE(QFileInfo::exists(ftp_.path(QStringLiteral("kelmora/kelmora.html")))) << "nobody asked";

    edit([&](Settings& s) { s.uplinterv = 1; });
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
        scheduler().GenRequested = scheduler().UplRequested = false;
        edit([&](Settings& s) { s.ftpPort = c.port ? QString::fromUtf8(c.port) : QString::number(ftp_.port()); });
        edit([&](Settings& s) { s.ftpPassword = Scramble(c.password ? QString::fromUtf8(c.password) : kPassword); });
        QStringList failures, details;
        auto connection = QObject::connect(&scheduler(), &ExportScheduler::uploadFailed,
                                           [&](const QString& e, const QString& d) {
                                               failures.append(e);
                                               details.append(d);
                                           });
        scheduler().ExportAndUpload(c.caller);
        awaitUpload();
        QObject::disconnect(connection);
        ASSERT_EQ(sink_.errors.size(), 1) << sink_.errors.join(u'\n');
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(sink_.errors[0], c.message) << "the sentence alone, no library text";
        EXPECT_EQ(failures[0], c.message);
        if (c.details) {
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
    sink_.whileOpen = [&] {
        // Two more timed uploads fail while the first box waits for the user.
        for (int i = 0; i < 2; ++i) {
            scheduler().ExportAndUpload(ExportScheduler::Caller::AutoExport);
            statusWhileOpen << view.text(QStringLiteral("SB_Status"));
        }
    };
    scheduler().ExportAndUpload(ExportScheduler::Caller::AutoExport);
    ASSERT_EQ(sink_.errors.size(), 1) << "one box for three failures";
    EXPECT_EQ(failures, 3) << "every failure is still reported";
    ASSERT_EQ(statusWhileOpen.size(), 2);
    for (const QString& status : statusWhileOpen)
        EXPECT_TRUE(status.startsWith(sink_.errors[0] + QStringLiteral(" ("))) << status.toStdString();

    // Once the box was answered, the next failure opens one again; the timers were never stopped.
    scheduler().ExportAndUpload(ExportScheduler::Caller::AutoExport);
    EXPECT_EQ(sink_.errors.size(), 2);
}

}  // namespace
}  // namespace kelmora
