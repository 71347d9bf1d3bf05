// The updater against the sample service's update site (a site folder per test) with faults:
// the version check, the comparison, file downloads that replace files only when complete,
// hostile names, the signed installer and closing the window during a transfer.
#include "update/updater.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "common/language_tables.h"
#include "common/messages.h"
#include "common/view_model.h"
#include "sample_service.h"
#include "support/files.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"
#include "support/wait_for.h"
#include "update_site.h"

using namespace kelmora;
using kelmora::test::readAll;
using kelmora::test::writeAll;
using Outcome = Updater::Outcome;

namespace {

// Drives a real Updater over HTTP against a sample service that serves the test's own site folder.
// SetUp makes a home and a site that agree, so a test changes only the site files or faults it is
// about, then calls check() and usually update(). Both go through run(), which waits for the
// finished signal and returns its outcome. The rest is read from what the updater leaves behind:
// view texts and buttons, messages in the sink, signal counters, the service's request log and the
// two folders. An update acts on what the check before it found, so that order matters.
const QString kStatus = QStringLiteral("Updater/La_status");

// Detailed messages pass through showMessage, so an error with details adds one entry to both
// lists. Other message types leave errors alone, yet their detail text is still kept.
class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        if (type == MessageType::Error) errors << text;
    }
    void showDetailedMessage(MessageType type, const QString& text, const QString& detail) override {
        showMessage(type, text);
        details << detail;
    }
    QStringList errors;
    QStringList details;
};

// The date lands in the La_langdate caption, which the updater compares with the date in lng.xml.
// The text is inserted unescaped, so it must be valid inside an XML attribute. Tests use it to
// tell two versions apart or to make the file large.
QByteArray languageFile(const char* date, const char* text = "Ready") {
    return QByteArray("<?xml version=\"1.0\"?>\n<Kelmora>\n  <Options><La_langdate Caption=\"") + date +
           "\"/></Options>\n  <MainForm><Variables><V Name=\"arlanguage7\" Value=\"" + text +
           "\"/></Variables></MainForm>\n</Kelmora>\n";
}

class UpdaterTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this function. makeUpdater comes last because it uses base_ and
    // the language texts set before it.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        home_ = root_.filePath("home");
        site_ = root_.filePath("site");
        for (const char* d : {"home/lng", "home/data", "site/lng", "site/req", "site/dl"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(d));
        // The local files and the same files on the site.
        writeLocalAndSite("lng/a.xml", languageFile("20240101"));
        writeLocalAndSite("lng/b.xml", languageFile("20240102"));
        // A csv file carries its date in its last line, here 20240301, the same as the r.csv entry
        // in lng.xml below.
        writeLocalAndSite("data/r.csv", "k;1;kill;\n20240301\n");
        // With this version and this list a check ends as NothingNew; tests start from that state
        // and disturb it.
        site("version.xml", "0.96");
        site("lng.xml", "a.xml 20240101\nb.xml 20240102\nr.csv 20240301\n");

        sample::SampleServiceOptions options;
        options.siteRoot = site_.toStdString();
        // The seed belongs to the public key that makeUpdater gives the verifier. The service
        // needs it to answer requests for .sig files that no test has put on the site.
        options.signingSeedHex = sample::ReadSigningSeed(KELMORA_FIXTURE_DIR "/update/test-signing-key.secret");
        ASSERT_FALSE(options.signingSeedHex.empty());
        service_ = std::make_unique<sample::SampleService>(options);
        ASSERT_GT(service_->start(), 0);
        base_ = QString::fromStdString(service_->baseUrl());

        // Each text names its own index, so an expected status shows which message was used: "m3
        // (0.95)" is text 3 followed by the remote version.
        for (int i = 0; i <= 27; ++i) language_.arlanguage[i] = QStringLiteral("m%1").arg(i);
        makeUpdater();
    }

    void makeUpdater() {
        UpdaterEnvironment env;
        env.programFolder = home_;
        // Stands in for the desktop. The path is recorded even when openerWorks_ is false and the
        // opening is reported as failed.
        env.openFile = [this](const QString& path) {
            opened_ << path;
            return openerWorks_;
        };
        // Replaces the random mirror choice: it notes how many mirrors were offered and returns
        // the zero-based pick_.
        env.randomIndex = [this](int count) {
            mirrorCount_ = count;
            return pick_;
        };
        clock_.setStepPerRead(600);  // each reading of the speed clock comes 600 ms after the one before
        const QByteArray key = readAll(KELMORA_FIXTURE_DIR "/update/test-signing-key.public");
        updater_ = std::make_unique<Updater>(view_, language_, sink_, clock_, env,
                                             SignatureVerifier::FromHex(QString::fromLatin1(key)));
        updater_->setSiteUrl(base_);
        // Shorter than the 10000 that run() waits, so a silent server ends as an outcome and not
        // as "no outcome".
        updater_->client().setReadTimeOut(5000);
        QObject::connect(updater_.get(), &Updater::finished, [this](Outcome o) { outcomes_ << o; });
        QObject::connect(updater_.get(), &Updater::closeRequested, [this] { ++closeRequests_; });
        // The file is read inside the handler, so reloadedB_ holds what was on disk when the
        // signal came and not what is there at the end of the test.
        QObject::connect(updater_.get(), &Updater::languageFilesUpdated, [this] {
            ++languageReloads_;
            reloadedB_ = readAll(home_ + "/lng/b.xml");
        });
        QObject::connect(updater_.get(), &Updater::requirementFilesUpdated, [this] { ++requirementReloads_; });
        QObject::connect(updater_.get(), &Updater::programEndRequested, [this] { ++programEnds_; });
        // Puts the window state in place as if the user had opened it. Tests call it again after
        // windowClosed() or to reset the status between cases.
        updater_->windowShown();
    }

    void site(const QString& path, const QByteArray& content) { writeAll(site_ + "/" + path, content); }
    // The site keeps under req/ what the program keeps under data/: "data/r.csv" is written to
    // home/data/r.csv and site/req/r.csv. Paths under lng/ are the same on both sides.
    void writeLocalAndSite(const QString& path, const QByteArray& content) {
        writeAll(home_ + "/" + path, content);
        site(QString(path).replace("data/", "req/"), content);
    }

    // Runs `action` and waits for the next outcome.
    Outcome run(const std::function<void()>& action) {
        // Counted before the action runs, so an outcome emitted during the call itself is noticed
        // as well.
        const qsizetype before = outcomes_.size();
        action();
        EXPECT_TRUE(test::WaitFor([&] { return outcomes_.size() > before; }, 10000, 5)) << "no outcome";
        // Aborted is only a filler after a time-out. The EXPECT above has already failed the test
        // by then, even where Aborted is the expected outcome.
        return outcomes_.size() > before ? outcomes_.last() : Outcome::Aborted;
    }
    Outcome check() { return run([this] { updater_->checkVersion(); }); }
    Outcome update() { return run([this] { updater_->update(); }); }

    QString status() const { return view_.text(kStatus); }
    StatusColor colour() const { return view_.color(kStatus); }
    bool enabled(const char* button) const { return view_.isEnabled(QStringLiteral("Updater/") + button); }
    // Hidden entries are listed too, so a leftover part file shows up whatever its name. The order
    // is by name with capitals first, as in "Settings.ini", "data", "lng".
    QStringList entries(const QString& folder) const {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    bool workersGone() {
        return test::WaitFor([&] { return updater_->client().liveWorkers() == 0; }, 10000, 5);
    }

    QTemporaryDir root_;
    QString home_, site_, base_;
    std::unique_ptr<sample::SampleService> service_;
    ViewModel view_;
    LanguageTables language_;
    RecordingSink sink_;
    test::TestClock clock_;
    // Declared after the service, view, language tables, sink and clock, so it is destroyed before
    // them.
    std::unique_ptr<Updater> updater_;
    QList<Outcome> outcomes_;
    int languageReloads_ = 0, requirementReloads_ = 0, programEnds_ = 0, closeRequests_ = 0;
    QByteArray reloadedB_;
    QStringList opened_;
    bool openerWorks_ = true;
    int pick_ = 0, mirrorCount_ = 0;
};

// The comparison is for equality, not for order: "0.95" counts as new although it is lower than
// 0.96, and "0.96" with a line feed counts as new because the text is not trimmed. The line feed
// even shows up in the status.
TEST_F(UpdaterTest, VersionCheckComparesTheWholeText) {
    const struct {
        const char* body;
        Outcome outcome;
        QString status;
        StatusColor colour;
        bool update;
    } cases[] = {
        {"0.96", Outcome::NothingNew, "m2", StatusColor::Red, false},
        {"0.96\n", Outcome::NewVersion, "m3 (0.96\n)", StatusColor::Lime, true},
        {"0.95", Outcome::NewVersion, "m3 (0.95)", StatusColor::Lime, true},
    };
    // The cases share one updater, so each check must also overwrite the colour, buttons and
    // version left by the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        site("version.xml", c.body);
        EXPECT_EQ(check(), c.outcome);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(colour(), c.colour);
        EXPECT_EQ(enabled("Bu_update"), c.update);
        EXPECT_TRUE(enabled("Bu_version"));
        EXPECT_EQ(updater_->newVersion(), c.update);
        EXPECT_EQ(updater_->remoteVersion(), c.body);
    }
    EXPECT_TRUE(sink_.errors.isEmpty());
}

// An HTTP error status is shown only in the window, as text 6 and the code. A broken connection
// also goes to the message sink, and its text becomes the status.
TEST_F(UpdaterTest, HttpErrorsShowTheStatusAndTransportFailuresAMessage) {
    service_->setFault("/kelmora/version.xml", "status:404");
    EXPECT_EQ(check(), Outcome::HttpError);
    EXPECT_EQ(status(), "m6: 404");
    EXPECT_EQ(colour(), StatusColor::Red);
    EXPECT_FALSE(enabled("Bu_update"));
    EXPECT_TRUE(enabled("Bu_version"));

    service_->clearFaults();
    // The version file now answers normally and the file list fails instead; both requests belong
    // to one check and end the same way.
    service_->setFault("/kelmora/lng.xml", "status:500");
    EXPECT_EQ(check(), Outcome::HttpError);
    EXPECT_EQ(status(), "m6: 500");

    service_->clearFaults();
    service_->setFault("/kelmora/version.xml", "drop");
    EXPECT_EQ(check(), Outcome::Failed);
    // Exactly one error: the 404 and the 500 above sent nothing to the sink.
    ASSERT_EQ(sink_.errors.size(), 1);
    EXPECT_TRUE(sink_.errors[0].startsWith("Connection error")) << sink_.errors[0].toStdString();
    EXPECT_EQ(status(), sink_.errors[0]) << "the window shows the failure";
    EXPECT_EQ(colour(), StatusColor::Red);
    EXPECT_TRUE(enabled("Bu_version")) << "the check can be tried again at once";
    EXPECT_FALSE(enabled("Bu_update"));
    updater_->windowShown();
    EXPECT_TRUE(enabled("Bu_version"));
    EXPECT_EQ(status(), "m7");
}

TEST_F(UpdaterTest, StartUpModeClosesTheWindowWhenNothingIsNewAndNoSiteMeansNoRequest) {
    // True means a check was started. Its result comes later through the finished signal, so the
    // test waits on outcomes_ itself.
    EXPECT_TRUE(updater_->startupCheck(true));
    ASSERT_TRUE(test::WaitFor([&] { return !outcomes_.isEmpty(); }, 10000, 5));
    EXPECT_EQ(outcomes_.last(), Outcome::NothingNew);
    EXPECT_EQ(closeRequests_, 1);
    EXPECT_FALSE(updater_->startupMode());

    // Something new: the window stays open and start-up mode stays set.
    site("version.xml", "0.97");
    updater_->startupCheck(true);
    // The first outcome is still in the list, so the second check is done when there are two.
    ASSERT_TRUE(test::WaitFor([&] { return outcomes_.size() == 2; }, 10000, 5));
    EXPECT_EQ(outcomes_.last(), Outcome::NewVersion);
    EXPECT_EQ(closeRequests_, 1);
    EXPECT_TRUE(updater_->startupMode());

    // Cleared here so that the empty log below speaks only for the calls made without a site
    // address.
    service_->clearRequestLog();
    updater_->setSiteUrl(QString());
    EXPECT_FALSE(updater_->startupCheck(true)) << "skipped silently";
    EXPECT_FALSE(updater_->startupMode());
    EXPECT_EQ(check(), Outcome::NoUpdateSite);
    EXPECT_EQ(status(), Updater::kNoUpdateSiteText);
    EXPECT_TRUE(status().contains("UpdateBaseUrl"));
    EXPECT_TRUE(enabled("Bu_version"));
    EXPECT_TRUE(service_->requestLog().empty());
    EXPECT_TRUE(sink_.errors.isEmpty());
}

TEST_F(UpdaterTest, ChangedAndNewFilesAreDownloadedThenLanguageAndRequirementsReloaded) {
    site("lng/b.xml", languageFile("20240999", "Bereit"));
    site("req/s.csv", "k;2;kill;\n20240401\n");
    site("lng.xml", "a.xml 20240101 b.xml 20240999 r.csv 20240301 s.csv 20240401 odd");
    EXPECT_EQ(check(), Outcome::FilesAvailable);
    // The csv file comes first although lng.xml names b.xml earlier. The dropped-transfer test
    // depends on this order.
    EXPECT_EQ(updater_->updateList(), QStringList({"s.csv", "b.xml"}));
    EXPECT_EQ(status(), "m25");
    EXPECT_TRUE(enabled("Bu_update"));

    EXPECT_EQ(update(), Outcome::FilesUpdated);
    EXPECT_EQ(status(), "m26");
    EXPECT_EQ(colour(), StatusColor::Lime);
    EXPECT_EQ(readAll(home_ + "/lng/b.xml"), languageFile("20240999", "Bereit"));
    EXPECT_EQ(readAll(home_ + "/data/s.csv"), "k;2;kill;\n20240401\n");
    EXPECT_EQ(languageReloads_, 1);
    EXPECT_EQ(requirementReloads_, 1);
    EXPECT_EQ(reloadedB_, languageFile("20240999", "Bereit")) << "reloaded after the files were replaced";
    EXPECT_FALSE(enabled("Bu_update"));
    EXPECT_FALSE(enabled("Bu_version"));
    EXPECT_EQ(entries(home_ + "/lng"), QStringList({"a.xml", "b.xml"}));

    // The same comparison again finds nothing.
    EXPECT_EQ(check(), Outcome::NothingNew);
}

TEST_F(UpdaterTest, ATransferDroppedHalfwayLeavesTheOldFileAndNoTemporaryFile) {
    // The long text gives the server enough body to cut off in the middle.
    const QByteArray bigger = languageFile("20240999", QByteArray(20000, 'x').constData());
    site("lng/b.xml", bigger);
    site("req/s.csv", "k;2;kill;\n20240401\n");
    site("lng.xml", "a.xml 20240101 b.xml 20240999 r.csv 20240301 s.csv 20240401");
    ASSERT_EQ(check(), Outcome::FilesAvailable);
    // Set after the check, which reads only the list. s.csv is fetched first and completes; the
    // update then fails at b.xml.
    service_->setFault("/kelmora/lng/b.xml", "cut");
    EXPECT_EQ(update(), Outcome::Failed);
    ASSERT_EQ(sink_.errors.size(), 1);
    EXPECT_EQ(status(), sink_.errors[0]) << "not the progress of the cut-off download";
    EXPECT_EQ(view_.value("Updater/PB_fortschritt"), 0) << "the gauge does not stay at the cut-off point";
    EXPECT_EQ(colour(), StatusColor::Red);
    EXPECT_TRUE(enabled("Bu_version"));
    EXPECT_TRUE(enabled("Bu_update")) << "the update can be tried again";
    // The workers must be gone before the folder is listed, or the listing could race with one
    // that is still cleaning up.
    EXPECT_TRUE(workersGone());
    EXPECT_EQ(readAll(home_ + "/lng/b.xml"), languageFile("20240102"));
    EXPECT_EQ(entries(home_ + "/lng"), QStringList({"a.xml", "b.xml"}));
    EXPECT_EQ(readAll(home_ + "/data/s.csv"), "k;2;kill;\n20240401\n") << "files fetched before stay replaced";
    // No reload is announced for a partly finished update, although s.csv has already been
    // replaced.
    EXPECT_EQ(languageReloads_, 0);
    EXPECT_EQ(requirementReloads_, 0);

    // An error status for a file stops the update the same way.
    service_->setFault("/kelmora/lng/b.xml", "status:500");
    // The check offers files again because b.xml still has its old date. s.csv now matches the
    // list and is no longer part of the update.
    ASSERT_EQ(check(), Outcome::FilesAvailable);
    EXPECT_EQ(update(), Outcome::Failed);
    // During an update an error status for a file goes to the sink as a message, unlike the "m6"
    // status of a check.
    EXPECT_EQ(sink_.errors.last(), "HTTP-Error: 500");
    EXPECT_EQ(readAll(home_ + "/lng/b.xml"), languageFile("20240102"));
}

// Folder parts in a listed name are dropped: "lng/../x.xml" is fetched as x.xml into lng, and
// "/tmp/evil.csv" as evil.csv into data. The entries for "..", "lng/..", Settings.ini and the one
// with backslashes leave no file.
TEST_F(UpdaterTest, HostileNamesNeverWriteOutsideTheirFolders) {
    writeAll(home_ + "/Settings.ini", "[General]\nupdatecheck=1\n");
    // These two exist on the site so that the shortened names have something to download.
    site("lng/x.xml", languageFile("1"));
    site("req/evil.csv", "evil\n");
    site("lng.xml",
         "../../Settings.ini 1 lng/../x.xml 1 /tmp/evil.csv 1 \"..\\\\..\\\\y.xml\" 1 .. 1 lng/.. 1 "
         "a.xml 20240101 b.xml 20240102 r.csv 20240301");
    ASSERT_EQ(check(), Outcome::FilesAvailable);
    EXPECT_EQ(update(), Outcome::FilesUpdated);
    EXPECT_EQ(readAll(home_ + "/Settings.ini"), "[General]\nupdatecheck=1\n");
    EXPECT_EQ(entries(home_), QStringList({"Settings.ini", "data", "lng"}));
    EXPECT_EQ(entries(home_ + "/lng"), QStringList({"a.xml", "b.xml", "x.xml"}));
    EXPECT_EQ(entries(home_ + "/data"), QStringList({"evil.csv", "r.csv"}));
    // A name that climbed one level out of home would leave an entry here.
    EXPECT_EQ(entries(root_.path()), QStringList({"home", "site"}));
    for (const auto& r : service_->requestLog())
        EXPECT_EQ(QString::fromStdString(r.target).count(".."), 0) << r.target;
}

TEST_F(UpdaterTest, AWellSignedInstallerFromARandomMirrorIsHandedToTheOpener) {
    const QByteArray package = "kelmora 0.97 package";
    site("dl/kelmora-0.97-linux-x86_64.tar.gz", package);
    site("version.xml", "0.97");
    // The list holds a stray first word, then an address, a file name and a display name for each
    // of two mirrors. The stray word is not counted as part of a mirror, as the count of 2 below
    // shows.
    site("mirrors.xml", "ignored " + base_.toUtf8() + "/moved/kelmora/dl/ kelmora-0.97-linux-x86_64.tar.gz \"Mirror A\" " +
                            base_.toUtf8() + "/kelmora/dl/ kelmora-0.97-linux-x86_64.tar.gz \"Mirror B\"");
    // Index 1 is Mirror B; the request log must then show its address and not the one with
    // /moved/.
    pick_ = 1;
    ASSERT_EQ(check(), Outcome::NewVersion);
    service_->clearRequestLog();
    QStringList statuses;
    QObject::connect(&view_, &ViewModel::changed, [&](const QString& c, ViewField f, int, int) {
        if (c == kStatus && f == ViewField::Text) statuses << view_.text(kStatus);
    });
    EXPECT_EQ(update(), Outcome::InstallerStarted);
    EXPECT_EQ(mirrorCount_, 2);
    // The fourth status is put together from text 10, the version 0.97, text 11 and the mirror's
    // display name with dots: "m10" + "0.97" + "m11" + "Mirror B" + "...".
    EXPECT_EQ(statuses, QStringList({"m5", "m8", "m9", "m100.97m11Mirror B...", "m1"}));
    const QString installer = home_ + "/kelmora-0.97-linux-x86_64.tar.gz";
    EXPECT_EQ(opened_, QStringList({installer}));
    EXPECT_EQ(readAll(installer), package);
    EXPECT_EQ(programEnds_, 1);
    EXPECT_EQ(entries(home_), QStringList({"data", "kelmora-0.97-linux-x86_64.tar.gz", "lng"}));
    // Entry 0 is the request for the mirror list, made before the installer and its signature.
    ASSERT_EQ(service_->requestLog().size(), 3u);
    EXPECT_EQ(service_->requestLog()[1].target, "/kelmora/dl/kelmora-0.97-linux-x86_64.tar.gz");
    EXPECT_EQ(service_->requestLog()[2].target, "/kelmora/dl/kelmora-0.97-linux-x86_64.tar.gz.sig");
    EXPECT_EQ(service_->requestLog()[1].userAgent, "HTTP/1.1");
}

TEST_F(UpdaterTest, InstallersThatFailAreRefusedDeletedAndTheProgramKeepsRunning) {
    const QString name = "k.tar.gz";
    const QString mirrors = base_ + "/kelmora/dl/ k.tar.gz \"Mirror\"";
    // A null faultPath means no fault. The second case signs with the right key but over other
    // bytes, so only the content check can refuse it. "two tokens" is too short for one mirror,
    // which takes three.
    const struct {
        const char* name;
        QString mirrors;
        const char* faultPath;
        const char* fault;
        QByteArray signatureFile;  // placed beside the installer on the site when not empty
        bool openerWorks;
    } cases[] = {
        {"wrong signature", mirrors, nullptr, nullptr, QByteArray(64, '\0'), true},
        {"signature of other bytes", mirrors, nullptr, nullptr,
         QByteArray::fromStdString(sample::SignDetached("other", sample::ReadSigningSeed(
                                                                     KELMORA_FIXTURE_DIR "/update/test-signing-key.secret"))),
         true},
        {"missing signature", mirrors, "/kelmora/dl/k.tar.gz.sig", "status:404", {}, true},
        {"installer cut halfway", mirrors, "/kelmora/dl/k.tar.gz", "cut", {}, true},
        {"installer not found", mirrors, "/kelmora/dl/k.tar.gz", "status:404", {}, true},
        {"no mirror", "two tokens", nullptr, nullptr, {}, true},
        {"hostile installer name", base_ + "/kelmora/dl/ .. \"Mirror\"", nullptr, nullptr, {}, true},
        {"a mirror that is not a web address", "file://" + site_ + "/dl/ k.tar.gz \"Mirror\"", nullptr, nullptr,
         {}, true},
        {"the desktop cannot open it", mirrors, nullptr, nullptr, {}, false},
    };
    site("dl/k.tar.gz", QByteArray(30000, 'k'));
    // A refused download must leave this file as it was, which shows that the installer's final
    // name is not touched before the checks pass.
    writeAll(home_ + "/k.tar.gz", "an older file of that name");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A signature left by the case before would be served in place of the one the service
        // makes itself, and the later cases would fail for the wrong reason.
        QFile::remove(site_ + "/dl/k.tar.gz.sig");
        if (!c.signatureFile.isEmpty()) site("dl/k.tar.gz.sig", c.signatureFile);
        service_->clearFaults();
        if (c.faultPath) service_->setFault(c.faultPath, c.fault);
        site("version.xml", "0.97");
        site("mirrors.xml", c.mirrors.toUtf8());
        openerWorks_ = c.openerWorks;
        opened_.clear();
        updater_->windowShown();
        ASSERT_EQ(check(), Outcome::NewVersion);
        EXPECT_EQ(update(), Outcome::InstallerRefused);
        EXPECT_EQ(status(), "m12");
        EXPECT_EQ(colour(), StatusColor::Red);
        EXPECT_TRUE(enabled("Bu_version"));
        EXPECT_TRUE(enabled("Bu_update")) << "the download can be tried again";
        // The counter is not reset between cases, so one program end would fail this one and those
        // after it.
        EXPECT_EQ(programEnds_, 0);
        EXPECT_TRUE(workersGone());
        // When the desktop refuses, the installer has already passed its checks and been handed
        // over under its final name, so the older file need not survive. Keep that case last,
        // because the others expect the older content.
        if (c.openerWorks) {
            EXPECT_TRUE(opened_.isEmpty());
            EXPECT_EQ(readAll(home_ + "/" + name), "an older file of that name");
        }
        QStringList expected = {"data", "k.tar.gz", "lng"};
        EXPECT_EQ(entries(home_), expected) << "no part files left";
    }
    // Refusals are told by the status alone, even when the cause was a cut connection or a 404.
    EXPECT_TRUE(sink_.errors.isEmpty());
}

TEST_F(UpdaterTest, ClosingTheWindowAbortsTheTransferAtOnce) {
    site("lng/b.xml", languageFile("20240999"));
    site("lng.xml", "a.xml 20240101 b.xml 20240999 r.csv 20240301");
    ASSERT_EQ(check(), Outcome::FilesAvailable);
    // The delay is far longer than the limits below, so an abort that waited for the server would
    // be noticed.
    service_->setFault("/kelmora/lng/b.xml", "delay:20000");
    service_->clearRequestLog();
    updater_->update();
    // The log was just cleared, so one request means that the transfer of b.xml is under way when
    // the window closes.
    ASSERT_TRUE(service_->waitForRequests(1, std::chrono::seconds(5)));
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(run([this] { updater_->windowClosed(); }), Outcome::Aborted);
    EXPECT_EQ(status(), "m27 b.xml") << "an aborted file update stops silently";
    EXPECT_TRUE(workersGone());
    EXPECT_LT(elapsed.elapsed(), 5000);
    EXPECT_EQ(readAll(home_ + "/lng/b.xml"), languageFile("20240102"));
    EXPECT_EQ(entries(home_ + "/lng"), QStringList({"a.xml", "b.xml"}));
    EXPECT_EQ(languageReloads_, 0);

    // During the installer download: a failed download.
    updater_->windowShown();
    site("version.xml", "0.97");
    site("dl/k.tar.gz", "package");
    site("mirrors.xml", (base_ + "/kelmora/dl/ k.tar.gz M").toUtf8());
    service_->setFault("/kelmora/dl/k.tar.gz", "delay:20000");
    // lng.xml still lists a newer b.xml, but a new program version takes precedence over changed
    // files.
    ASSERT_EQ(check(), Outcome::NewVersion);
    service_->clearRequestLog();
    updater_->update();
    // The second request is the installer and can only follow the answer for mirrors.xml; closing
    // earlier would abort a different step.
    ASSERT_TRUE(test::WaitFor([&] { return service_->requestLog().size() >= 2; }, 10000, 5));
    EXPECT_EQ(run([this] { updater_->windowClosed(); }), Outcome::Aborted);
    // Here the abort is shown as a failed download, while the aborted file update above kept its
    // progress text.
    EXPECT_EQ(status(), "m12");
    EXPECT_TRUE(workersGone());
    EXPECT_EQ(entries(home_), QStringList({"data", "lng"}));
    EXPECT_TRUE(opened_.isEmpty());
    EXPECT_EQ(programEnds_, 0);
    EXPECT_TRUE(sink_.errors.isEmpty());
}

TEST_F(UpdaterTest, ProgressAndSpeedFollowTheTransfer) {
    // A little over 300000 bytes, which divided by 1048576 gives the 0.29 MB that the speed text
    // must name as the total.
    site("lng/b.xml", languageFile("20240999", QByteArray(300000, 'y').constData()));
    site("lng.xml", "a.xml 20240101 b.xml 20240999 r.csv 20240301");
    ASSERT_EQ(check(), Outcome::FilesAvailable);
    QList<qint64> values;
    QStringList speeds;
    QObject::connect(&view_, &ViewModel::changed, [&](const QString& c, ViewField f, int, int) {
        if (c == "Updater/PB_fortschritt" && f == ViewField::Value) values << view_.value(c);
        // The empty text that clears the label is left out, so the list holds only real speed
        // texts.
        if (c == "Updater/La_Speed" && !view_.text(c).isEmpty()) speeds << view_.text(c);
    });
    EXPECT_EQ(update(), Outcome::FilesUpdated);
    const qint64 size = readAll(home_ + "/lng/b.xml").size();
    EXPECT_EQ(view_.maximum("Updater/PB_fortschritt"), size);
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.last(), size);
    // The gauge may repeat a value but must not move backwards.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(view_.text("Updater/La_Speed"), "") << "empty again when the transfer is done";
    // The fake tick counter moves 600 ms per reading: a speed text at every second event.
    ASSERT_FALSE(speeds.isEmpty());
    // The amount done and the rate depend on how the data arrives, so only their form is checked;
    // the total is fixed.
    for (const QString& speed : speeds)
        EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d\\d MB / 0\\.29 MB \\(\\d+\\.\\d\\d KB/s\\)$").match(speed).hasMatch())
            << speed.toStdString();
}

TEST_F(UpdaterTest, AStalledSiteEndsWithTheReadTimeOut) {
    // Replaces the 5000 ms of the fixture. The limit of 8000 below is still well under the
    // server's delay, so only the time-out can end the check in time.
    updater_->client().setReadTimeOut(300);
    service_->setFault("/kelmora/version.xml", "delay:20000");
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(check(), Outcome::Failed);
    EXPECT_LT(elapsed.elapsed(), 8000);
    ASSERT_EQ(sink_.errors.size(), 1);
    EXPECT_TRUE(sink_.errors[0].contains("did not answer in time")) << sink_.errors[0].toStdString();
    ASSERT_EQ(sink_.details.size(), 1);
    EXPECT_EQ(sink_.details[0], "no data received for 300 ms") << "the technical words are the details";
}

}  // namespace
