/*
 * Decides whether the stored proxy settings can be used and puts the outcome into a request's
 * options. ProxyFromSettings makes the decision, and UseProxySettings copies it into the options
 * only when `use` is set, so a rejected proxy leaves their proxy fields as they were.
 * RequestOptionsFor adds what depends on the request's kind, while ProxyProblemText turns the
 * recorded problem into a message.
 */
#include "service/proxy_choice.h"

#include "service/request.h"
#include "service/request_task.h"

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/language_tables.h"
#include "common/settings.h"

namespace kelmora {

ProxyChoice ProxyFromSettings(const Settings& s) {
    ProxyChoice p;
    if (!s.proxySupport) return p;
    p.storedPort = s.proxyPort;
    p.host = s.proxyHost.trimmed();
    p.port = ParsePort(s.proxyPort.trimmed());
    // The checks stop at the first problem, so an empty host together with a bad port is reported
    // as HostEmpty, and the password is unscrambled only once both have passed.
    if (p.host.isEmpty()) {
        p.problem = ProxyChoice::Problem::HostEmpty;
    } else if (p.port <= 0) {
        p.problem = ProxyChoice::Problem::PortUnusable;
    } else {
        try {
            p.password = Unscramble(s.proxyPassword);
        } catch (const ConversionError&) {
            p.problem = ProxyChoice::Problem::PasswordUnusable;
        }
    }
    // Starting from a fresh value drops the host and port gathered above, so a rejected choice
    // carries just its problem and the port text.
    if (p.problem != ProxyChoice::Problem::None) return ProxyChoice{.problem = p.problem, .storedPort = p.storedPort};
    p.use = true;
    p.authentication = s.proxyAuthentication;
    p.username = s.proxyUsername;
    return p;
}

QString ProxyProblemText(const ProxyChoice& proxy, const LanguageTables& language) {
    switch (proxy.problem) {
        case ProxyChoice::Problem::None: return QString();
        case ProxyChoice::Problem::HostEmpty: return language.text(Txt::ProxyHostUnusable);
        case ProxyChoice::Problem::PortUnusable: return language.text(Txt::ProxyPortUnusable).arg(proxy.storedPort);
        case ProxyChoice::Problem::PasswordUnusable: return language.text(Txt::ProxyPasswordUnusable);
    }
    return QString();
}

RequestOptions RequestOptionsFor(const QString& url, RequestKind kind, const Settings& settings) {
    RequestOptions options;
    options.url = url;
    options.userAgent = UserAgentFor(kind);
    UseProxySettings(options, settings);
    options.readTimeOutMs = settings.httpTimeOut;
    options.maxAnswerBytes = MaxAnswerBytes(kind);
    return options;
}

void UseProxySettings(RequestOptions& options, const Settings& settings) {
    const ProxyChoice proxy = ProxyFromSettings(settings);
    if (!proxy.use) return;
    options.proxyHost = proxy.host;
    options.proxyPort = proxy.port;
    options.proxyBasicAuth = proxy.authentication;
    if (proxy.authentication) {
        options.proxyUser = proxy.username;
        options.proxyPassword = proxy.password;
    }
}

}  // namespace kelmora
