/*
 * Turns a player record into the contents of the signature picture and settles its size, file
 * names and writing. BannerContentOf gathers texts, ids and awards, leaving the choice of awards
 * to MostValuableAwards. The parse functions return nothing for unusable setting texts, so the
 * caller picks the fallback. WriteBannerFiles takes the finished image bytes and derives the
 * second file's name from the first.
 */
#include "export/signature_banner.h"

#include <QRegularExpression>
#include <QUrl>

#include "common/language_tables.h"
#include "service/known_services.h"
#include "stats/award_state.h"
#include "stats/player_record.h"

namespace kelmora {

std::optional<BannerStyle> ParseBannerStyle(const QString& text) {
    if (text.compare(QLatin1String("signature"), Qt::CaseInsensitive) == 0) return BannerStyle::Signature;
    if (text.compare(QLatin1String("banner"), Qt::CaseInsensitive) == 0) return BannerStyle::Banner;
    return std::nullopt;
}

QSize BannerDefaultSize(BannerStyle style) {
    return style == BannerStyle::Banner ? kStripBannerSize : kSignatureBannerSize;
}

std::optional<QSize> ParseBannerSize(const QString& text) {
    // At most four digits a side, so toInt cannot overflow. The form alone is not enough: "468 x
    // 60" passes, while "200x60" matches here and then fails the minimum width of 300.
    static const QRegularExpression form(QStringLiteral("^\\s*([0-9]{1,4})\\s*[x\u00d7X]\\s*([0-9]{1,4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QSize size(m.captured(1).toInt(), m.captured(2).toInt());
    if (size.width() < kBannerMinSize.width() || size.height() < kBannerMinSize.height() ||
        size.width() > kBannerMaxSize.width() || size.height() > kBannerMaxSize.height())
        return std::nullopt;
    return size;
}

std::vector<BannerAward> MostValuableAwards(const AwardState& held, int count) {
    std::vector<BannerAward> chosen;
    // Tested before each step of all three loops. With a count of 3, two medals and four ribbons
    // held, the result is both medals and the first ribbon, and the badges are not looked at.
    const auto full = [&] { return static_cast<int>(chosen.size()) >= count; };
    for (int m = 0; m < awards::kMedalCount && !full(); ++m)
        if (held.medalShown[size_t(m)]) chosen.push_back({awards::AwardKind::Medal, m, 0});
    for (int r = 0; r < awards::kRibbonCount && !full(); ++r)
        if (held.ribbonShown[size_t(r)]) chosen.push_back({awards::AwardKind::Ribbon, r, 0});
    for (int b = 0; b < awards::kBadgeCount && !full(); ++b) {
        const int level = held.CurrentLevel(b);
        // A badge whose level is outside 1 to 3 takes up no place, so a later badge can still fill
        // it.
        if (level >= 1 && level <= 3) chosen.push_back({awards::AwardKind::Badge, b, level});
    }
    return chosen;
}

QString BannerServiceName(const QString& statsUrl) {
    const int known = KnownServiceIndex(statsUrl);
    if (known >= 0) return QString::fromLatin1(kKnownServices[known].label);
    // QUrl finds no host in an address written without a scheme; such a text is shown as it
    // stands.
    const QString host = QUrl(statsUrl).host();
    return host.isEmpty() ? statsUrl : host;
}

namespace {

// A favourite id as received: a plain number, or -1.
int FavouriteId(const QString& code) {
    bool ok = false;
    const int id = code.trimmed().toInt(&ok);
    // toInt returns 0 for text that is no number, so without the check of ok an empty code would
    // pass as id 0.
    return ok && id >= 0 ? id : -1;
}

}  // namespace

BannerContent BannerContentOf(const PlayerRecord& record, const LanguageTables& language, const QString& service,
                              const QDateTime& lookedUp) {
    BannerContent c;
    c.nickname = record.identity.nick;
    c.rankTitle = record.rank.title;
    c.rankIndex = record.rank.index;
    // The order has to match BannerFigureIndex, which gives the figures' places in the vector.
    // Pointers into the record avoid a copy of the values until the loop below.
    const std::pair<Txt, const QString*> figures[] = {
        {Txt::BannerScore, &record.scores.globalScore},
        {Txt::BannerKillDeath, &record.combat.killDeathRatio},
        {Txt::BannerScorePerMinute, &record.combat.scorePerMinute},
        {Txt::BannerAccuracy, &record.combat.accuracy},
        {Txt::BannerTime, &record.times.timeTotal},
        {Txt::BannerWinsLosses, &record.teamwork.winsLosses},
    };
    for (const auto& [label, value] : figures) c.figures.push_back({language.text(label), *value});
    // The record's favourite codes: weapon, vehicle, kit, map.
    c.weaponId = FavouriteId(record.favouriteCodes[0]);
    c.kitId = FavouriteId(record.favouriteCodes[2]);
    c.awards = MostValuableAwards(record.awards);
    // An invalid time leaves the date in the footer empty.
    const QString date = lookedUp.isValid() ? lookedUp.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                                            : QString();
    c.footer = language.text(Txt::BannerFooter).arg(service, date);
    return c;
}

QString BannerFileName(const QString& fileName) {
    // Only the last dot counts, and a dot in first place starts no extension: "a.b.html" gives
    // "a.b.png", ".stats" gives ".stats.png".
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    return (base.isEmpty() ? QStringLiteral("kelmora") : base) + QStringLiteral(".png");
}

QString DoubleDensityName(const QString& bannerName) {
    const qsizetype dot = bannerName.lastIndexOf(u'.');
    if (dot <= 0) return bannerName + QStringLiteral("@2x");
    return bannerName.left(dot) + QStringLiteral("@2x") + bannerName.mid(dot);
}

QString BannerExportName(bool dateAsFileName, const QString& fileName, const QString& nickname,
                         const QDateTime& local) {
    return dateAsFileName ? DatedExportName(nickname, local, QStringLiteral(".png")) : BannerFileName(fileName);
}

ExportOutcome WriteBannerFiles(const QString& folder, const QString& name, const BannerFiles& files) {
    // Both images are checked before the first write, so a painting that failed for either one
    // puts no file in the folder.
    if (files.normal.isEmpty() || files.doubled.isEmpty())
        return ExportOutcome::Failed(QStringLiteral("The signature image could not be painted."));
    const ExportOutcome normal = WriteExportFile(folder, name, files.normal);
    if (!normal.ok()) return normal;
    const ExportOutcome doubled = WriteExportFile(folder, DoubleDensityName(name), files.doubled);
    if (!doubled.ok()) return doubled;
    return normal;
}

}  // namespace kelmora
