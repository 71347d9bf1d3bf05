// Joining a server: the checked join arguments, the game folder from the settings or a Wine
// prefix, the argument vector, the detached start through a fake launcher, and the account.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/config.h"
#include "common/helpers.h"
#include "common/ini_file.h"
#include "community/game_launcher.h"
#include "community/join_parameters.h"
#include "community/login_account.h"
#include "community/wine_registry.h"
#include "support/fake_launcher.h"
#include "support/files.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// Hands the texts to setServer without looking at them, so tests can also build parameters that
// problem() refuses.
JoinParameters Join(const QString& ip, const QString& port) {
    JoinParameters j;
    j.setServer(ip, port);
    return j;
}

TEST(JoinParameters, TextAndArguments) {
    const JoinParameters j = Join("127.0.0.1", "16567");
    EXPECT_EQ(j.text(), "+menu 1 +fullscreen 1 +joinServer 127.0.0.1 +port 16567");
    // Four keys and their four values, each a separate word.
    EXPECT_EQ(j.arguments().size(), 8);
    EXPECT_EQ(j.problem(), "");
}

TEST(JoinParameters, OnlyPlainAddressesAndPortsPass) {
    const struct {
        const char* ip;
        const char* port;
        bool ok;
    } cases[] = {
        {"127.0.0.1", "16567", true},
        {"bf2.example-host.org", "1", true},
        {"server7", "65535", true},
        {"N/A", "N/A", false},  // the friend was offline: nothing to join
        {"-1", "-1", false},
        {"", "16567", false},
        {"127.0.0.1", "0", false},
        {"127.0.0.1", "65536", false},
        {"127.0.0.1", "16567 +exec evil.cfg", false},
        {"127.0.0.1 +exec evil.cfg", "16567", false},
        {"1.2.3.4;reboot", "16567", false},
        {"999.1.1.1", "16567", false},
        {"-host.org", "16567", false},
        {"host..org", "16567", false},
        {"::1", "16567", false},
        {"127.0.0.1", "+16567", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ip) + " " + c.port);
        EXPECT_EQ(Join(c.ip, c.port).problem().isEmpty(), c.ok);
    }
    EXPECT_FALSE(JoinParameters().problem().isEmpty());  // no server chosen yet
}

TEST(SplitArguments, LikeAShellWithoutExpansion) {
    // Quotes group text without ending a word: x"y z"w is the single word "xy zw". A quoted
    // nothing is still one empty word, whereas blanks alone give no words. Single quotes keep
    // double quotes as they are, and a backslash keeps the next blank or quote. $(reboot) and
    // backticks stay plain text because no shell ever sees them.
    const struct {
        const char* text;
        QStringList words;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"+restart 1", {"+restart", "1"}},
        {"  +szx   800  ", {"+szx", "800"}},
        {"+modPath \"mods/my mod\"", {"+modPath", "mods/my mod"}},
        {"'a \"b\" c' d", {"a \"b\" c", "d"}},
        {"a\\ b", {"a b"}},
        {"\"\"", {""}},
        {"x\"y z\"w", {"xy zw"}},
        {"\"a\\\"b\"", {"a\"b"}},
        {"$(reboot) `id` ;", {"$(reboot)", "`id`", ";"}},
        {"env WINEDEBUG=-all wine", {"env", "WINEDEBUG=-all", "wine"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitArguments(QString::fromUtf8(c.text)), c.words);
    }
}

// A Wine prefix with the given registry file and a C: drive holding the game.
class WinePrefix : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        prefix_ = dir_.filePath("prefix");
        QDir().mkpath(prefix_ + "/dosdevices");
        QDir().mkpath(prefix_ + "/drive_c");
        // The link target is relative to dosdevices, so "c:" resolves to drive_c inside this
        // temporary prefix and not to a folder of the machine.
        ASSERT_TRUE(QFile::link("../drive_c", prefix_ + "/dosdevices/c:"));
    }
    void useRegistry(const char* fixture) {
        // QFile::copy does not overwrite an existing file, so the second fixture of a loop would
        // fail to copy without this. On the first call there is nothing to remove, and the result
        // is ignored.
        QFile::remove(prefix_ + "/system.reg");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_FIXTURE_DIR "/wine/") + fixture, prefix_ + "/system.reg"));
    }
    // Removes the folder with all its content when the fixture is destroyed; the prefix, the game
    // folders and the launcher are all made below it.
    QTemporaryDir dir_;
    QString prefix_;
};

// The registry text and the disk may differ in letter case: the first fixture says "EA GAMES"
// where the folder is "EA Games", so mapping has to find each folder regardless of case. The
// second value keeps its trailing backslash when read, and mapping has to cope with it.
TEST_F(WinePrefix, InstallDirFromEitherKeyMappedThroughTheDrive) {
    const struct {
        const char* fixture;
        const char* installDir;
        const char* folderOnDisk;  // letter case as on disk
    } cases[] = {
        {"system.reg", "C:\\Program Files\\EA GAMES\\Battlefield 2", "Program Files/EA Games/Battlefield 2"},
        {"system_wow64.reg", "C:\\Program Files (x86)\\EA Games\\Battlefield 2\\",
         "Program Files (x86)/EA Games/Battlefield 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        useRegistry(c.fixture);
        const QString game = test::MakeGameFolder(prefix_ + "/drive_c", c.folderOnDisk);
        EXPECT_EQ(ReadWineInstallDir(prefix_), c.installDir);
        const QString mapped = MapWindowsPath(prefix_, ReadWineInstallDir(prefix_));
        // Canonical paths resolve the "c:" link, so both sides can be compared. A mapped path that
        // does not exist gives an empty text here and fails against the real folder.
        EXPECT_EQ(QFileInfo(mapped).canonicalFilePath(), QFileInfo(game).canonicalFilePath());
    }
}

TEST_F(WinePrefix, RegistryStringsAndMissingValues) {
    const QString text = "[Software\\\\Test] 1\n\"Quoted\"=\"say \\\"hi\\\" \\\\ \\x00e4\"\n"
                         "\"Expand\"=str(2):\"%ProgramFiles%\"\n\"Number\"=dword:00000001\n";
    // Key and value names are given in lower case on purpose: they match regardless of case.
    EXPECT_EQ(ReadRegistryString(text, "software\\test", "quoted"), QString::fromUtf8("say \"hi\" \\ ä"));
    // An expandable string is returned as stored, with the variable left in place. A dword is no
    // string and reads as empty, just like a value under a key that does not exist.
    EXPECT_EQ(ReadRegistryString(text, "Software\\Test", "Expand"), "%ProgramFiles%");
    EXPECT_EQ(ReadRegistryString(text, "Software\\Test", "Number"), "");
    EXPECT_EQ(ReadRegistryString(text, "Software\\Other", "Quoted"), "");
    EXPECT_EQ(ReadWineInstallDir(prefix_), "");  // no system.reg at all
    // A network path has no drive letter to look up under dosdevices, so it maps to nothing.
    EXPECT_EQ(MapWindowsPath(prefix_, "\\\\server\\share"), "");
    EXPECT_EQ(WinePrefixFolder("", "/home/u"), "/home/u/.wine");
    EXPECT_EQ(WinePrefixFolder("/p", "/home/u"), "/p");
}

class Launch : public WinePrefix {
protected:
    void SetUp() override {
        // Must run first: it fills prefix_, which is copied into the inputs below.
        WinePrefix::SetUp();
        launcher_ = std::make_unique<test::FakeLauncher>(dir_.path());
        inputs_.launchCommand = launcher_->path();
        inputs_.winePrefix = prefix_;
    }
    // Being a member of the derived class, it is destroyed before dir_, the folder it was created
    // in.
    std::unique_ptr<test::FakeLauncher> launcher_;
    GameLaunchInputs inputs_;
};

TEST_F(Launch, ArgumentVectorStartedInTheGameFolder) {
    // The folder, one start parameter, the nickname and the password each hold a space, and the
    // password shell characters too. Each must arrive as one unchanged argument.
    inputs_.gameFolder = test::MakeGameFolder(dir_.path(), "My Games/BF2");
    inputs_.startParameters = "+szx 1024 +modPath \"mods/bf2 classic\"";
    const GameLaunchPlan plan =
        PlanGameLaunch(inputs_, Join("10.1.2.3", "16567"), "Havoc Ranger", "p@ss word;$(id)");
    ASSERT_TRUE(plan.launch) << plan.problem.toStdString();
    EXPECT_EQ(StartGame(*plan.launch), "");
    // The game is started detached, so StartGame can return before the launcher has written down
    // what it received. Reading arguments() without this wait could find no record yet.
    ASSERT_TRUE(launcher_->waitForRecord());
    const QStringList expected{QDir(inputs_.gameFolder).filePath("BF2.exe"),
                               "+szx", "1024", "+modPath", "mods/bf2 classic",
                               "+menu", "1", "+fullscreen", "1", "+joinServer", "10.1.2.3", "+port", "16567",
                               "+playerName", "Havoc Ranger", "+playerPassword", "p@ss word;$(id)"};
    EXPECT_EQ(launcher_->arguments(), expected);
    EXPECT_EQ(launcher_->workingFolder(), QFileInfo(inputs_.gameFolder).canonicalFilePath());
}

// The game may take the first of two equal keys, so Kelmora never repeats one: a display key
// the user gave (+menu, +fullscreen) is not added again, and the server and account of the
// join replace any the user's parameters name.
TEST_F(Launch, TheUsersStartParametersAreNotOverridden) {
    inputs_.gameFolder = test::MakeGameFolder(dir_.path());
    const struct {
        const char* parameters;
        const char* passed;  // what follows BF2.exe
    } cases[] = {
        {"", "+menu 1 +fullscreen 1 +joinServer 10.1.2.3 +port 16567 +playerName nick +playerPassword pw"},
        {"+fullscreen 0 +szx 800 +szy 600",
         "+fullscreen 0 +szx 800 +szy 600 +menu 1 +joinServer 10.1.2.3 +port 16567 +playerName nick "
         "+playerPassword pw"},
        {"+FullScreen 0", "+FullScreen 0 +menu 1 +joinServer 10.1.2.3 +port 16567 +playerName nick +playerPassword pw"},
        {"+menu 0 +fullscreen 0",
         "+menu 0 +fullscreen 0 +joinServer 10.1.2.3 +port 16567 +playerName nick +playerPassword pw"},
        {"+joinServer 1.1.1.1 +port 99 +szx 800",
         "+szx 800 +menu 1 +fullscreen 1 +joinServer 10.1.2.3 +port 16567 +playerName nick +playerPassword pw"},
        {"+playerName other +playerPassword secret +restart 1",
         "+restart 1 +menu 1 +fullscreen 1 +joinServer 10.1.2.3 +port 16567 +playerName nick +playerPassword pw"},
        {"+joinServer +fullscreen 0",
         "+fullscreen 0 +menu 1 +joinServer 10.1.2.3 +port 16567 +playerName nick +playerPassword pw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        inputs_.startParameters = QString::fromUtf8(c.parameters);
        const GameLaunchPlan plan = PlanGameLaunch(inputs_, Join("10.1.2.3", "16567"), "nick", "pw");
        ASSERT_TRUE(plan.launch) << plan.problem.toStdString();
        // Skips the first argument, the path of BF2.exe.
        EXPECT_EQ(plan.launch->arguments.mid(1).join(u' '), QString::fromUtf8(c.passed));
    }

    // What the game receives, through the launcher.
    inputs_.startParameters = "+fullscreen 0 +szx 800 +szy 600";
    const GameLaunchPlan plan = PlanGameLaunch(inputs_, Join("10.1.2.3", "16567"), "nick", "pw");
    ASSERT_TRUE(plan.launch);
    ASSERT_EQ(StartGame(*plan.launch), "");
    ASSERT_TRUE(launcher_->waitForRecord());
    const QStringList args = launcher_->arguments();
    EXPECT_EQ(args.count("+fullscreen"), 1);
    EXPECT_EQ(args.mid(1, 6).join(u' '), "+fullscreen 0 +szx 800 +szy 600");
}

TEST_F(Launch, GameFolderFromTheWinePrefixAndLauncherWithItsOwnArguments) {
    // inputs_.gameFolder stays empty in this test, which makes the plan fall back to the install
    // folder in the prefix's registry.
    useRegistry("system.reg");
    const QString game = test::MakeGameFolder(prefix_ + "/drive_c", "Program Files/EA GAMES/Battlefield 2");
    // The command is split into words like the start parameters. The quotes hold the launcher's
    // path together, and --prefix-check becomes an argument that comes before BF2.exe.
    inputs_.launchCommand = "'" + launcher_->path() + "' --prefix-check";
    const GameLaunchPlan plan = PlanGameLaunch(inputs_, Join("127.0.0.1", "16567"), "nick", "");
    ASSERT_TRUE(plan.launch) << plan.problem.toStdString();
    ASSERT_EQ(StartGame(*plan.launch), "");
    ASSERT_TRUE(launcher_->waitForRecord());
    const QStringList args = launcher_->arguments();
    ASSERT_GE(args.size(), 2);
    EXPECT_EQ(args[0], "--prefix-check");
    EXPECT_EQ(QFileInfo(args[1]).canonicalFilePath(), QFileInfo(game + "/BF2.exe").canonicalFilePath());
    // Starts at 2 to pass over --prefix-check and BF2.exe; the eight words are the join arguments.
    EXPECT_EQ(args.mid(2, 8).join(' '), "+menu 1 +fullscreen 1 +joinServer 127.0.0.1 +port 16567");
    EXPECT_EQ(args.last(), "");  // the empty password is still its own argument
    EXPECT_EQ(launcher_->workingFolder(), QFileInfo(game).canonicalFilePath());
}

TEST_F(Launch, NothingStartsWhenSomethingIsMissing) {
    const QString emptyFolder = dir_.filePath("empty");
    QDir().mkpath(emptyFolder);
    const struct {
        const char* name;
        // Spoils one thing in otherwise usable inputs. It works on the loop's copies, so one case
        // does not carry over into the next.
        std::function<void(GameLaunchInputs&, JoinParameters&)> setUp;
        const char* problemNames;  // a text the message must contain
    } cases[] = {
        {"no folder, no registry", [](GameLaunchInputs&, JoinParameters&) {}, "GameFolder"},
        {"folder without BF2.exe", [&](GameLaunchInputs& in, JoinParameters&) { in.gameFolder = emptyFolder; },
         "BF2.exe"},
        {"folder that does not exist",
         [&](GameLaunchInputs& in, JoinParameters&) { in.gameFolder = dir_.filePath("gone"); }, "GameFolder"},
        {"launcher missing",
         [&](GameLaunchInputs& in, JoinParameters&) {
             in.gameFolder = test::MakeGameFolder(dir_.path());
             in.launchCommand = "no-such-wine-here";
             // Replaces the search path with an empty folder, so the outcome does not depend on
             // the programs installed on the machine.
             in.pathVariable = emptyFolder;
         },
         "LaunchCommand"},
        {"bad address",
         [&](GameLaunchInputs& in, JoinParameters& j) {
             in.gameFolder = test::MakeGameFolder(dir_.path());
             j.setServer("N/A", "N/A");
         },
         "N/A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameLaunchInputs in = inputs_;
        JoinParameters join = Join("127.0.0.1", "16567");
        c.setUp(in, join);
        const GameLaunchPlan plan = PlanGameLaunch(in, join, "nick", "pw");
        EXPECT_FALSE(plan.launch.has_value());
        EXPECT_TRUE(plan.problem.contains(QString::fromLatin1(c.problemNames))) << plan.problem.toStdString();
    }
    // Planning alone must not run the launcher, whether or not the plan succeeds.
    EXPECT_FALSE(launcher_->started());
}

TEST_F(Launch, SettingsAndEnvironmentGiveTheInputs) {
    IniFile ini(dir_.filePath("Settings.ini"));
    const Config config(ini.path());
    // Built by hand, so the HOME, PATH and WINEPREFIX of the machine running the test have no
    // influence.
    QProcessEnvironment env;
    env.insert("HOME", "/home/player");
    env.insert("PATH", "/usr/bin:/bin");
    GameLaunchInputs in = ReadLaunchInputs(config, "+restart 1", env);
    EXPECT_EQ(in.launchCommand, "wine");
    EXPECT_EQ(in.gameFolder, "");
    EXPECT_EQ(in.winePrefix, "/home/player/.wine");
    EXPECT_EQ(in.startParameters, "+restart 1");
    // Written after `config` was built from the same path; the second ReadLaunchInputs is expected
    // to see these values all the same.
    ini.WriteString("Login", "GameFolder", "/games/bf2");
    ini.WriteString("Login", "LaunchCommand", "wine64");
    // Takes precedence over the .wine folder below HOME, which is still set.
    env.insert("WINEPREFIX", "/prefixes/bf2");
    in = ReadLaunchInputs(config, "", env);
    EXPECT_EQ(in.gameFolder, "/games/bf2");
    EXPECT_EQ(in.launchCommand, "wine64");
    EXPECT_EQ(in.winePrefix, "/prefixes/bf2");
}

TEST(GameAccount, StoredScrambledOrCleared) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath("Settings.ini"));
    Config config(ini.path());
    // No file gives no account at all, unlike the end of this test, where an account with save off
    // is read back.
    EXPECT_FALSE(ReadGameAccount(config).has_value());  // no settings file yet

    StoreGameAccount(config, {true, "Havoc_Ranger", "secret"});
    EXPECT_EQ(ini.ReadString("General", "Password", ""), Scramble("secret"));
    EXPECT_NE(ini.ReadString("General", "Password", ""), "secret");
    auto account = ReadGameAccount(config);
    ASSERT_TRUE(account);
    EXPECT_TRUE(account->save);
    EXPECT_EQ(account->nickname, "Havoc_Ranger");
    EXPECT_EQ(account->password, "secret");

    // With save off, the nickname and password passed in are not kept; the stored ones are
    // overwritten with empty texts.
    StoreGameAccount(config, {false, "Havoc_Ranger", "secret"});
    // The defaults true and "x" differ from the expected values, so a key that was merely missing
    // would fail these checks.
    EXPECT_FALSE(ini.ReadBool("General", "savedata", true));
    EXPECT_EQ(ini.ReadString("General", "Nickname", "x"), "");
    EXPECT_EQ(ini.ReadString("General", "Password", "x"), "");
    account = ReadGameAccount(config);
    ASSERT_TRUE(account);
    EXPECT_FALSE(account->save);
    EXPECT_EQ(account->nickname, "");
}

}  // namespace
}  // namespace kelmora
