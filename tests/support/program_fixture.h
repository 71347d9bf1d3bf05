#pragma once
// Widget tests that run the whole program: its windows, started in a program folder of their
// own, with statistics from the sample service on loopback and every other site at a closed
// port, so that nothing leaves the machine and nothing waits for a person.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/main_form.h"
#include "app/program.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/ui/modal_window.h"
#include "sample_service.h"
#include "session/session.h"
#include "support/program_home.h"
#include "support/wait_for.h"
#include "support/test_clock.h"

namespace kelmora::test {

// An address where nothing listens: a request to it fails at once.
inline const QString kClosedSite = QStringLiteral("http://127.0.0.1:1");

// Keeps every message the program shows instead of showing it.
class RecordingSink : public MessageSink {
public:
    struct Message {
        MessageType type;
        QString text;
    };
    void showMessage(MessageType type, const QString& text) override { messages.append({type, text}); }

    QStringList texts() const {
        QStringList out;
        for (const Message& m : messages) out << m.text;
        return out;
    }
    QStringList texts(MessageType type) const {
        QStringList out;
        for (const Message& m : messages)
            if (m.type == type) out << m.text;
        return out;
    }

    QList<Message> messages;
};

// While it lives, `folder` is the program folder (also for code that only reads KELMORA_HOME)
// and windows that would wait for the user return at once.
class ProgramFolderScope {
public:
    explicit ProgramFolderScope(const QString& folder) {
        qputenv("KELMORA_HOME", folder.toLocal8Bit());
        SetProgramFolder(folder);
        SetNonInteractive(true);
    }
    ~ProgramFolderScope() {
        SetNonInteractive(false);
        SetProgramFolder(QString());
        qunsetenv("KELMORA_HOME");
    }
    ProgramFolderScope(const ProgramFolderScope&) = delete;
    ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;
};

// The program folder holds lng/ with the shipped English file, data/, and a Settings.ini that
// chooses English and keeps the donation window away; the sample service runs. A test adds
// what else it needs (another language, settings, data files) and then calls startProgram.
class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        folder_.emplace(home_.path());
        ASSERT_TRUE(PrepareProgramHome(home_));
        ASSERT_TRUE(QDir(home_.path()).mkpath(QStringLiteral("data")));
        IniFile ini = settings();
        ini.WriteBool(QStringLiteral("General"), QStringLiteral("showpaypalform"), false);
        ini.WriteString(QStringLiteral("Languages"), QStringLiteral("lng"), QStringLiteral("english.xml"));
        ASSERT_GT(service_.start(), 0);
    }
    void TearDown() override {
        program_.reset();
        service_.stop();
        folder_.reset();
    }

    IniFile settings() const { return IniFile(SettingsPath()); }

    // Copies the shipped language `file` ("deutsch.xml") into lng/ unless it is there.
    void addLanguage(const QString& file) {
        if (!QFileInfo::exists(home_.filePath(QStringLiteral("lng/") + file))) {
            ASSERT_TRUE(CopyShippedFile(home_.path(), QStringLiteral("lng/") + file));
        }
    }
    // The same, and chooses it.
    void useLanguage(const QString& file) {
        ASSERT_NO_FATAL_FAILURE(addLanguage(file));
        settings().WriteString(QStringLiteral("Languages"), QStringLiteral("lng"), file);
    }

    // The shipped award requirement tables in data/.
    void addRequirementTables() {
        for (const char* file : {"bareqs.csv", "rireqs.csv", "mereqs.csv"})
            ASSERT_TRUE(CopyShippedFile(home_.path(), QStringLiteral("data/") + QLatin1String(file)));
    }

    // Starts the program anew (ending a running one first) with the statistics from the
    // sample service and every other site closed.
    TMainForm& startProgram(const QStringList& parameters = {}) {
        program_.reset();
        program_ = std::make_unique<Program>(parameters, clock_, messageTarget_);
        ServiceAddresses& a = session().addresses;
        a.stats = serviceUrl();
        a.gameMonitor = a.bf2Monitor = a.serverList = a.update = kClosedSite;
        return main();
    }

    // Runs the event loop until the program has no request in flight; a failure of the test
    // when requests are still in flight after `timeoutMs`.
    void settle(int timeoutMs = 10000) {
        if (!WaitFor([this] { return session().dispatcher.inFlight() == 0; }, timeoutMs))
            ADD_FAILURE() << "requests still in flight";
    }

    QString serviceUrl() const { return QString::fromStdString(service_.baseUrl()); }
    TMainForm& main() { return program_->mainForm(); }
    Session& session() { return main().session(); }

    TestClock clock_;  // the program's one clock
    QTemporaryDir home_;
    std::optional<ProgramFolderScope> folder_;
    sample::SampleService service_;
    RecordingSink sink_;
    // Where the program's messages go: the record, or nullptr for real message boxes.
    MessageSink* messageTarget_ = &sink_;
    std::unique_ptr<Program> program_;
};

}  // namespace kelmora::test
