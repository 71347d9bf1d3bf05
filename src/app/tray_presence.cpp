#include "app/tray_presence.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

namespace kelmora {

TrayPresence::TrayPresence(QWidget& window, const QIcon& icon) : QObject(&window), window_(window) {
    PM_Taskbar = new QMenu(&window);
    PM_Taskbar->setObjectName(QStringLiteral("PM_Taskbar"));
    // The window has one fixed size and cannot be maximised: the entry says what it does,
    // bringing the window back as it was.
    QAction* restore = PM_Taskbar->addAction(QStringLiteral("&Restore"));
    restore->setObjectName(QStringLiteral("MI_TrayRestore"));
    connect(restore, &QAction::triggered, this, &TrayPresence::RestoreFromTray);
    PM_Taskbar->addSeparator();
    QAction* close = PM_Taskbar->addAction(QStringLiteral("&Close"));
    close->setObjectName(QStringLiteral("MI_TrayClose"));
    connect(close, &QAction::triggered, &window, &QWidget::close);

    spTrayIcon1 = new QSystemTrayIcon(icon, &window);
    spTrayIcon1->setObjectName(QStringLiteral("spTrayIcon1"));
    spTrayIcon1->setToolTip(QStringLiteral("Kelmora"));
    spTrayIcon1->setContextMenu(PM_Taskbar);
    connect(spTrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) RestoreFromTray();
    });
    window.installEventFilter(this);
}

bool TrayPresence::trayAvailable() const {
    return available_ ? available_() : QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayPresence::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        if (event->type() == QEvent::WindowStateChange && window_.isMinimized() && trayAvailable()) {
            // Hiding the window from inside its own state change confuses some window
            // managers; it is hidden once the change has been handled.
            QTimer::singleShot(0, this, &TrayPresence::MinimizeToTray);
        } else if (event->type() == QEvent::Close) {
            spTrayIcon1->hide();
        }
    }
    return QObject::eventFilter(watched, event);
}

void TrayPresence::setOnlineFriends(const QString& heading, const QStringList& lines, const QStringList& captions) {
    QString tip = QStringLiteral("Kelmora");
    if (!lines.isEmpty()) tip += u'\n' + heading + u'\n' + lines.join(u'\n');
    spTrayIcon1->setToolTip(tip);

    // Deleted later (one of them may be the entry being triggered); unnamed at once, so that
    // nothing looking the entries up by name finds an old one beside its successor.
    for (QAction* entry : friendEntries_) {
        PM_Taskbar->removeAction(entry);
        entry->setObjectName(QString());
        entry->deleteLater();
    }
    friendEntries_.clear();
    QAction* first = PM_Taskbar->actions().value(0);
    for (int i = 0; i < captions.size(); ++i) {
        auto* entry = new QAction(captions[i], PM_Taskbar);
        entry->setObjectName(QStringLiteral("MI_TrayFriend%1").arg(i + 1));
        connect(entry, &QAction::triggered, this, [this, i] { Q_EMIT friendChosen(i); });
        PM_Taskbar->insertAction(first, entry);
        friendEntries_.append(entry);
    }
    if (!captions.isEmpty()) {
        QAction* separator = PM_Taskbar->insertSeparator(first);
        friendEntries_.append(separator);
    }
}

void TrayPresence::MinimizeToTray() {
    if (!window_.isMinimized() || !trayAvailable()) return;
    spTrayIcon1->show();
    window_.hide();
}

void TrayPresence::RestoreFromTray() {
    spTrayIcon1->hide();
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}

}  // namespace kelmora
