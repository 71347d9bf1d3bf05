#pragma once
// What `kelmora-cli awards` prints: every award with the held level or count and date, the
// progress of each requirement, and the ten awards not yet held nearest to completion.
#include <QString>

namespace kelmora {
class Session;
}

namespace kelmora::cli {

// Reads data/*.csv of the program folder into the session. A missing folder or file leaves
// its requirements empty; nothing is created and nothing is shown.
void LoadRequirementsInto(Session& session);

QString RenderAwardsText(const Session& session);
QString RenderAwardsJson(const Session& session);

}  // namespace kelmora::cli
