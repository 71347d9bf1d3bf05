// Config, the one owner of Settings.ini: a group of keys goes to the file in one write that
// leaves every other byte as it was, the record and `changed` follow only a write that
// happened, and in-memory changes never reach the file.
#include "common/config.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/ini_file.h"
#include "support/files.h"

namespace kelmora {
namespace {

using test::readAll;
using test::writeAll;

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        QObject::connect(&config_, &Config::changed, [this](const SettingKeyList& keys) { signals_.append(keys); });
    }
    QString path() const { return dir_.filePath(QStringLiteral("Settings.ini")); }

    QTemporaryDir dir_;
    Config config_{dir_.filePath(QStringLiteral("Settings.ini"))};
    QList<SettingKeyList> signals_;
};

// A file the user keeps by hand: CRLF line ends, a comment, an unknown key, odd spacing.
const QByteArray kHandKept =
    "; my settings\r\n[General]\r\nHttpTimeOut = 9000\r\nmine=kept\r\n\r\n"
    "[Leaderboard]\r\nNick1=Alpha\r\nSource=1\r\n";

TEST_F(ConfigTest, AGroupIsOneWriteWithTheBytesOfTheFileFormat) {
    writeAll(path(), kHandKept);
    config_.reload();
    ASSERT_EQ(config_.values().httpTimeOut, 9000);

    SettingsWriter writes;
    writes.putInt(keys::HttpTimeOut, 20000);
    writes.putText(keys::Nick, QStringLiteral("Bravo"), 2);
    writes.putText(keys::Nick, QStringLiteral("  spaced  "), 3);
    writes.putBool(keys::onlinestatus, false);
    writes.putText(keys::lng, QStringLiteral("deutsch.xml"));
    // The same writes made straight through the file format, on a copy of the file.
    const QString copy = dir_.filePath(QStringLiteral("copy.ini"));
    writeAll(copy, kHandKept);
    IniFile copyFile(copy);
    copyFile.WriteValues(writes.values());

    config_.write(writes);

    EXPECT_EQ(readAll(path()), readAll(copy));
    EXPECT_TRUE(readAll(path()).startsWith("; my settings\r\n[General]\r\nHttpTimeOut=20000\r\nmine=kept\r\n"));
    // The record holds what the file now says; each key is named once, a numbered key by its stem.
    EXPECT_EQ(config_.values().httpTimeOut, 20000);
    EXPECT_EQ(config_.values().leaderboardNicks[0], "Alpha");
    EXPECT_EQ(config_.values().leaderboardNicks[1], "Bravo");
    EXPECT_EQ(config_.values().leaderboardNicks[2], "  spaced  ");
    EXPECT_FALSE(config_.values().onlinestatus);
    EXPECT_EQ(config_.values().lng, "deutsch.xml");
    ASSERT_EQ(signals_.size(), 1);
    EXPECT_EQ(signals_[0], (SettingKeyList{&keys::HttpTimeOut, &keys::Nick, &keys::onlinestatus, &keys::lng}));
    // A fresh owner of the same file reads the same record.
    Config again(path());
    again.reload();
    EXPECT_EQ(again.values().leaderboardNicks, config_.values().leaderboardNicks);
}

TEST_F(ConfigTest, AFailedWriteChangesNeitherFileNorRecordAndSaysNothing) {
    writeAll(path(), kHandKept);
    config_.reload();
    // A folder where the file would have to be replaced: the write cannot succeed.
    const QString blocked = dir_.filePath(QStringLiteral("blocked"));
    writeAll(blocked, "not a folder");
    Config elsewhere(blocked + QStringLiteral("/Settings.ini"));
    int emitted = 0;
    QObject::connect(&elsewhere, &Config::changed, [&emitted] { ++emitted; });
    EXPECT_THROW(elsewhere.setInt(keys::HttpTimeOut, 1), IniWriteError);
    EXPECT_EQ(elsewhere.values().httpTimeOut, keys::HttpTimeOut.number);
    EXPECT_EQ(emitted, 0);

    // Nothing to write: no file write, no signal.
    config_.write(SettingsWriter());
    EXPECT_TRUE(signals_.isEmpty());
    EXPECT_EQ(readAll(path()), kHandKept);
}

TEST_F(ConfigTest, InMemoryChangesAndReloadsStayOutOfTheFileAndSayNothing) {
    writeAll(path(), kHandKept);
    config_.reload();
    config_.changeUnsaved([](Settings& s) {
        s.httpTimeOut = 1234;
        s.startparameter.clear();
    });
    EXPECT_EQ(config_.values().httpTimeOut, 1234);
    EXPECT_EQ(readAll(path()), kHandKept);

    // Another program edits the file: reload shows it, without announcing it as a change.
    writeAll(path(), "[General]\nHttpTimeOut=5000\n");
    config_.reload();
    EXPECT_EQ(config_.values().httpTimeOut, 5000);
    EXPECT_EQ(config_.values().source, keys::Source.number) << "a key missing from the file reads its default";
    EXPECT_TRUE(signals_.isEmpty());
}

TEST_F(ConfigTest, ReadsKeysOutsideTheRecordAndTellsAMissingKeyFromAnEmptyOne) {
    writeAll(path(), "[General]\nNickname=\nsavedata=1\n[Favoriten]\nFav1=one\nFav2=\nFav3=three\n");
    EXPECT_TRUE(config_.readBool(keys::savedata));
    EXPECT_EQ(config_.readText(keys::Nickname), "");
    EXPECT_EQ(config_.history(), (QStringList{"one", "three"}));
    EXPECT_EQ(config_.defaultPassword(), QString::fromLatin1(kBuiltInDefaultPassword));
    EXPECT_TRUE(config_.holds(keys::Nickname, QString()));
    EXPECT_FALSE(config_.holds(keys::Password, QString())) << "a missing key holds no text";
    EXPECT_FALSE(config_.holds(keys::Nickname, QStringLiteral("\x01")));
}

}  // namespace
}  // namespace kelmora
