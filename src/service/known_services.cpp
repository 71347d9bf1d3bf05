/*
 * Looks up the built-in service table by name, by address or by index, and checks whether a base
 * address can carry requests.
 */
#include "service/known_services.h"

#include <QUrl>

namespace kelmora {

namespace {

QString normalised(QString url) {
    url = url.trimmed();
    while (url.endsWith(u'/')) url.chop(1);
    return url.toLower();
}

}  // namespace

const KnownService* FindKnownService(const QString& name) {
    for (const KnownService& s : kKnownServices) {
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(s.label), Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

QStringList KnownServiceNames() {
    QStringList names;
    for (const KnownService& s : kKnownServices) names.append(QString::fromLatin1(s.name));
    return names;
}

// Both addresses are compared trimmed, without trailing slashes and in lower case, path included,
// so a blank or a lone "/" counts as empty and gives 0.
int KnownServiceIndex(const QString& statsBaseUrl) {
    const QString url = normalised(statsBaseUrl);
    if (url.isEmpty()) return 0;
    for (int i = 0; i < kKnownServiceCount; ++i)
        if (url == normalised(QString::fromLatin1(kKnownServices[i].url))) return i;
    return -1;
}

// Index 0 gives an empty text rather than its address, which KnownServiceIndex reads back as 0; -1
// and indexes past the table give the same empty text.
QString StatsBaseUrlFor(int index) {
    if (index <= 0 || index >= kKnownServiceCount) return QString();
    return QString::fromLatin1(kKnownServices[index].url);
}

bool IsServiceAddress(const QString& url) {
    // StrictMode refuses a malformed address where Qt's default mode would try to repair it.
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty()) return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    // Requests append their own path and query to the base address.
    return !parsed.hasQuery() && !parsed.hasFragment() && parsed.userInfo().isEmpty();
}

}  // namespace kelmora
