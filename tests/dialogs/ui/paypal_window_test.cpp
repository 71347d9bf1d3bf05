// The donation reminder: its check box writes the setting at once, both ways.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "dialogs/ui/paypal_window.h"
#include "session/session.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// Keeps the text of every message whatever its type, so an empty list means that nothing at all
// was shown.
class Sink : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override { errors.append(text); }
    QStringList errors;
};

// Reads the key back through a new IniFile, so the checks see what is in the file and not the
// session's copy of the settings. A missing key counts as true, which is why only a false result
// proves that something was written.
bool ShowReminder() {
    return IniFile(SettingsPath()).ReadBool(QStringLiteral("General"), QStringLiteral("showpaypalform"), true);
}

TEST(DonationReminder, TickingAndUntickingWritesTheSettingAtOnce) {
    QTemporaryDir home;
    // The program folder is state shared by the whole process, so it is set before the session and
    // window exist and emptied again at the end.
    SetProgramFolder(home.path());
    Sink sink;
    test::TestClock clock;
    Session session(sink, clock);
    TPaypal window(session);
    auto* box = window.findChild<QCheckBox*>(QStringLiteral("RB_windowsshow"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->text(), " &Don't show this window again");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);

    // The box's caption is a negative: ticking it stores false, and the second click, which
    // unticks it, stores true.
    box->click();
    EXPECT_FALSE(ShowReminder());
    box->click();
    EXPECT_TRUE(ShowReminder());
    EXPECT_TRUE(sink.errors.isEmpty());

    // Closing hides the window and tells the main window.
    window.show();
    int closed = 0;
    QObject::connect(&window, &TPaypal::closed, [&] { ++closed; });
    window.findChild<QPushButton*>(QStringLiteral("Bu_Close"))->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(closed, 1);
    SetProgramFolder(QString());
}

TEST(DonationReminder, SettingsThatCannotBeWrittenAreReported) {
    QTemporaryDir home;
    // A folder where Settings.ini should be: the file can be neither read nor replaced.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Settings.ini")));
    SetProgramFolder(home.path());
    Sink sink;
    test::TestClock clock;
    Session session(sink, clock);
    TPaypal window(session);
    window.findChild<QCheckBox*>(QStringLiteral("RB_windowsshow"))->click();
    // This has to be an ASSERT, because the next line reads errors[0], which an empty list does
    // not have.
    ASSERT_EQ(sink.errors.size(), 1);
    EXPECT_TRUE(sink.errors[0].startsWith(QStringLiteral("Unable to write to"))) << sink.errors[0].toStdString();
    SetProgramFolder(QString());
}

}  // namespace
}  // namespace kelmora
