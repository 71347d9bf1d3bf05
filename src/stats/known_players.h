#pragma once
// Which player a nickname named when it was last looked up at a service. A nickname lookup
// asks for that player's statistics while the nickname search runs, and shows them only when
// the search names the same player.
#include <QString>

namespace kelmora {

class KnownPlayers {
public:
    virtual ~KnownPlayers() = default;
    // The PID of the player last kept under exactly `nickname` (letter case counts) at the
    // statistics service `service`; empty when there is none.
    virtual QString knownPid(const QString& nickname, const QString& service) const = 0;
};

}  // namespace kelmora
