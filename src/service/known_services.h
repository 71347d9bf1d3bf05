#pragma once
// The statistics services the program knows by name. Players of the game today play on one of
// several community revivals, each with its own statistics service, and a player's statistics
// exist only on the service he plays on. The options dialog offers these in its drop-down and
// kelmora-cli takes their names (--service NAME).
#include <QString>
#include <QStringList>
#include <iterator>

namespace kelmora {

struct KnownService {
    const char* name;   // for the command line: lower case, no blanks
    const char* label;  // as the drop-down shows it
    const char* url;    // base address, no trailing slash
};

// The first one is the built-in default (an empty "Services"/"StatsBaseUrl").
inline constexpr KnownService kKnownServices[] = {
    {"bf2hub", "BF2Hub", "http://bf2web.bf2hub.com"},
    {"playbf2", "PlayBF2", "http://bf2web.playbf2.ru"},
};
inline constexpr int kKnownServiceCount = static_cast<int>(std::size(kKnownServices));

// The service of that name or label (letter case ignored), or nullptr.
const KnownService* FindKnownService(const QString& name);
// The names, for messages ("bf2hub, playbf2").
QStringList KnownServiceNames();

// Which known service a "Services"/"StatsBaseUrl" value stands for: empty is the default (0),
// an address equal to a known one (trailing slashes and letter case of the host ignored) that
// service; anything else -1, a custom address.
int KnownServiceIndex(const QString& statsBaseUrl);
// The value to store for known service `index` (empty for the default).
QString StatsBaseUrlFor(int index);

// A base address a request may go to: http or https, a host, and nothing after the path.
bool IsServiceAddress(const QString& url);

}  // namespace kelmora
