#pragma once
// The main window's place in the system tray: the tray icon `spTrayIcon1` with its menu
// `PM_Taskbar` ("&Restore", "&Close"). Minimising the window while a tray is available hides
// the window and shows the icon; "&Restore", a click or a double click on the icon bring the
// window back and hide the icon again. The icon is hidden when the window closes. The menu's
// entries take their captions from the language file (MI_TrayRestore, MI_TrayClose).
#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace kelmora {

class TrayPresence : public QObject {
    Q_OBJECT
public:
    // The menu and the icon become children of `window`, so they are found by their names.
    TrayPresence(QWidget& window, const QIcon& icon);

    // Whether the desktop offers a system tray (tests replace the platform's answer).
    void setTrayAvailable(std::function<bool()> available) { available_ = std::move(available); }

    // Hides the minimised window and shows the icon; does nothing when the window is not
    // minimised or there is no tray to come back from.
    void MinimizeToTray();
    // Hides the icon and shows the window again, in front and active.
    void RestoreFromTray();

    // The friends online now: the tooltip lists `lines` under `heading`, and the menu gets an
    // entry per friend (`captions`, objectName MI_TrayFriend1 ...) above "&Restore"; choosing
    // one emits friendChosen with its index. Empty lists take the tooltip and menu back.
    void setOnlineFriends(const QString& heading, const QStringList& lines, const QStringList& captions);

    QSystemTrayIcon& icon() { return *spTrayIcon1; }
    QMenu& menu() { return *PM_Taskbar; }

Q_SIGNALS:
    void friendChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool trayAvailable() const;

    QWidget& window_;
    QMenu* PM_Taskbar = nullptr;
    QSystemTrayIcon* spTrayIcon1 = nullptr;
    std::function<bool()> available_;
    QList<QAction*> friendEntries_;
};

}  // namespace kelmora
