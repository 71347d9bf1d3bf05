// The live server list page reader (JSON) and the search for a friend in its result.
#include "community/server_list.h"
#include "fuzz_support.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto servers = ParseServerListPage(fuzz::bytes(data, size));
    if (!servers) return 0;
    FindOnServerList(*servers, QString(), QStringLiteral("Havoc_Ranger"));
    FindOnServerList(*servers, QStringLiteral("45012873"), QString());
    // Every listed player is found again, by PID or (without one) by name; a player with
    // neither cannot be asked for.
    for (const ListedServer& server : *servers) {
        for (const ListedPlayer& player : server.players) {
            if (player.pid.isEmpty() && player.name.isEmpty()) continue;
            const MonitorReading reading =
                player.pid.isEmpty() ? FindOnServerList(*servers, QString(), player.name)
                                     : FindOnServerList(*servers, player.pid, player.name);
            FUZZ_CHECK(reading.state == OnlineState::Online);
        }
    }
    return 0;
}
