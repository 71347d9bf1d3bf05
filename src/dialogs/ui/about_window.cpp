#include "dialogs/ui/about_window.h"

#include "stats/session.h"

namespace kelmora {

TAbout::TAbout(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About"));
    resize(400, 360);
}

}  // namespace kelmora
