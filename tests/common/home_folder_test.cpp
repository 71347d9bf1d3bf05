#include "common/home_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

TEST(SeedProgramFolder, CopiesShippedFoldersOnlyWhereTheyAreMissing) {
    QTemporaryDir shipped, user;
    ASSERT_TRUE(shipped.isValid() && user.isValid());
    QDir(shipped.path()).mkpath("lng");
    QDir(shipped.path()).mkpath("data");
    auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(shipped.filePath("lng/english.xml"), "<Kelmora/>");
    write(shipped.filePath("data/bareqs.csv"), "p;1;scor;");
    // The user already has a data folder (perhaps updated): it is kept as it is.
    QDir(user.path()).mkpath("data");

    SeedProgramFolder(shipped.path(), user.path());
    EXPECT_TRUE(QFileInfo::exists(user.filePath("lng/english.xml")));
    EXPECT_FALSE(QFileInfo::exists(user.filePath("data/bareqs.csv")));

    // A second start copies nothing over what is there now.
    write(user.filePath("lng/english.xml"), "<Updated/>");
    SeedProgramFolder(shipped.path(), user.path());
    QFile f(user.filePath("lng/english.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "<Updated/>");
}

}  // namespace
