/*
 * Checks a server address and port, and builds the key and value arguments that make the game join
 * that server. arguments() is the one place where the join's keys are listed; text() joins them
 * with blanks and argumentsAfter() leaves out display keys the user gave. None of these three
 * checks the values, so problem() has to be asked first. WithoutJoinKeys() works on the user's
 * side and drops what the join and the login supply themselves.
 */
#include "community/join_parameters.h"

#include <algorithm>
#include <iterator>

#include "common/helpers.h"

namespace kelmora {

namespace {

bool IsIpv4(const QString& address) {
    const QStringList parts = address.split(u'.');
    if (parts.size() != 4) return false;
    for (const QString& part : parts) {
        // The length test has to come before toInt(), which gives 0 for a number too big to
        // convert and would let it pass as a valid part.
        if (!IsDigits(part) || part.size() > 3 || part.toInt() > 255) return false;
    }
    return true;
}

bool IsHostLabel(const QString& label) {
    if (label.isEmpty() || label.size() > 63) return false;
    if (label.startsWith(u'-') || label.endsWith(u'-')) return false;
    // The ranges are spelled out because QChar's own letter test would also accept letters of
    // other alphabets.
    for (QChar c : label) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        c == u'-';
        if (!ok) return false;
    }
    return true;
}

bool IsKey(const QString& argument, const char* const* keys, int count) {
    for (int i = 0; i < count; ++i)
        if (argument.compare(QLatin1String(keys[i]), Qt::CaseInsensitive) == 0) return true;
    return false;
}

constexpr const char* kJoinKeys[] = {"+joinServer", "+port", "+playerName", "+playerPassword"};

}  // namespace

// Example: "+port 1234 +menu 1" leaves "+menu 1", and "+port +menu 1" leaves the same, since
// "+menu" is no value.
QStringList WithoutJoinKeys(const QStringList& user) {
    QStringList kept;
    for (qsizetype i = 0; i < user.size(); ++i) {
        if (!IsKey(user[i], kJoinKeys, std::size(kJoinKeys))) {
            kept.append(user[i]);
            continue;
        }
        // The key's value goes with it; a key written without one leaves the next key alone.
        if (i + 1 < user.size() && !user[i + 1].startsWith(u'+')) ++i;
    }
    return kept;
}

bool IsPlainServerAddress(const QString& address) {
    if (address.isEmpty() || address.size() > 253) return false;
    if (IsIpv4(address)) return true;
    const QStringList labels = address.split(u'.');
    // All-numeric dotted text that is no valid IPv4 address (999.1.1.1) is refused too.
    bool allDigits = true;
    for (const QString& label : labels) {
        if (!IsHostLabel(label)) return false;
        // One label with a non-digit is enough for a host name: "4.example" passes, "1.2.3" does
        // not.
        allDigits = allDigits && IsDigits(label);
    }
    return !allDigits;
}

bool IsServerPort(const QString& port) { return ParsePort(port) > 0; }

QString JoinParameters::text() const { return arguments().join(u' '); }

QStringList JoinParameters::arguments() const {
    return {QStringLiteral("+menu"),       QStringLiteral("1"), QStringLiteral("+fullscreen"), QStringLiteral("1"),
            QStringLiteral("+joinServer"), serverIp,            QStringLiteral("+port"),       serverPort};
}

// Example: a user list holding "+MENU" gives "+fullscreen 1 +joinServer ADDRESS +port PORT". Only
// the display keys are compared, so the address and port are in the result whatever the user
// wrote.
QStringList JoinParameters::argumentsAfter(const QStringList& user) const {
    const QStringList all = arguments();
    QStringList out;
    // The join's arguments come in key and value pairs.
    for (qsizetype i = 0; i + 1 < all.size(); i += 2) {
        const char* const display[] = {"+menu", "+fullscreen"};
        const bool givenByUser =
            IsKey(all[i], display, std::size(display)) &&
            std::any_of(user.begin(), user.end(),
                        [&](const QString& a) { return a.compare(all[i], Qt::CaseInsensitive) == 0; });
        if (!givenByUser) out << all[i] << all[i + 1];
    }
    return out;
}

// The first failure wins: with a bad address and a bad port only the address is reported.
QString JoinParameters::problem() const {
    if (!set) return QStringLiteral("No server was chosen to join.");
    if (!IsPlainServerAddress(serverIp))
        return QStringLiteral("The server address \"%1\" is not a plain IPv4 address or host name; "
                              "the game was not started.")
            .arg(serverIp);
    if (!IsServerPort(serverPort))
        return QStringLiteral("The server port \"%1\" is not a number from 1 to 65535; the game was not started.")
            .arg(serverPort);
    return QString();
}

}  // namespace kelmora
