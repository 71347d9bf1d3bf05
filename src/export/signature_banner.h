#pragma once
// The signature picture: the player of the last completed lookup as a small PNG for forum
// signatures. This part decides what the picture shows (texts, figures, favourites, the three
// most valuable awards), its style and size, and where its files go; the picture code
// (art/banner_picture.h) paints it.
#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

#include "export/export_file.h"
#include "stats/award_catalogue.h"

namespace kelmora {

struct AwardState;
struct LanguageTables;
struct PlayerRecord;
struct ServiceAddresses;

enum class BannerStyle {
    Signature,  // 500 × 130: every figure, favourites and awards
    Banner,     // 468 × 60: fewer figures, one strip
};

inline constexpr QSize kSignatureBannerSize{500, 130};
inline constexpr QSize kStripBannerSize{468, 60};
inline constexpr QSize kBannerMinSize{300, 50};
inline constexpr QSize kBannerMaxSize{1000, 300};
// The high-density file holds this many pixels per pixel of the normal one.
inline constexpr int kBannerDensity = 2;

// "signature" or "banner" (letter case ignored); nothing for any other text.
std::optional<BannerStyle> ParseBannerStyle(const QString& text);
QSize BannerDefaultSize(BannerStyle style);
// "WxH" (or "W×H") within kBannerMinSize … kBannerMaxSize; nothing otherwise.
std::optional<QSize> ParseBannerSize(const QString& text);

// One figure: its label from the language file and the value as the overview shows it.
struct BannerFigure {
    QString label;
    QString value;
};

// An award on the picture: a medal, ribbon or badge (with the level held, 1..3).
struct BannerAward {
    awards::AwardKind kind = awards::AwardKind::Medal;
    int index = 0;
    int level = 0;
    bool operator==(const BannerAward&) const = default;
};

// Everything the picture shows, as texts and ids.
struct BannerContent {
    QString nickname;
    QString rankTitle;
    int rankIndex = -1;  // -1: no rank known (the unknown insignia)
    // Global score, K/D, score per minute, accuracy, time played, wins/losses: in this order.
    std::vector<BannerFigure> figures;
    int kitId = -1;     // -1: no favourite kit
    int weaponId = -1;  // -1: no favourite weapon
    std::vector<BannerAward> awards;  // at most three, most valuable first
    QString footer;                   // the service's name and the lookup's date
};

// The figures' places in BannerContent::figures.
enum BannerFigureIndex { kBannerScore, kBannerKillDeath, kBannerScorePerMinute, kBannerAccuracy, kBannerTime,
                         kBannerWinsLosses, kBannerFigureCount };

// Up to `count` awards held, most valuable first: medals before ribbons before badges, each
// kind in the catalogue's order (badges at the level held).
std::vector<BannerAward> MostValuableAwards(const AwardState& held, int count = 3);

// The name of the statistics service at `statsUrl`: a known service's label, otherwise the
// address's host.
QString BannerServiceName(const QString& statsUrl);

// What the picture of `record` shows; `lookedUp` is the time of the lookup (local time is
// shown, to the minute).
BannerContent BannerContentOf(const PlayerRecord& record, const LanguageTables& language, const QString& service,
                              const QDateTime& lookedUp);

// The picture's two files: the normal one and the one at twice the pixels.
struct BannerFiles {
    QByteArray normal;
    QByteArray doubled;
};

// The picture's file name for the export name `fileName` (the "Filename" setting): its base
// name with ".png" ("kelmora.html" -> "kelmora.png"; "stats" -> "stats.png").
QString BannerFileName(const QString& fileName);
// The high-density file beside it: "kelmora.png" -> "kelmora@2x.png".
QString DoubleDensityName(const QString& bannerName);

// The name the picture is exported under: with "Dateasfilename" the dated name of `nickname`
// at `local` with ".png", otherwise BannerFileName of the "Filename" setting.
QString BannerExportName(bool dateAsFileName, const QString& fileName, const QString& nickname,
                         const QDateTime& local);

// Writes both files into `folder` (each replaced only once complete). The outcome names the
// normal file; on failure nothing more is written.
ExportOutcome WriteBannerFiles(const QString& folder, const QString& name, const BannerFiles& files);

}  // namespace kelmora
