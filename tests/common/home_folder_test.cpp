#include "common/home_folder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>

#include "support/files.h"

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

// Where programs keep their files when nothing names a folder, by the layout around them:
// a portable or build folder keeps its own; an installation's bin/ (even one the user owns)
// sends them to the per-user folder, seeded from share/kelmora.
TEST(ExecutableProgramFolder, PortableFolderOrSeededPerUserFolder) {
    struct Case {
        const char* name;
        const char* exeDir;          // relative to the temporary root
        QStringList shippedFiles;    // laid out under the root
        bool readOnlyExeDir;
        bool expectExeDir;
        QStringList expectSeeded;    // files the per-user folder must hold
    };
    const Case cases[] = {
        {"portable folder with its own files", "portable", {"portable/lng/english.xml"}, false, true, {}},
        {"build folder without files", "build", {}, false, true, {}},
        {"installation under a prefix the user owns", "prefix/bin",
         {"prefix/share/kelmora/lng/english.xml", "prefix/share/kelmora/data/bareqs.csv"}, false, false,
         {"lng/english.xml", "data/bareqs.csv"}},
        {"system installation", "usr/bin", {"usr/share/kelmora/lng/deutsch.xml"}, true, false,
         {"lng/deutsch.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString exeDir = root.filePath(c.exeDir);
        ASSERT_TRUE(QDir().mkpath(exeDir));
        for (const QString& file : c.shippedFiles) {
            QDir().mkpath(QFileInfo(root.filePath(file)).path());
            kelmora::test::writeAll(root.filePath(file), "shipped");
        }
        if (c.readOnlyExeDir) {
            QFile::setPermissions(exeDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (QFileInfo(exeDir).isWritable()) continue;  // running with rights that ignore file modes
        }
        const QString perUser = root.filePath("home/.local/share/kelmora");

        const QString folder = ExecutableProgramFolder(exeDir, perUser);

        EXPECT_EQ(folder.toStdString(), (c.expectExeDir ? exeDir : perUser).toStdString());
        EXPECT_EQ(QFileInfo(perUser).exists(), !c.expectExeDir);
        for (const QString& file : c.expectSeeded)
            EXPECT_EQ(kelmora::test::readAll(perUser + "/" + file), "shipped") << file.toStdString();
        QFile::setPermissions(exeDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

}  // namespace
