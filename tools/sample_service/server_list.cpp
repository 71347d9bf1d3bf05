/*
 * Builds one page of a JSON server list from the sample data. ServerListPage reads the page number
 * off the end of the path, has AllServers build the whole list anew and cuts the asked page out of
 * it. The page count and current page travel in the response headers, outside the JSON array.
 */
#include "server_list.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "sample_data.h"

namespace kelmora::sample {

namespace {

constexpr int kServersPerPage = 2;
constexpr int kNameLength = 10;

bool OnServerNow(const SamplePlayer& p) { return p.presence.server >= 0 && p.presence.lastSeenSeconds < 900; }

QJsonObject ServerObject(const char* name, const char* ip, int port, const char* map, const QJsonArray& players) {
    return QJsonObject{{"name", QString::fromUtf8(name)},
                       {"ip", QString::fromLatin1(ip)},
                       {"gamePort", port},
                       {"queryPort", 29900},
                       {"mapName", QString::fromUtf8(map)},
                       {"numPlayers", players.size()},
                       {"maxPlayers", 64},
                       {"players", players}};
}

QJsonArray AllServers() {
    QJsonArray servers;
    const auto& list = GameServers();
    for (size_t i = 0; i < list.size(); ++i) {
        QJsonArray players;
        for (const SamplePlayer& p : SamplePlayers()) {
            if (!OnServerNow(p) || p.presence.server != static_cast<int>(i)) continue;
            // The cut is made on the decoded QString, so a multi-byte UTF-8 letter is not split.
            players.append(QJsonObject{{"pid", p.pid}, {"name", QString::fromUtf8(p.nick).left(kNameLength)},
                                       {"score", p.scor % 97}});
        }
        servers.append(ServerObject(list[i].name, list[i].ip, list[i].port, list[i].map, players));
    }
    servers.append(ServerObject("Kelmora Empty Night Server", "127.0.0.1", 16570, "Dalian Plant", QJsonArray()));
    return servers;
}

}  // namespace

SampleAnswer ServerListPage(const ParsedTarget& target) {
    // The path must begin with kServerListPath; substr throws on a shorter one, outside the try
    // below.
    const std::string pageText = target.path.substr(std::string(kServerListPath).size());
    int page = 0;
    try {
        page = std::stoi(pageText);
    } catch (...) {
        return SampleAnswer{400, "application/json", "{\"error\":\"bad page\"}", {}};
    }
    const QJsonArray all = AllServers();
    // Rounds up so that a partly filled last page counts: 5 servers give (5 + 1) / 2 = 3 pages.
    const int pages = (static_cast<int>(all.size()) + kServersPerPage - 1) / kServersPerPage;
    QJsonArray slice;
    // Page 2 takes indexes 2 and 3; page 0 or a negative page leaves the array empty.
    for (int i = (page - 1) * kServersPerPage; page >= 1 && i < page * kServersPerPage && i < all.size(); ++i)
        slice.append(all[i]);
    SampleAnswer answer{200, "application/json", QJsonDocument(slice).toJson(QJsonDocument::Compact).toStdString(),
                        {{"x-total-pages", std::to_string(pages)}, {"x-current-page", std::to_string(page)}}};
    return answer;
}

}  // namespace kelmora::sample
