#include "dialogs/ui/options_window.h"

#include "stats/session.h"

namespace kelmora {

TOptions::TOptions(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(QStringLiteral("Options"));
    resize(560, 480);
}

}  // namespace kelmora
