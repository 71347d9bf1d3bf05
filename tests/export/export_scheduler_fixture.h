/*
 * Runs a whole session against local servers and records what the timed export does with it. A
 * lookup request from the scheduler starts a real lookup, answered over HTTP with sample replies,
 * and its completion leads to export steps replaced here by one small writer. Signal handlers
 * count requests, completions and focus calls and collect the status bar texts, which tests
 * compare once the lookup has settled. SetUp starts no FTP server, so a test that uploads calls
 * UseFtpServer first.
 */
#pragma once
// What the timed export tests share: a sink that records, the FTP account, and a session
// whose timed export and upload run against the sample service and a real FTP server.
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

// Stands in the global namespace, where QString itself lives, so that argument-dependent lookup
// finds it from inside gtest.
inline std::ostream& operator<<(std::ostream& os, const QString& text) { return os << text.toStdString(); }

namespace kelmora::scheduler_test {

class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        // Other message types leave no trace in the list, though they still run whileOpen.
        if (type == MessageType::Error) errors.append(text);
        // What happens while the box is open, before the user answers it.
        if (whileOpen) std::exchange(whileOpen, nullptr)();
    }
    void showDetailedMessage(MessageType type, const QString& text, const QString& detail) override {
        // Stored before showMessage runs, so a whileOpen hook can already see the detail.
        details.append(detail);
        showMessage(type, text);
    }
    QStringList errors;
    QStringList details;  // of the messages that carried any
    // Runs for one message only: it is emptied before it is called, so a message that arrives
    // while the hook spins the event loop does not enter it again.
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

        // Stamp() repeats this moment, so the two must be changed together or the expected status
        // texts no longer match.
        clock_.set(QDateTime(QDate(2026, 12, 13), QTime(18, 45, 32)));  // the time of the status texts
        startSession();
        LoadLanguageVariables(home_.path(), session_->language);
        session_->config.reload();
        session_->addresses.stats = server().baseUrl();
        session_->lookup.writeHistory = false;
        // Requests are counted before the lookup starts, so one that a later lookup takes over
        // still counts: two requests at once give lookupsAsked_ 2 but completions_ 1.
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
        // Adds 1 or 0, so a lookup that ends cancelled or failed is not counted.
        QObject::connect(&session_->lookup, &LookupController::finished,
                         [this](const LookupResult& r) { completions_ += r.completed(); });
        QObject::connect(&session_->lookup, &LookupController::focusNickname, [this] { ++focusRequests_; });
        QObject::connect(&session_->view, &ViewModel::changed, [this](const QString& c, ViewField f, int, int) {
            if (c == QLatin1String("SB_Status") && f == ViewField::Text) statuses_.append(session_->view.text(c));
        });
    }

    void TearDown() override {
        // The session goes first, while the HTTP server and the counters its handlers write to
        // still exist; as a member of the base class it would otherwise outlive them.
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

    // Records the request before anything can fail, so a failed export also appears in exports_.
    // The name is appended directly, so the folder must end in a slash: "html", "/out/" and
    // "stats.csv" give "html /out/stats.csv".
    ExportOutcome write(const QString& kind, const QString& folder, const QString& name) {
        exports_.append(kind + u' ' + folder + name);
        if (!exportError_.isEmpty()) return ExportOutcome::Failed(exportError_);
        // A name in datedName_ replaces the requested one on disk and in the outcome, while
        // exports_ keeps the requested one.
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

    // The server starts first because its port is known only then. The settings log in as kUser
    // with kPassword whichever users are passed, and the password is stored scrambled.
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
    // Any text here makes write() fail with it before a file is created.
    QString exportError_;
    QString datedName_;
    QByteArray content_ = "<html>Foo Bar</html>\r\n";
};

}  // namespace kelmora::scheduler_test
