// The tray icon of the main window: minimising hides the window into the tray when the desktop
// has one, and the icon's menu, a click on the icon and closing the window undo it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

#include "app/tray_presence.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

class TrayPresenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.setObjectName(QStringLiteral("MainForm"));
        QPixmap picture(16, 16);
        picture.fill(Qt::darkGreen);
        tray_ = new TrayPresence(window_, QIcon(picture));
        tray_->setTrayAvailable([this] { return trayAvailable_; });
        window_.show();
    }

    void Minimize() {
        window_.setWindowState(window_.windowState() | Qt::WindowMinimized);
        // The window is hidden once its state change has been handled.
        QCoreApplication::processEvents();
    }
    QSystemTrayIcon* Icon() { return window_.findChild<QSystemTrayIcon*>(QStringLiteral("spTrayIcon1")); }
    QAction* Item(const char* name) { return window_.findChild<QAction*>(QString::fromLatin1(name)); }

    QWidget window_;
    TrayPresence* tray_ = nullptr;
    bool trayAvailable_ = true;
};

TEST_F(TrayPresenceTest, MinimisingHidesTheWindowIntoTheTrayAndRestoreBringsItBack) {
    ASSERT_NE(Icon(), nullptr);
    EXPECT_EQ(Icon()->toolTip(), "Kelmora");
    EXPECT_EQ(Icon()->contextMenu(), window_.findChild<QMenu*>(QStringLiteral("PM_Taskbar")));
    EXPECT_FALSE(Icon()->isVisible()) << "no icon while the window is shown";

    Minimize();
    EXPECT_TRUE(Icon()->isVisible());
    EXPECT_FALSE(window_.isVisible());

    ASSERT_NE(Item("MI_TrayRestore"), nullptr);
    Item("MI_TrayRestore")->trigger();
    EXPECT_FALSE(Icon()->isVisible());
    EXPECT_TRUE(window_.isVisible());
    EXPECT_FALSE(window_.isMinimized());

    // A second round works the same.
    Minimize();
    EXPECT_TRUE(Icon()->isVisible());
    EXPECT_FALSE(window_.isVisible());
}

TEST_F(TrayPresenceTest, WithoutATrayTheWindowOnlyMinimises) {
    trayAvailable_ = false;
    Minimize();
    EXPECT_TRUE(window_.isVisible()) << "a window hidden without a tray could not be brought back";
    EXPECT_TRUE(window_.isMinimized());
    EXPECT_FALSE(Icon()->isVisible());
    // Asked directly, too: a shown window is never hidden into the tray.
    trayAvailable_ = true;
    window_.showNormal();
    tray_->MinimizeToTray();
    EXPECT_TRUE(window_.isVisible());
    EXPECT_FALSE(Icon()->isVisible());
}

TEST_F(TrayPresenceTest, AClickOrDoubleClickOnTheIconRestoresTheWindow) {
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        bool restores;
    } cases[] = {{QSystemTrayIcon::Trigger, true},
                 {QSystemTrayIcon::DoubleClick, true},
                 {QSystemTrayIcon::Context, false},
                 {QSystemTrayIcon::MiddleClick, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        Minimize();
        ASSERT_FALSE(window_.isVisible());
        Q_EMIT Icon()->activated(c.reason);
        EXPECT_EQ(window_.isVisible(), c.restores);
        EXPECT_EQ(Icon()->isVisible(), !c.restores);
        tray_->RestoreFromTray();
    }
}

TEST_F(TrayPresenceTest, CloseFromTheTrayMenuClosesTheWindowAndTheIconGoes) {
    Minimize();
    ASSERT_TRUE(Icon()->isVisible());
    bool closed = false;
    struct CloseWatch : QObject {
        bool* closed;
        explicit CloseWatch(bool* c) : closed(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Close) *closed = true;
            return false;
        }
    } watch(&closed);
    window_.installEventFilter(&watch);
    ASSERT_NE(Item("MI_TrayClose"), nullptr);
    Item("MI_TrayClose")->trigger();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Icon()->isVisible());
    window_.removeEventFilter(&watch);
}

// The friends online: listed in the tooltip and as menu entries above "&Restore", each
// choosing its friend; an empty list takes both back.
TEST_F(TrayPresenceTest, OnlineFriendsAppearInTheTooltipAndTheMenu) {
    int chosen = -1;
    QObject::connect(tray_, &TrayPresence::friendChosen, [&](int index) { chosen = index; });
    tray_->setOnlineFriends("Friends online:", {"RangerDanger - Server 2", "Havoc_Ranger - Server 1"},
                            {"Join RangerDanger", "Join Havoc_Ranger"});
    EXPECT_EQ(Icon()->toolTip(), "Kelmora\nFriends online:\nRangerDanger - Server 2\nHavoc_Ranger - Server 1");
    QMenu* menu = window_.findChild<QMenu*>(QStringLiteral("PM_Taskbar"));
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* a : menu->actions()) entries << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(entries, (QStringList{"MI_TrayFriend1", "MI_TrayFriend2", "-", "MI_TrayRestore", "-", "MI_TrayClose"}));
    EXPECT_EQ(Item("MI_TrayFriend2")->text(), "Join Havoc_Ranger");
    Item("MI_TrayFriend2")->trigger();
    EXPECT_EQ(chosen, 1);

    // A second reading replaces the entries; none online leaves the menu as it was at first.
    tray_->setOnlineFriends("Friends online:", {"Havoc_Ranger - Server 1"}, {"Join Havoc_Ranger"});
    EXPECT_EQ(menu->actions().size(), 5);
    // By name, only the new entries are found, before the old ones are deleted.
    ASSERT_NE(Item("MI_TrayFriend1"), nullptr);
    EXPECT_EQ(Item("MI_TrayFriend1")->text(), "Join Havoc_Ranger");
    EXPECT_EQ(Item("MI_TrayFriend2"), nullptr);
    tray_->setOnlineFriends("Friends online:", {}, {});
    EXPECT_EQ(Icon()->toolTip(), "Kelmora");
    entries.clear();
    for (QAction* a : menu->actions()) entries << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    EXPECT_EQ(entries, (QStringList{"MI_TrayRestore", "-", "MI_TrayClose"}));
}

}  // namespace
}  // namespace kelmora
