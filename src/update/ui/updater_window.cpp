#include "update/ui/updater_window.h"

#include "common/conversion.h"
#include "common/helpers.h"
#include "stats/session.h"

namespace kelmora {

TUpdater::TUpdater(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("Updater"));
    setWindowTitle(QStringLiteral("Kelmora Updater"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(420, 240);
}

void TUpdater::ApplyUpdaterProxy() {
    const Settings& s = session_.settings;
    Proxy next;
    if (s.proxySupport) {
        next.host = s.proxyHost;
        next.port = StrictToInt(s.proxyPort);
        next.username = s.proxyUsername;
        next.password = Unscramble(s.proxyPassword);
        next.basicAuthentication = s.proxyAuthentication;
    }
    proxy_ = next;
}

void TUpdater::StartVersionCheck(bool automatic) {
    startupMode_ = automatic;
    ++versionChecks_;
}

}  // namespace kelmora
