#pragma once
// MessageBox: the one message box through which Kelmora tells the user everything.
//
// Every message is recorded (type and text, in order) for the state dump. It is then shown
// as a modal box with its text, an error or information icon and one OK button; in
// non-interactive mode it is written to the error stream as one line ("error: TEXT" or
// "information: TEXT") instead. A forwarding target, when given, receives the message in
// place of both (tests use this to capture messages).
//
// One box per message: while a box is open (or the target still handles the message), the
// same message again (same type and text) is neither shown nor recorded a second time. So a
// failure that repeats every minute while nobody answers (a timed lookup against a service
// that is down) leaves one box, not a pile of them.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "common/messages.h"

namespace kelmora {

struct ShownMessage {
    MessageType type;
    QString text;
    bool operator==(const ShownMessage&) const = default;
};

class TMessageBox : public QObject, public MessageSink {
    Q_OBJECT
public:
    // `owner` is the window the box is shown over.
    explicit TMessageBox(QWidget* owner, MessageSink* target = nullptr);

    void showMessage(MessageType type, const QString& text) override;
    // `details` go behind the box's "Show Details..." button (in non-interactive mode they
    // follow the text in brackets).
    void showDetailedMessage(MessageType type, const QString& text, const QString& details) override;

    const QList<ShownMessage>& shown() const { return shown_; }
    // Messages whose box is open now, the first opened first.
    const QList<ShownMessage>& open() const { return open_; }
    void setTarget(MessageSink* target) { target_ = target; }

    static QString TypeName(MessageType type);
    // The window a box shown now belongs to (see showMessage).
    static QWidget* BoxParent(QWidget* owner);

private:
    QPointer<QWidget> owner_;
    MessageSink* target_;
    QList<ShownMessage> shown_;
    QList<ShownMessage> open_;
};

}  // namespace kelmora
