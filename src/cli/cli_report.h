#pragma once
// What kelmora-cli prints after a lookup: the same texts the windows show, read from the
// session's view model, as aligned text or as one JSON document (keys in docs/cli.md).
#include <QString>

namespace kelmora {
class Session;
}

namespace kelmora::cli {

QString RenderText(const Session& session);
QString RenderJson(const Session& session);

// Applies the chosen language file's variables (message texts, rank tables) to the session.
void LoadLanguageInto(Session& session);

}  // namespace kelmora::cli
