#include "community/ui/serverinfo_window.h"

#include "stats/session.h"

namespace kelmora {

TServerinfo::TServerinfo(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Serverinfo"));
    setWindowTitle(QStringLiteral("Server information"));
    resize(520, 420);
}

}  // namespace kelmora
