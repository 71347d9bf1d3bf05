#include "dialogs/ui/changelog_window.h"

#include "common/ui/modal_window.h"
#include "stats/session.h"

namespace kelmora {

TChangelog::TChangelog(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Changelog"));
    setWindowTitle(QStringLiteral("Changelog"));
    resize(520, 480);
}

void TChangelog::ShowModal() {
    ++modalShows_;
    ShowModalWindow(this);
}

}  // namespace kelmora
