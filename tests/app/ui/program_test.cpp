// The kelmora program itself, run headless with its own options.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace kelmora {
namespace {

// Runs the built executable as a process of its own and judges it from outside: by exit code,
// console text, the files it leaves and its JSON state dump. Start() does the common work and
// returns all of this as an Outcome. The temporary folder holds the program folder in home_ and
// the dump beside it. Start() reads the dump under the fixed name out.json, so a test that wants
// one must pass that path with --dump-state.
struct Outcome {
    // -1 remains after a timeout or a crash, so neither can pass for a real exit code such as 0 or
    // 2.
    int exitCode = -1;
    QString out;
    QString err;
    QJsonObject dump;
};

class ProgramTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp() keeps the test body from running, so a missing executable is
    // reported once, with its path.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        home_ = dir_.filePath("home");
        ASSERT_TRUE(QDir().mkpath(home_));
        ASSERT_TRUE(QFileInfo::exists(Binary()))
            << "build the kelmora target first: " << Binary().toStdString();
    }

    static QString Binary() { return QStringLiteral(KELMORA_BINARY_DIR "/kelmora"); }

    Outcome Start(const QStringList& arguments, int timeoutMs = 20000) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt's offscreen platform needs no display, so the tests also run on a machine without a
        // screen.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // A value from the environment of the test run would otherwise reach the program beside
        // the --home option.
        env.remove("KELMORA_HOME");
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir_.path());
        process.start(Binary(), arguments);
        Outcome run;
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            // The second wait lets the killed process end before its QProcess object is destroyed.
            process.waitForFinished();
            ADD_FAILURE() << "kelmora did not end within " << timeoutMs << " ms";
            return run;
        }
        // exitCode() means something only after a normal end, hence the check of the exit status
        // first.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        run.err = QString::fromLocal8Bit(process.readAllStandardError());
        QFile dump(dir_.filePath("out.json"));
        // A missing dump is no error here. Without the file, or with one that is not a JSON
        // object, run.dump stays empty, and tests that need it check that themselves.
        if (dump.open(QIODevice::ReadOnly)) run.dump = QJsonDocument::fromJson(dump.readAll()).object();
        return run;
    }

    QTemporaryDir dir_;
    QString home_;
};

TEST_F(ProgramTest, FirstStartHeadlessWritesTheStateDump) {
    const Outcome run = Start({"--home", home_, "--non-interactive", "--dump-state",
                               dir_.filePath("out.json"), "--quit-after", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains("information: No language directory found. Kelmora will create a 'lng' folder and "
                         "try to download the required files.\n"))
        << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(home_).filePath("Settings.ini")));
    EXPECT_TRUE(QFileInfo(QDir(home_).filePath("lng")).isDir());

    // Reading from an empty object gives undefined values and not a failure, so the many checks
    // below would each fail with no hint at the cause.
    ASSERT_FALSE(run.dump.isEmpty());
    // The dump lists class names in creation order, while the widgets object further down is keyed
    // by object name, so the same window is "TMainForm" here and "MainForm" there.
    EXPECT_EQ(run.dump["windows"].toArray(),
              QJsonArray({"TMainForm", "TLoad", "TUpdater", "TAbout", "TChangelog", "TOptions", "TPaypal",
                          "TLogin", "TServerinfo", "TPlayersearch"}));
    const QJsonArray messages = run.dump["messages"].toArray();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].toObject()["type"], "information");
    EXPECT_TRUE(messages[0].toObject()["text"].toString().startsWith("No language directory found."));
    EXPECT_EQ(messages[1].toObject()["type"], "information");
    EXPECT_TRUE(messages[1].toObject()["text"].toString().startsWith("No data directory found."));

    const QJsonObject w = run.dump["widgets"].toObject();
    EXPECT_EQ(w["MainForm"].toObject()["caption"], "Kelmora 0.96");
    EXPECT_EQ(w["MainForm"].toObject()["visible"], true);
    EXPECT_EQ(w["Updater"].toObject()["visible"], false)
        << "the forced update check is skipped silently: no update site is configured";
    EXPECT_EQ(w["Paypal"].toObject()["visible"], true) << "the donation reminder opens";
    EXPECT_EQ(w["About"].toObject()["visible"], false);
    EXPECT_EQ(w["MI_HTMLExport"].toObject()["enabled"], false);
    EXPECT_EQ(w["MI_ExportUpload"].toObject()["enabled"], false);
    EXPECT_EQ(w["Memo1"].toObject()["visible"], false);
    EXPECT_EQ(w["SB_Status"].toObject()["text"], "Kelmora");
    EXPECT_EQ(w["La_Nickrank"].toObject()["text"], "-");
    EXPECT_EQ(w["SBu_leadadd"].toObject()["toolTip"], "Add Nick to the Leaderboard");
    EXPECT_EQ(w["PB_rankprogress"].toObject()["maximum"], 100);
    // The shipped language files were restored into the new lng/ and the English one applied:
    // the Top Ten categories follow the overview's captions.
    EXPECT_TRUE(QFileInfo(QDir(home_).filePath("lng/english.xml")).isFile());
    EXPECT_EQ(w["CB_Topten"].toObject()["items"].toArray(), QJsonArray({"Global", "Commander", "Team", "Combat"}));
    EXPECT_EQ(w["Ed_Username"].toObject()["items"].toArray(), QJsonArray());
    const QJsonObject maps = w["LV_Maps"].toObject();
    EXPECT_EQ(maps["headers"].toArray(), QJsonArray({"Mapname", "Time", "Wins", "Losses", "Ratio"}));
    EXPECT_EQ(maps["rows"].toArray().size(), 29);
    EXPECT_EQ(w["LV_Topten"].toObject()["headers"].toArray().size(), 6);
}

TEST_F(ProgramTest, LookupOptionPutsTheTextIntoTheBoxAndStartsTheLookup) {
    // The statistics address is on the local machine, so no public server is asked. The box and
    // the history have to show the number without any statistics having been received.
    const Outcome run =
        Start({"--home", home_, "--non-interactive", "--dump-state", dir_.filePath("out.json"), "--stats-url",
               "http://127.0.0.1:1", "--lookup", "43891204", "--quit-after-lookup", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject w = run.dump["widgets"].toObject();
    EXPECT_EQ(w["Ed_Username"].toObject()["text"], "43891204");
    EXPECT_EQ(w["Ed_Username"].toObject()["items"].toArray().first(), "43891204")
        << "the lookup went into the history";
}

TEST_F(ProgramTest, UnknownOptionIsRefused) {
    // Neither --non-interactive nor a quit option is given. A program that accepted the unknown
    // option would keep running and fail by the timeout in Start().
    const Outcome run = Start({"--home", home_, "--frobnicate"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("unknown option --frobnicate")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Usage: kelmora"));
    // A real start writes this file, as the first test shows, so its absence proves that the
    // options are checked before any of the start-up work.
    EXPECT_FALSE(QFileInfo::exists(QDir(home_).filePath("Settings.ini"))) << "nothing was started";
}

}  // namespace
}  // namespace kelmora
