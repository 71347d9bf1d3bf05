#pragma once
// The one way every part of Kelmora tells the user something: a text, a type and one OK button.
#include <QString>
#include <QStringList>

namespace kelmora {

enum class MessageType { Error, Information };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the message and returns once it has been acknowledged.
    virtual void showMessage(MessageType type, const QString& text) = 0;
    // The same with technical details (what a library or a server said), which a window keeps
    // behind "Show Details..."; a sink without such a place shows only the text.
    virtual void showDetailedMessage(MessageType type, const QString& text, const QString& details) {
        (void)details;
        showMessage(type, text);
    }
};

// For work without a window (kelmora-cli, a comparison's own lookups): the messages are kept
// for the caller to report instead of being shown.
class CollectingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        (type == MessageType::Error ? errors : information).append(text);
    }
    QStringList errors;
    QStringList information;
};

}  // namespace kelmora
