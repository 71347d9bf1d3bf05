#include "community/ui/login_window.h"

#include "stats/session.h"

namespace kelmora {

TLogin::TLogin(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Login"));
    setWindowTitle(QStringLiteral("Login"));
    resize(360, 220);
}

}  // namespace kelmora
