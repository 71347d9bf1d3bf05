/*
 * Opens web addresses through a replaceable function, or through the desktop when none is set, and
 * turns a failure into a message. The text overload only deals with a blank address and passes the
 * rest to the QUrl overload, so both report a failed start alike.
 */
#include "common/ui/web_address.h"

#include <QDesktopServices>

#include "common/messages.h"

namespace kelmora {

namespace {

std::function<bool(const QUrl&)>& Opener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

}  // namespace

QString NoBrowserMessage(const QUrl& url) {
    return QStringLiteral("No web browser could be started. Open this address in a browser yourself:\n%1")
        .arg(url.toString());
}

bool OpenWebAddress(const QUrl& url, MessageSink& messages) {
    // An empty function counts as none set.
    const auto& opener = Opener();
    if (opener ? opener(url) : QDesktopServices::openUrl(url)) return true;
    messages.showMessage(MessageType::Error, NoBrowserMessage(url));
    return false;
}

bool OpenWebAddress(const QString& url, MessageSink& messages, const QString& whenMissing) {
    // An address of spaces only counts as missing too.
    if (url.trimmed().isEmpty()) {
        messages.showMessage(MessageType::Information, whenMissing);
        return false;
    }
    return OpenWebAddress(QUrl(url), messages);
}

void SetWebAddressOpener(std::function<bool(const QUrl&)> opener) { Opener() = std::move(opener); }

}  // namespace kelmora
