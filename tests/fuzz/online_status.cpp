// The two monitor page readers: the Game-Monitor search page and the BF2Monitor status line.
#include "community/online_status.h"
#include "fuzz_support.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first line names the friend; the rest is the page.
    const QString input = QString::fromUtf8(fuzz::bytes(data, size));
    const qsizetype split = input.indexOf(u'\n');
    const QString nick = split < 0 ? QStringLiteral("Havoc_Ranger") : input.left(split);
    const QString page = split < 0 ? input : input.mid(split + 1);

    const MonitorReading game = ReadGameMonitorPage(page, nick);
    FUZZ_CHECK(game.state != OnlineState::Unknown);
    if (game.state == OnlineState::Offline) {
        FUZZ_CHECK(game.serverip == u"N/A" && game.servername == u"N/A" && game.map == u"N/A");
    }
    for (const QString& line : {input, page}) {
        if (const auto reading = ReadBf2MonitorLine(line)) {
            if (reading->state != OnlineState::Online) FUZZ_CHECK(reading->serverip == u"N/A" || reading->state == OnlineState::Offline);
            LastSeenText(reading->lastseen);
        }
    }
    const QString seen = LastSeenText(nick);
    if (!nick.isEmpty() && seen != nick) FUZZ_CHECK(seen.endsWith(u" h"));
    GameMonitorServerUrl(QStringLiteral("http://gm.test"), game.serverip, game.serverport);
    return 0;
}
