/*
 * Turns a failed transfer into one line for the user. AddressOfUrl() shortens a web address to
 * host and port, the form DescribeConnectionFailure() expects for the sentence it picks by the
 * kind of failure.
 */
#include "service/connection_error.h"

#include <QUrl>

namespace kelmora {

QString AddressOfUrl(const QString& url) {
    const QUrl parsed(url);
    // Text without a scheme, such as "stats/page", parses as a bare path with no host and comes
    // back unchanged.
    if (parsed.host().isEmpty()) return url;
    // A port in the URL wins; otherwise https on host "stats" gives "stats:443", and every other
    // scheme gets 80.
    const int defaultPort = parsed.scheme() == QLatin1String("https") ? 443 : 80;
    return QStringLiteral("%1:%2").arg(parsed.host()).arg(parsed.port(defaultPort));
}

QString DescribeConnectionFailure(ConnectionFailure failure, const QString& address) {
    QString host = address;
    // Only the host-not-found sentence uses `host`, as the port plays no part in a name lookup:
    // "stats:8080" becomes "stats". A bracketed IPv6 address stays whole, because its colons do
    // not all mark a port.
    if (const qsizetype colon = host.lastIndexOf(u':'); colon > 0 && !host.startsWith(u'[')) host.truncate(colon);
    QString plain;
    // Each kind needs its own case: without one `plain` stays empty and the line ends after the
    // prefix.
    switch (failure) {
    case ConnectionFailure::Refused:
        plain = QStringLiteral("%1 refused the connection. Check that the address and port are right and that "
                               "the service is running.")
                    .arg(address);
        break;
    case ConnectionFailure::HostNotFound:
        plain = QStringLiteral("the host %1 was not found. Check the spelling of the address and that this "
                               "computer is connected to the internet.")
                    .arg(host);
        break;
    case ConnectionFailure::TimedOut:
        plain = QStringLiteral("%1 did not answer in time. Check the network connection and the proxy "
                               "settings, or raise the time-out in the options.")
                    .arg(address);
        break;
    case ConnectionFailure::Tls:
        plain = QStringLiteral("the secure connection to %1 failed. Check that the address starts with http:// "
                               "or https:// as the service expects and that the computer's date is right.")
                    .arg(address);
        break;
    case ConnectionFailure::TooLarge:
        plain = QStringLiteral("the answer of %1 is far larger than a statistics answer. Check that the address "
                               "points to a statistics service.")
                    .arg(address);
        break;
    case ConnectionFailure::Broken:
        plain = QStringLiteral("the connection to %1 ended without a complete answer. Check that the address "
                               "points to a web service and try again.")
                    .arg(address);
        break;
    case ConnectionFailure::Other:
        plain = QStringLiteral("no answer from %1. Check the address and the network connection.").arg(address);
        break;
    }
    return QStringLiteral("Connection error: ") + plain;
}

}  // namespace kelmora
