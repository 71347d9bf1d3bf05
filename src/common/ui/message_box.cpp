#include "common/ui/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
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
    // Texts may carry what a web service sent ("<html>..."): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace kelmora
