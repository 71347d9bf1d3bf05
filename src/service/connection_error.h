#pragma once
// Connection failures in words a user can act on: what happened, with the address it happened
// at and what to check. The transfer library's own text is kept apart, as the details of the
// message (behind "Show Details..."), for a bug report.
#include <QString>

namespace kelmora {

enum class ConnectionFailure {
    Refused,       // nothing listens at the address
    HostNotFound,  // the host name does not resolve
    TimedOut,      // no answer, or the answer stopped, for longer than the time-out
    Tls,           // the secure connection could not be set up
    TooLarge,      // the answer is larger than any answer of the service can be
    Broken,        // the connection ended early or the answer was no HTTP
    Other,
};

// "host:port" of a web address (the scheme's port when the address names none); the address
// itself when it has no host.
QString AddressOfUrl(const QString& url);

// One line: "Connection error: " + the plain description with `address` + what to check.
QString DescribeConnectionFailure(ConnectionFailure failure, const QString& address);

}  // namespace kelmora
