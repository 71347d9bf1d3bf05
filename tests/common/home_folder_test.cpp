#include "common/home_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

using namespace kelmora;

namespace {

// Each test starts from automatic resolution without KELMORA_HOME and leaves it so.
class HomeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("KELMORA_HOME");
        SetProgramFolder(QString());
    }
    void TearDown() override { SetUp(); }
};

TEST_F(HomeFolderTest, EnvironmentVariableIsUsedAsGiven) {
    setenv("KELMORA_HOME", "/srv/kelmora/", 1);
    SetProgramFolder(QString());
    EXPECT_EQ(ProgramFolder(), "/srv/kelmora/");
    EXPECT_EQ(ProgramPath("Settings.ini"), "/srv/kelmora/Settings.ini");

    setenv("KELMORA_HOME", "relative/home", 1);
    SetProgramFolder(QString());
    EXPECT_EQ(ProgramFolder(), "relative/home");
    EXPECT_EQ(ProgramPath("lng/english.xml"), "relative/home/lng/english.xml");
}

TEST_F(HomeFolderTest, OverrideWinsOverTheEnvironmentUntilCleared) {
    setenv("KELMORA_HOME", "/from/env", 1);
    SetProgramFolder("/from/option");
    EXPECT_EQ(ProgramFolder(), "/from/option");
    EXPECT_EQ(ProgramPath("/upload"), "/from/option/upload");
    SetProgramFolder(QString());
    EXPECT_EQ(ProgramFolder(), "/from/env");
}

TEST_F(HomeFolderTest, ResultIsKeptUntilResolvedAgain) {
    setenv("KELMORA_HOME", "/first", 1);
    SetProgramFolder(QString());
    EXPECT_EQ(ProgramFolder(), "/first");
    setenv("KELMORA_HOME", "/second", 1);
    EXPECT_EQ(ProgramFolder(), "/first");
}

// Without KELMORA_HOME: the test program's own folder when it is writable (a portable
// install, as in the build tree), otherwise the per-user data folder, created on the way.
TEST_F(HomeFolderTest, ExecutableFolderWhenWritableElsePerUserFolder) {
    setenv("KELMORA_HOME", "", 1);  // empty counts as unset
    SetProgramFolder(QString());
    const QString exeDir = QDir::cleanPath(QCoreApplication::applicationDirPath());
    if (QFileInfo(exeDir).isWritable()) {
        EXPECT_EQ(ProgramFolder().toStdString(), exeDir.toStdString());
    } else {
        const QString perUser =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/kelmora";
        EXPECT_EQ(ProgramFolder().toStdString(), perUser.toStdString());
        EXPECT_TRUE(QFileInfo(perUser).isDir());
    }
}

}  // namespace
