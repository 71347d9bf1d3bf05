#include "stats/requirements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/language_tables.h"
#include "common/messages.h"
#include "stats/award_state.h"
#include "stats/main_state.h"

namespace kelmora {

namespace {

constexpr int kSecondsPerHour = 3600;

// Level 1..3 named by a "b" key; 0 for any other word.
int LevelOfWord(const QString& word) {
    if (word == QLatin1String("basic")) return 1;
    if (word == QLatin1String("veteran")) return 2;
    if (word == QLatin1String("expert")) return 3;
    return 0;
}

// The integer value of a column; a missing column reads as empty and fails like any other
// text that is no integer.
int ColumnValue(const TStats* table, const QString& column) {
    return StrictToInt(table ? table->value(column) : QString());
}

QString ColumnText(const TStats* table, const QString& column) {
    const QString text = table ? table->value(column) : QString();
    StrictToInt(text);  // the text is shown unchanged, but only when it is a number
    return text;
}

// Seconds played on the maps of the army named `army` (the last entry of that name).
int TheatreSeconds(const MainState& state, const QString& army) {
    for (auto it = state.theatreTimes.rbegin(); it != state.theatreTimes.rend(); ++it) {
        if (it->name == army) return StrictToInt(it->seconds);
    }
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(army));
}

// v / divisor × 100, the quotient formed in extended precision. A divisor of 0 measures
// only whether there is anything at all.
double Percent(qint64 v, qint64 divisor) {
    if (divisor == 0) return v > 0 ? 100.0 : 0.0;
    return static_cast<double>(static_cast<long double>(v) / static_cast<long double>(divisor) * 100.0L);
}

// Between 99 and 100 the gauge must not claim the requirement is met; otherwise the nearest
// integer, halves to the even neighbour.
int ToGauge(double x) {
    if (x > 99.0 && x < 100.0) return 99;
    const double r = std::nearbyint(x);
    if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

QString Hms(qint64 seconds) { return SecondsToHms(static_cast<std::uint32_t>(seconds)); }

}  // namespace

bool ReadRequirementText(const QString& text, std::span<RequirementRow> table) {
    QString joined = text;
    joined.remove(u'\r');
    joined.remove(u'\n');
    const QStringList fields = SplitText(joined, QStringLiteral(";"));
    if (fields.size() < static_cast<qsizetype>(table.size())) return false;
    for (RequirementRow& row : table) row = RequirementRow{};
    qsizetype f = 0;
    for (RequirementRow& row : table) {
        if (fields.size() - f < 3) break;
        row = {fields[f], fields[f + 1], fields[f + 2]};
        f += 3;
    }
    return true;
}

void LoadRequirements(const QString& programFolder, RequirementTables& tables, const LanguageTables& language,
                      MessageSink& messages) {
    const QString folder = QDir(programFolder).filePath(QStringLiteral("data"));
    if (!QFileInfo(folder).isDir()) {
        messages.showMessage(MessageType::Information,
                             QStringLiteral("No data directory found. Kelmora will create a 'data' folder and "
                                            "try to download the required files."));
        if (!QDir().mkpath(folder)) return;
    }
    // Without any file every award gauge would stay missing until an update site delivers
    // them; the shipped files serve until then. Files already there are never replaced.
    if (FolderHasNoFiles(folder)) RestoreShippedFiles(QStringLiteral("data"), programFolder);
    const RequirementFile files[] = {{"bareqs.csv", tables.badgeRequirements},
                                     {"rireqs.csv", tables.ribbonRequirements},
                                     {"mereqs.csv", tables.medalRequirements}};
    for (const RequirementFile& file : files) {
        QFile in(QDir(folder).filePath(QLatin1String(file.name)));
        if (!in.exists() || !in.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromLatin1(in.readAll());
        if (!ReadRequirementText(text, file.table)) {
            messages.showMessage(MessageType::Error,
                                 language.msg(Msg::RequirementFileTooShort) + QStringLiteral(" (") + QLatin1String(file.name) + u')');
        }
    }
}

int RequirementProgress(const RequirementSources& sources, const QString& code, const QString& key, int needed) {
    const MainState& state = sources.state;
    if (!state.LookupCompleted) return 0;
    const TStats* main = state.mainStats.get();
    const TStats* maps = state.mapStats.get();
    double x = 0;
    if (code == QLatin1String("p") || code == QLatin1String("k") || code == QLatin1String("w") ||
        code == QLatin1String("d")) {
        x = Percent(ColumnValue(main, key), needed);
    } else if (code == QLatin1String("t")) {
        x = Percent(ColumnValue(main, key), static_cast<qint64>(needed) * kSecondsPerHour);
    } else if (code == QLatin1String("mt")) {
        x = Percent(ColumnValue(maps, key), needed);
    } else if (code == QLatin1String("st")) {
        x = Percent(TheatreSeconds(state, key), static_cast<qint64>(needed) * kSecondsPerHour);
    } else if (code == QLatin1String("b")) {
        const int level = LevelOfWord(key);
        if (level == 0) return 0;
        // Nine ninths of 100 in extended precision, each sum kept as a double: nine held
        // badges reach 100 exactly (100.00000000000001), never 99.999...
        constexpr long double kNinth = 100.0L / 9.0L;
        for (int b : awards::kKitBadges) {
            if (sources.awards.CurrentLevel(b) >= level) x = static_cast<double>(x + kNinth);
        }
    } else if (code == QLatin1String("m")) {
        for (const QString& column : SplitText(key, QStringLiteral(","))) {
            if (ColumnValue(maps, column) < 1) return 0;
        }
        return 100;
    } else {
        return 0;
    }
    return ToGauge(x);
}

QString RequirementText(const RequirementSources& sources, const LanguageTables& language, const QString& code,
                        const QString& key, int needed) {
    const MainState& state = sources.state;
    if (!state.LookupCompleted) return QString();
    const QString n = QString::number(needed);
    const TStats* main = state.mainStats.get();
    const struct {
        const char* code;
        Msg unit;
    } counts[] = {{"p", Msg::Points}, {"k", Msg::Kills}, {"w", Msg::Wins}, {"d", Msg::Deployments}};
    for (const auto& c : counts) {
        if (code == QLatin1String(c.code))
            return ColumnText(main, key) + QStringLiteral(" / ") + n + u' ' + language.msg(c.unit);
    }
    if (code == QLatin1String("t")) return Hms(ColumnValue(main, key)) + QStringLiteral("h / ") + n + u'h';
    if (code == QLatin1String("mt"))
        return Hms(ColumnValue(state.mapStats.get(), key)) + QStringLiteral("h / ") + n + u's';
    if (code == QLatin1String("st")) return Hms(TheatreSeconds(state, key)) + QStringLiteral("h / ") + n + u'h';
    if (code != QLatin1String("b")) return QString();

    const int level = LevelOfWord(key);
    if (level == 0) return QString();
    QStringList held, missing;
    for (int b : awards::kKitBadges) {
        const QString name = awards::BadgeImageName(awards::BadgeImage(b, level));
        (sources.awards.CurrentLevel(b) >= level ? held : missing).append(name);
    }
    const QString bullet = QString(QChar(0x2022)) + u' ';
    QString text;
    if (!held.isEmpty()) {
        text += language.msg(Msg::BadgesHeld) + QStringLiteral(" (%1/9):\n").arg(held.size());
        for (const QString& name : held) text += u'\n' + bullet + name;
    }
    if (!held.isEmpty() && !missing.isEmpty()) text += QStringLiteral("\n\n");
    if (!missing.isEmpty()) {
        text += language.msg(Msg::BadgesMissing) + QStringLiteral(" (%1):\n").arg(missing.size());
        for (const QString& name : missing) text += u'\n' + bullet + name;
    }
    return text;
}

RequirementSlot EvaluateSlot(const RequirementSources& sources, const LanguageTables& language,
                             const RequirementRow& row, const QString& requirementText) {
    RequirementSlot slot;
    const auto noGauge = [&] {
        slot.gaugeShown = false;
        slot.statusPicture = requirementText.isEmpty() ? -1 : kStatusNoGauge;
    };
    if (row.Key.isEmpty()) {
        noGauge();
        return slot;
    }
    try {
        const int needed = StrictToInt(row.Needed.isEmpty() ? QStringLiteral("0") : row.Needed);
        const int progress = RequirementProgress(sources, row.Code, row.Key, needed);
        slot.tooltip = RequirementText(sources, language, row.Code, row.Key, needed);
        slot.value = std::clamp(progress, 0, 100);
    } catch (const ConversionError&) {
        // A column the answer lacks, a value or amount that is no number, an army without
        // theatre time: this slot shows no gauge, the rest of the panel still fills.
        slot = RequirementSlot{};
        slot.failed = true;
        slot.statusPicture = kStatusNoGauge;
        return slot;
    }
    slot.gaugeShown = true;
    slot.statusPicture = slot.value == 100 ? kStatusFulfilled : kStatusMissing;
    return slot;
}

}  // namespace kelmora
