#include "dialogs/ui/paypal_window.h"

#include "stats/session.h"

namespace kelmora {

TPaypal::TPaypal(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Paypal"));
    setWindowTitle(QStringLiteral("Support Kelmora, Soldier!"));
    resize(500, 200);
}

}  // namespace kelmora
