#pragma once
// The one way every part of Kelmora tells the user something: a text, a type and one OK button.
#include <QString>

namespace kelmora {

enum class MessageType { Error, Information };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows the message and returns once it has been acknowledged.
    virtual void showMessage(MessageType type, const QString& text) = 0;
};

}  // namespace kelmora
