#pragma once
// Opening a web address in the desktop's browser. Where no browser can be started, a message
// says so and shows the address, so the user can still copy it into one.
#include <QString>
#include <QUrl>
#include <functional>

namespace kelmora {

class MessageSink;

// The text shown when no browser could open `url`.
QString NoBrowserMessage(const QUrl& url);

// Hands `url` to the desktop; false (after the message) when nothing could open it.
bool OpenWebAddress(const QUrl& url, MessageSink& messages);

// The same for an address that may not be configured: without one, `whenMissing` is shown
// (what is missing and where to set it) and nothing is opened.
bool OpenWebAddress(const QString& url, MessageSink& messages, const QString& whenMissing);

// Replaces the desktop's opener (tests); an empty function restores it.
void SetWebAddressOpener(std::function<bool(const QUrl&)> opener);

}  // namespace kelmora
