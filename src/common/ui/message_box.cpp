#include "common/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>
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

void TMessageBox::showMessage(MessageType type, const QString& text) {
    shown_.append({type, text});
    if (target_) {
        target_->showMessage(type, text);
        return;
    }
    if (NonInteractive()) {
        QString line = text;
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        line.replace(u'\n', u' ');
        line.replace(u'\r', u' ');
        const QByteArray out = (TypeName(type) + QLatin1String(": ") + line + u'\n').toLocal8Bit();
        std::fputs(out.constData(), stderr);
        std::fflush(stderr);
        return;
    }
    QMessageBox box(type == MessageType::Error ? QMessageBox::Critical : QMessageBox::Information,
                    QCoreApplication::applicationName(), text, QMessageBox::Ok, owner_);
    // A window that stays on top (the progress window, the updater) would hide a box opened
    // over the owner, so the box then stays on top too, opened after it and raised. It keeps
    // its owner: the progress window closing at the end of a lookup must not take it along.
    bool onTopShown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        onTopShown = onTopShown || (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    if (onTopShown) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    // Texts may carry what a web service sent ("<html>..."): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace kelmora
