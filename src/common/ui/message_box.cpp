#include "common/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <cstdio>

#include "common/ui/modal_window.h"

namespace kelmora {

TMessageBox::TMessageBox(QWidget* owner, MessageSink* target)
    : QObject(owner), owner_(owner), target_(target) {
    setObjectName(QStringLiteral("MessageBox"));
}

QString TMessageBox::TypeName(MessageType type) {
    return type == MessageType::Error ? QStringLiteral("error") : QStringLiteral("information");
}

void TMessageBox::showMessage(MessageType type, const QString& text) { showDetailedMessage(type, text, QString()); }

void TMessageBox::showDetailedMessage(MessageType type, const QString& text, const QString& details) {
    const ShownMessage message{type, text};
    if (open_.contains(message)) return;  // the box the user has not answered yet says it already
    shown_.append(message);
    open_.append(message);
    // The box is closed when this returns, also when the window went with it meanwhile.
    QPointer<TMessageBox> self(this);
    const auto closed = qScopeGuard([&] {
        if (self) self->open_.removeOne(message);
    });
    if (target_) {
        target_->showDetailedMessage(type, text, details);
        return;
    }
    if (NonInteractive()) {
        QString line = details.isEmpty() ? text : text + QStringLiteral(" [") + details + u']';
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        line.replace(u'\n', u' ');
        line.replace(u'\r', u' ');
        const QByteArray out = (TypeName(type) + QLatin1String(": ") + line + u'\n').toLocal8Bit();
        std::fputs(out.constData(), stderr);
        std::fflush(stderr);
        return;
    }
    // The box belongs to the window the user is looking at: a modal window that is open, else
    // a window that stays on top (the progress window, the updater, the donation window), else
    // the active window, else the owner. The window manager keeps a dialog above the window it
    // belongs to and gives that window the focus back when the box closes, so the box is never
    // hidden under a window that stays on top, and the options dialog is not sent behind the
    // main window by a refused value.
    QWidget* parent = BoxParent(owner_);
    QPointer<QMessageBox> box = new QMessageBox(type == MessageType::Error ? QMessageBox::Critical
                                                                          : QMessageBox::Information,
                                                QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setWindowModality(Qt::ApplicationModal);
    // Texts may carry what a web service sent ("<html>..."): never read them as markup.
    box->setTextFormat(Qt::PlainText);
    if (!details.isEmpty()) box->setDetailedText(details);
    QTimer::singleShot(0, box, [box] {
        if (!box) return;
        box->raise();
        box->activateWindow();
    });
    box->exec();
    // The window it belonged to may have been closed for good meanwhile, taking the box along.
    delete box.data();
}

QWidget* TMessageBox::BoxParent(QWidget* owner) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* onTop = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || qobject_cast<QMessageBox*>(w)) continue;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) onTop = w;
    }
    if (onTop) return onTop;
    if (QWidget* active = QApplication::activeWindow(); active && !qobject_cast<QMessageBox*>(active))
        return active;
    return owner;
}

}  // namespace kelmora
