#pragma once
// The HTTP proxy that requests use, from the settings. Stored proxy settings that cannot be
// used (an empty host, a port that is no port number, a password that cannot be unscrambled)
// leave the proxy out, so requests still go out; the start says once what is wrong.
#include <QString>

namespace kelmora {

struct LanguageTables;
struct RequestOptions;
struct Settings;
enum class RequestKind : int;

struct ProxyChoice {
    enum class Problem { None, HostEmpty, PortUnusable, PasswordUnusable };

    bool use = false;  // false: no proxy (switched off, or Problem says why not)
    QString host;
    int port = 0;
    // Sent to the proxy with basic authentication only when `authentication` is on.
    bool authentication = false;
    QString username;
    QString password;  // unscrambled
    Problem problem = Problem::None;
    QString storedPort;  // the port text as stored, for the message
};

// The proxy of `settings` when proxy support is on and its settings can be used.
ProxyChoice ProxyFromSettings(const Settings& settings);

// The options a request of `kind` for `url` starts from: the kind's user agent and answer
// limit, and the proxy and read time-out of `settings`.
RequestOptions RequestOptionsFor(const QString& url, RequestKind kind, const Settings& settings);

// Sends a request through the proxy of `settings` when it can be used (else without one);
// the credentials go to the proxy only when authentication is asked for.
void UseProxySettings(RequestOptions& options, const Settings& settings);

// What the user is told about a proxy that is switched on but cannot be used, naming the
// setting in Settings.ini; empty when there is nothing to tell.
QString ProxyProblemText(const ProxyChoice& proxy, const LanguageTables& language);

}  // namespace kelmora
