/*
 * Checks how the text of Settings.ini becomes a Settings record, which defaults fill the gaps, and
 * what the first start and the history write back. The fixture points the program folder at a
 * temporary directory, so SettingsPath() and the default export path both lie inside it. The tests
 * write raw file text, pass it through an IniFile, and compare either the fields of the record or
 * the exact bytes of the file. The program folder is set outside the fixture object and outlives
 * it, so each test has to reset it when it ends.
 */
#include "common/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>

#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/ini_file.h"

#include "support/files.h"

using namespace kelmora;

namespace {

using kelmora::test::readAll;
using kelmora::test::writeAll;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // a usable directory.
        ASSERT_TRUE(dir.isValid());
        SetProgramFolder(dir.path());
    }
    // Runs before dir is destroyed, so the program folder does not go on naming a directory that
    // has been deleted.
    void TearDown() override { SetProgramFolder(QString()); }

    QString path() const { return SettingsPath(); }
    // Starts from a new Settings on each call, so a value from an earlier read cannot hide a key
    // that was not read.
    Settings readWith(const QByteArray& content) {
        writeAll(path(), content);
        Settings s;
        ReadSettings(IniFile(path()), s);
        return s;
    }

    // Deletes the directory and the Settings.ini in it when the fixture goes away, so tests do not
    // see each other's files.
    QTemporaryDir dir;
};

TEST_F(SettingsTest, LivesInTheProgramFolder) { EXPECT_EQ(SettingsPath(), dir.path() + "/Settings.ini"); }

// Every key of the table, each with a value other than its default, lands in its own field.
TEST_F(SettingsTest, ReadsEveryKeyOfTheTableIntoItsField) {
    // Host, Port, Username and Password occur in both the FTP and the proxy section. Their values
    // differ, so a reader that mixed up the sections would fail below.
    const Settings s = readWith(
        "[General]\n"
        "getstatsonstart=1\ngetstatsnick=Player One\nupdatecheck=1\nHttpTimeOut=30000\n"
        "showpaypalform=0\nsavedata=1\nNickname=someone\nPassword=00FF\n"
        "[Leaderboard]\n"
        "Nick1=n1\nNick2=n2\nNick3=n3\nNick4=n4\nNick5=n5\nNick6=n6\nNick7=n7\nNick8=n8\nNick9=n9\n"
        "Nick10=n10\nonlinestatus=0\nSource=1\n"
        "[Login]\nstartparameter=+fullscreen 0\nGameFolder=/games/bf2\nLaunchCommand=wine64\n"
        "[Languages]\nlng=deutsch.xml\n"
        "[Export Settings]\n"
        "Dateasfilename=1\nShowDirectory=1\nType=1\nLocalpath=/srv/out/\nFilename=me.csv\n"
        "HTMLimages=0\nHTMLratios=0\nAutogen=1\nAutoupl=1\nGeninterv=5\nUplinterv=0\n"
        "[FTP Settings]\n"
        "Host=ftp.example.org\nPort=2121\nUsername=fu\nPassword=1F6C\nFtppath=/www\nFtppassive=0\nFtptls=1\n"
        "[Proxy Settings]\n"
        "Proxysupport=1\nHost=proxy.local\nPort=3128\nUsername=pu\nPassword=9065\nAuthentication=1\n"
        "[Favoriten]\nFav1=history\n"
        "[Services]\n"
        "StatsBaseUrl=http://127.0.0.1:1/stats\nGameMonitorBaseUrl=http://127.0.0.1:2/gm\n"
        "Bf2MonitorBaseUrl=http://127.0.0.1:3/bm\nUpdateBaseUrl=http://127.0.0.1:4/up\n"
        "ServerListBaseUrl=http://127.0.0.1:5/sl\n"
        "[History]\nEnabled=0\nKeep=30\n");

    EXPECT_TRUE(s.getstatsonstart);
    EXPECT_EQ(s.getstatsnick, "Player One");
    EXPECT_TRUE(s.updatecheck);
    EXPECT_EQ(s.httpTimeOut, 30000);
    // The keys count from 1 and the array from 0: index 0 holds Nick1 and index 9 holds Nick10.
    for (std::size_t i = 0; i < s.leaderboardNicks.size(); ++i)
        EXPECT_EQ(s.leaderboardNicks[i], QStringLiteral("n%1").arg(i + 1));
    EXPECT_FALSE(s.onlinestatus);
    EXPECT_EQ(s.source, 1);
    EXPECT_EQ(s.startparameter, "+fullscreen 0");
    EXPECT_EQ(s.lng, "deutsch.xml");
    EXPECT_TRUE(s.dateasfilename);
    EXPECT_TRUE(s.showDirectory);
    EXPECT_EQ(s.type, "1");
    EXPECT_EQ(s.localpath, "/srv/out/");
    EXPECT_EQ(s.filename, "me.csv");
    EXPECT_FALSE(s.htmlImages);
    EXPECT_FALSE(s.htmlRatios);
    EXPECT_TRUE(s.autogen);
    EXPECT_TRUE(s.autoupl);
    EXPECT_EQ(s.geninterv, 5);
    EXPECT_EQ(s.uplinterv, 0);  // raised to 1 by the timers, not by the reader
    EXPECT_EQ(s.ftpHost, "ftp.example.org");
    EXPECT_EQ(s.ftpPort, "2121");
    EXPECT_EQ(s.ftpUsername, "fu");
    EXPECT_EQ(s.ftpPassword, "1F6C");  // held scrambled
    EXPECT_EQ(s.ftpPath, "/www");
    EXPECT_FALSE(s.ftpPassive);
    EXPECT_TRUE(s.proxySupport);
    EXPECT_EQ(s.proxyHost, "proxy.local");
    EXPECT_EQ(s.proxyPort, "3128");
    EXPECT_EQ(s.proxyUsername, "pu");
    EXPECT_EQ(s.proxyPassword, "9065");
    EXPECT_TRUE(s.proxyAuthentication);
    EXPECT_EQ(s.statsBaseUrl, "http://127.0.0.1:1/stats");
    EXPECT_EQ(s.gameMonitorBaseUrl, "http://127.0.0.1:2/gm");
    EXPECT_EQ(s.bf2MonitorBaseUrl, "http://127.0.0.1:3/bm");
    EXPECT_EQ(s.updateBaseUrl, "http://127.0.0.1:4/up");
    EXPECT_EQ(s.serverListBaseUrl, "http://127.0.0.1:5/sl");
    EXPECT_EQ(s.gameFolder, "/games/bf2");
    EXPECT_EQ(s.launchCommand, "wine64");
    EXPECT_TRUE(s.ftpTls);
    EXPECT_FALSE(s.showpaypalform);
    EXPECT_FALSE(s.historyEnabled);
    EXPECT_EQ(s.historyKeep, 30);
}

TEST_F(SettingsTest, AnExplicitMonitorSourceStaysAsChosen) {
    for (const char* value : {"0", "1", "2"}) {
        // A new record for each value, so the source of the previous pass cannot stand in for one
        // that was not read.
        Settings s;
        writeAll(path(), QByteArray("[Leaderboard]\nSource=") + value + "\n");
        ReadSettings(IniFile(path()), s);
        EXPECT_EQ(s.source, QByteArray(value).toInt());
    }
}

TEST_F(SettingsTest, MissingKeysTakeTheirDefaults) {
    // The fields are filled with stale values first, because the reader must overwrite them with
    // the defaults and not just leave them alone.
    Settings s;
    s.getstatsonstart = true;
    s.httpTimeOut = 1;
    s.leaderboardNicks[9] = "stale";
    s.onlinestatus = false;
    s.lng = "stale.xml";
    s.type = "7";
    s.htmlImages = false;
    s.ftpPassive = false;
    s.ftpPassword = "stale";
    s.statsBaseUrl = "stale";
    s.historyEnabled = false;
    s.historyKeep = 9;
    // The file has to exist, even with an empty section: when it is missing, ReadSettings leaves
    // the record untouched and the stale values would stay.
    writeAll(path(), "[General]\n");
    ReadSettings(IniFile(path()), s);

    EXPECT_FALSE(s.getstatsonstart);
    EXPECT_EQ(s.getstatsnick, "");
    EXPECT_FALSE(s.updatecheck);
    EXPECT_EQ(s.httpTimeOut, 15000);
    EXPECT_EQ(s.leaderboardNicks[9], "");
    EXPECT_TRUE(s.onlinestatus);
    EXPECT_EQ(s.source, 2);  // the live server list: both monitor sites are gone
    EXPECT_EQ(s.lng, "english.xml");
    EXPECT_EQ(s.type, "0");
    // This default is built from the program folder, so it follows the temporary directory.
    EXPECT_EQ(s.localpath, dir.path() + "/upload/");
    EXPECT_EQ(s.filename, "kelmora.html");
    EXPECT_TRUE(s.htmlImages);
    EXPECT_TRUE(s.htmlRatios);
    EXPECT_EQ(s.geninterv, 20);
    EXPECT_EQ(s.uplinterv, 20);
    EXPECT_TRUE(s.ftpPassive);
    EXPECT_FALSE(s.proxySupport);
    EXPECT_EQ(s.ftpPassword, QString::fromLatin1(kBuiltInDefaultPassword));
    EXPECT_EQ(s.proxyPassword, QString::fromLatin1(kBuiltInDefaultPassword));
    EXPECT_EQ(s.statsBaseUrl, "");
    EXPECT_EQ(s.launchCommand, "wine");
    EXPECT_FALSE(s.ftpTls);
    EXPECT_TRUE(s.showpaypalform);
    EXPECT_TRUE(s.historyEnabled);
    EXPECT_EQ(s.historyKeep, 0);  // for ever
}

// Two entries of the key table naming the same key would make one writer overwrite another's
// value; the numbered keys must not collide with a single key either.
TEST(SettingKeys, NoKeyIsListedTwice) {
    QSet<QString> seen;
    for (const SettingKey* key : kSettingKeys) {
        // A count of 0 marks a single key, which still needs one pass and is named with index 0. A
        // count of 10 is expanded to the indexes 1 to 10.
        const int n = key->count > 0 ? key->count : 1;
        for (int i = 1; i <= n; ++i) {
            // The section is part of the name, so the same key may occur in two sections. Lower
            // case is used because the reader ignores case: names that differ only in case would
            // reach the same entry.
            const QString name = (key->sectionName() + u'/' + key->keyName(key->count > 0 ? i : 0)).toLower();
            EXPECT_FALSE(seen.contains(name)) << name.toStdString();
            seen.insert(name);
        }
    }
    EXPECT_EQ(kHistorySize, 5);
    EXPECT_EQ(kLeaderboardSize, 10);
}

TEST_F(SettingsTest, MissingFileLeavesTheRecordAsItWas) {
    Settings s;
    s.httpTimeOut = 1234;
    s.lng = "kept.xml";
    // Nothing has written the file in this test. Reading must neither fill in defaults nor create
    // it.
    ReadSettings(IniFile(path()), s);
    EXPECT_EQ(s.httpTimeOut, 1234);
    EXPECT_EQ(s.lng, "kept.xml");
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(SettingsTest, NumberAndNameEdgeCases) {
    struct Case {
        const char* timeOut;
        int expected;
    };
    // 3A98 in hexadecimal is 3 * 4096 + 10 * 256 + 9 * 16 + 8 = 15000, the same number as the
    // default that abc, 0x and an empty value fall back to. The reader sets no lower limit, so -5
    // comes through unchanged.
    for (const Case& c : {Case{"abc", 15000}, Case{"0x3A98", 15000}, Case{"$3A98", 15000}, Case{"-5", -5},
                          Case{"0x", 15000}, Case{"", 15000}, Case{"20000", 20000}}) {
        EXPECT_EQ(readWith(QByteArray("[General]\nHttpTimeOut=") + c.timeOut + "\n").httpTimeOut, c.expected)
            << c.timeOut;
    }
    // A number other than 0 and 1 also counts as true.
    EXPECT_TRUE(readWith("[Leaderboard]\nonlinestatus=2\n").onlinestatus);
    EXPECT_EQ(readWith("[Login]\nStartparameter=+menu 1\n").startparameter, "+menu 1");
    // Section and key are found regardless of case. The type is held as text but read as a number,
    // so $1 becomes "1".
    EXPECT_EQ(readWith("[export settings]\ntype=$1\n").type, "1");
    // A missing number leaves its place empty and the later names do not move up; the seven places
    // not listed here are empty too. ReadHistory, in contrast, closes such gaps.
    EXPECT_EQ(readWith("[Leaderboard]\nNick1=a\nNick3=c\n").leaderboardNicks,
              (std::array<QString, 10>{"a", "", "c"}));
}

TEST_F(SettingsTest, DefaultPasswordSettingReplacesTheBuiltInDefault) {
    // The FTP section has no password, so it takes DefaultPassword from the same file.
    const Settings s = readWith("[General]\nDefaultPassword=1F6C\n[Proxy Settings]\nPassword=ABCD\n");
    EXPECT_EQ(s.ftpPassword, "1F6C");
    EXPECT_EQ(s.proxyPassword, "ABCD");  // a stored password always wins
    EXPECT_EQ(DefaultScrambledPassword(IniFile(path())), "1F6C");
}

TEST_F(SettingsTest, FirstStartWritesExactlyTheThreeGeneralKeysPrivately) {
    IniFile ini(path());
    WriteFirstStart(ini);
    EXPECT_EQ(readAll(path()), "[General]\ngetstatsonstart=0\nupdatecheck=0\nHttpTimeOut=15000\n");
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &st), 0);
    // The mask drops the file type bits. 0600 lets only the owner read and write the file, which
    // can later hold the stored passwords.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, HistoryIsWrittenInOrderAndReadWithoutEmptyPlaces) {
    writeAll(path(), "; mine\n[General]\nlng=x.xml\n");
    IniFile ini(path());
    // There are five places, so the sixth entry is dropped and no Fav6 key appears.
    WriteHistory(ini, {"first", "second", "third", "fourth", "fifth", "sixth"});
    EXPECT_EQ(ReadHistory(ini), (QStringList{"first", "second", "third", "fourth", "fifth"}));
    EXPECT_EQ(ini.ReadString("Favoriten", "Fav6", "<none>"), "<none>");

    // A shorter list writes only its own places: "new" replaces Fav1, while Fav2 to Fav5 keep
    // their old values. To shorten the history, the old keys have to be cleared as well.
    WriteHistory(ini, {"new"});
    EXPECT_EQ(ReadHistory(ini), (QStringList{"new", "second", "third", "fourth", "fifth"}));

    // The file is replaced behind the existing IniFile, and the next read must show the new
    // content. The empty Fav2 and the missing Fav3 and Fav5 are skipped, which leaves a and d in
    // order.
    writeAll(path(), "[Favoriten]\nFav1=a\nFav2=\nFav4=d\n");
    EXPECT_EQ(ReadHistory(ini), (QStringList{"a", "d"}));
}

TEST_F(SettingsTest, ClearingTheHistoryWritesFiveEmptyKeys) {
    writeAll(path(), "; mine\n[Favoriten]\nFav1=a\nFav2=b\n\n[General]\nlng=x.xml\n");
    IniFile ini(path());
    ClearHistory(ini);
    // The keys are emptied, not removed. Fav1 and Fav2 change in place, Fav3 to Fav5 are added
    // before the blank line that ends the section, and the comment and the other section stay as
    // they were.
    EXPECT_EQ(readAll(path()),
              "; mine\n[Favoriten]\nFav1=\nFav2=\nFav3=\nFav4=\nFav5=\n\n[General]\nlng=x.xml\n");
    EXPECT_TRUE(ReadHistory(ini).isEmpty());
}

}  // namespace
