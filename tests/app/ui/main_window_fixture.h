/*
 * Gives each test a temporary program folder to fill, builds the whole program on it and hands out
 * the main window's controls. The order matters: files are written first, then Create or
 * CreateAndActivate is called, and only then may main() and Control() be used, since both go
 * through program_, which is null until then. Messages go to sink_ and the time comes from clock_,
 * so a test can look at the one and steer the other.
 */
#pragma once
// The main window test fixture: a fresh program folder per test, the whole program made on it.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <memory>
#include <optional>

#include "app/main_form.h"
#include "app/program.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/settings.h"
#include "common/ui/modal_window.h"
#include "common/ui/status_panel.h"
#include "common/ui/web_address.h"
#include "dialogs/ui/changelog_window.h"
#include "dialogs/ui/paypal_window.h"
#include "session/session.h"
#include "support/program_fixture.h"
#include "support/test_clock.h"
#include "update/ui/updater_window.h"

namespace kelmora {

// The texts are joined from pieces, and the space that ends a piece is part of the message. Being
// const at namespace scope, they can be included by several test files without clashing at link
// time.
const QString kNoLanguageDirectory = QStringLiteral(
    "No language directory found. Kelmora will create a 'lng' folder and try to download the required "
    "files.");
const QString kNoLanguageFiles =
    QStringLiteral("No language files found. Kelmora will try to download the required files.");
const QString kNoDataDirectory = QStringLiteral(
    "No data directory found. Kelmora will create a 'data' folder and try to download the required files.");

// Each test starts from an empty program folder and writes what it needs itself.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        folder_.emplace(home_.path());
    }
    void TearDown() override {
        // The program ends first, while its folder is still the one in force; the directory itself
        // is removed later, with home_.
        program_.reset();
        folder_.reset();
    }

    QString Path(const QString& relative) const { return QDir(home_.path()).filePath(relative); }

    // Makes the folders on the way, so "lng/english.xml" also creates lng, and replaces a file
    // that is already there. A failed assertion leaves only this function, not the test that
    // called it.
    void WriteFile(const QString& relative, const QString& content) {
        const QString path = Path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(content.toUtf8());
    }
    // A settings file, a language file and the data folder, so that start-up shows no message.
    void WriteSettings(const QString& content) {
        WriteFile(QStringLiteral("Settings.ini"), content);
        WriteFile(QStringLiteral("lng/english.xml"), QStringLiteral("<Kelmora/>"));
        QDir().mkpath(Path(QStringLiteral("data")));
    }

    // A second call replaces the program, so references and control pointers taken from the
    // earlier one are no longer valid.
    Program& Create(const QStringList& parameters = {}) {
        program_ = std::make_unique<Program>(parameters, clock_, &sink_);
        // Requests of a lookup started here fail at once instead of leaving the machine.
        ServiceAddresses& a = main().session().addresses;
        a.stats = a.gameMonitor = a.bf2Monitor = a.update = a.serverList = test::kClosedSite;
        return *program_;
    }
    Program& CreateAndActivate(const QStringList& parameters = {}) {
        Create(parameters);
        // Activation comes after Create has set the addresses, so requests it starts already go to
        // the closed site.
        main().FormActivate();
        return *program_;
    }

    TMainForm& main() { return program_->mainForm(); }
    // Searches children at every depth by type and name; with the default type the name alone
    // decides. A missing control fails the test but still returns null, so check the pointer
    // before using it where that can happen.
    template <typename T = QObject>
    T* Control(const QString& name) {
        T* found = main().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QTemporaryDir home_;
    std::optional<test::ProgramFolderScope> folder_;
    test::RecordingSink sink_;
    test::TestClock clock_;
    // Kept last: members are destroyed in reverse order, so the program goes before the sink whose
    // address it was given.
    std::unique_ptr<Program> program_;
};

}  // namespace kelmora
