/*
 * Looks up a nickname on the listed services other than the one just asked, and shows a line
 * naming those that have it. start() clears the old line and search before it decides whether to
 * search at all, so a lookup that leads to no search still removes the previous result.
 */
#include "community/also_on.h"

#include "common/language_tables.h"
#include "common/settings.h"
#include "common/view_model.h"
#include "service/request.h"

namespace kelmora {

AlsoOnSearch::AlsoOnSearch(ServiceSearchViewParts parts, QObject* parent) : QObject(parent), s_(parts), search_(parts.settings) {
    connect(&search_, &ServiceSearch::finished, this, &AlsoOnSearch::onFinished);
}

void AlsoOnSearch::clear() {
    search_.cancel();
    s_.view.setText(kAlsoOnLine, QString());
    s_.view.setVisible(kAlsoOnLine, false);
}

void AlsoOnSearch::start(const QString& nick, const QString& lookupService) {
    clear();
    const QList<StatsService> services = StatsServiceList(s_.settings);
    if (!enabled_ || StatsServiceIndexOf(services, lookupService) < 0) return;
    QList<StatsService> others;
    for (const StatsService& s : services)
        if (!SameServiceAddress(s.url, lookupService)) others.append(s);
    if (others.isEmpty() || nick.trimmed().isEmpty()) return;
    // Kept because onFinished compares the answers with this nickname once the search has ended.
    nick_ = nick;
    search_.start(nick, others);
}

void AlsoOnSearch::onFinished(const ServiceSearchResult& result) {
    const QStringList services = ServicesWithNickname(result.answers, nick_);
    if (!services.isEmpty()) {
        s_.view.setText(kAlsoOnLine, s_.language.text(Txt::AlsoOnServices).arg(services.join(QStringLiteral(", "))));
        s_.view.setVisible(kAlsoOnLine, true);
    }
    // Sent for an empty list too, so listeners learn that the search is over.
    Q_EMIT found(services);
}

}  // namespace kelmora
