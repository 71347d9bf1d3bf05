#include "community/ui/playersearch_window.h"

#include "stats/session.h"

namespace kelmora {

TPlayersearch::TPlayersearch(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Playersearch"));
    setWindowTitle(QStringLiteral("Playersearch"));
    resize(480, 360);
}

}  // namespace kelmora
