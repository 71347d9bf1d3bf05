#include "history/player_compare.h"

#include <QByteArray>
#include <QRegularExpression>
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>

#include "common/helpers.h"
#include "stats/player_record.h"
#include "stats/overview_layout.h"
#include "stats/table_layout.h"

namespace kelmora {

namespace {

// One number inside a shown value.
struct ShownNumber {
    enum class Kind { Integer, Decimal, Duration };
    Kind kind = Kind::Integer;
    double value = 0;  // seconds for a duration
    int decimals = 0;
    QChar separator = u'.';
};

// A shown value cut into its numbers and the text around them ("3 / 2 (1,50)": the numbers
// 3, 2 and 1,50 between "", " / ", " (" and ")").
struct ShownValue {
    std::vector<ShownNumber> numbers;
    QStringList literals;  // numbers.size() + 1 pieces

    bool sameShape(const ShownValue& other) const {
        if (literals != other.literals || numbers.size() != other.numbers.size()) return false;
        for (size_t i = 0; i < numbers.size(); ++i) {
            const bool durationA = numbers[i].kind == ShownNumber::Kind::Duration;
            const bool durationB = other.numbers[i].kind == ShownNumber::Kind::Duration;
            if (durationA != durationB) return false;
        }
        return true;
    }
};

ShownValue ParseShown(const QString& text) {
    // Durations are HH:MM:SS with unbounded hours; decimals carry the user's separator in the
    // figures Kelmora computes and a point in the ones the service sends.
    static const QRegularExpression number(QStringLiteral(R"((-?)(\d+):(\d{2}):(\d{2})|-?\d+(?:[.,]\d+)?)"));
    ShownValue shown;
    qsizetype at = 0;
    auto it = number.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        shown.literals.append(text.mid(at, m.capturedStart() - at));
        at = m.capturedEnd();
        ShownNumber n;
        if (m.capturedLength(2) > 0) {
            n.kind = ShownNumber::Kind::Duration;
            n.value = m.captured(2).toDouble() * 3600 + m.captured(3).toDouble() * 60 + m.captured(4).toDouble();
            if (!m.captured(1).isEmpty()) n.value = -n.value;
        } else {
            QString digits = m.captured(0);
            qsizetype point = digits.indexOf(u'.');
            if (point < 0) point = digits.indexOf(u',');
            if (point >= 0) {
                n.kind = ShownNumber::Kind::Decimal;
                n.separator = digits[point];
                n.decimals = int(digits.size() - point - 1);
                digits[point] = u'.';
            }
            n.value = digits.toDouble();
        }
        shown.numbers.push_back(n);
    }
    shown.literals.append(text.mid(at));
    return shown;
}

QString Signed(double value, const QString& magnitude) {
    if (value > 0) return u'+' + magnitude;
    if (value < 0) return u'-' + magnitude;
    return magnitude;
}

// a - b in the shape of the two numbers.
QString NumberDifference(const ShownNumber& a, const ShownNumber& b) {
    const double d = a.value - b.value;
    if (a.kind == ShownNumber::Kind::Duration) {
        const double seconds = std::min(std::fabs(d), double(UINT32_MAX));
        return Signed(d, SecondsToHms(static_cast<std::uint32_t>(seconds)));
    }
    const int decimals = std::max(a.decimals, b.decimals);
    if (decimals == 0) {
        const long long whole = std::llround(d);
        return Signed(double(whole), QString::number(std::llabs(whole)));
    }
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(d * scale) / scale;
    QString magnitude = QString::number(std::fabs(rounded), 'f', decimals);
    const QChar separator = a.kind == ShownNumber::Kind::Decimal ? a.separator : b.separator;
    magnitude.replace(u'.', separator);
    return Signed(rounded, magnitude);
}

struct FigureRule {
    const char* control;
    BetterWhen when;
    int component;
};

// Overview figures whose better side is not simply the higher first number.
constexpr FigureRule kFigureRules[] = {
    {"La_EAScore", BetterWhen::Lower, 0},  // the leaderboard position: 1 is the top
    {"La_timecommander", BetterWhen::Neither, 0},
    {"La_timesleader", BetterWhen::Neither, 0},
    {"La_timesmember", BetterWhen::Neither, 0},
    {"La_timelone", BetterWhen::Neither, 0},
    {"La_timetotal", BetterWhen::Neither, 0},
    {"La_Winslosses", BetterWhen::Higher, 2},  // wins / losses (ratio): the ratio decides
    {"La_suicides", BetterWhen::Lower, 0},
    {"La_deathstotal", BetterWhen::Lower, 0},  // deaths / worst streak
    {"La_deathsmin", BetterWhen::Lower, 0},
    {"La_deathsround", BetterWhen::Lower, 0},
};

FigureRule RuleOf(const char* control) {
    for (const FigureRule& r : kFigureRules)
        if (qstrcmp(r.control, control) == 0) return r;
    return {control, BetterWhen::Higher, 0};
}

// The built-in caption of the column with a list row's playing time.
constexpr char kTimeColumn[] = "Time";

// List columns by their built-in caption.
BetterWhen ColumnRule(const char* caption) {
    const QLatin1String c(caption);
    if (c == QLatin1String(kTimeColumn)) return BetterWhen::Neither;
    if (c == QLatin1String("Losses") || c == QLatin1String("Deaths") || c == QLatin1String("Death"))
        return BetterWhen::Lower;
    return BetterWhen::Higher;  // wins, kills, ratio, accuracy, best round, road kills
}

QString ColumnKey(const char* caption) {
    return QString::fromLatin1(caption).toLower().remove(u' ');
}

// The index of a list's time column; -1 when the list has none.
int TimeColumnOf(const ListLayout& layout) {
    for (size_t c = 1; c < layout.columns.size(); ++c)
        if (qstrcmp(layout.columns[c].caption, kTimeColumn) == 0) return int(c);
    return -1;
}

// Whether a shown time cell says the player spent time there: a single duration above zero.
// "00:00:00", an empty cell and anything that is no duration all mean never played.
bool HasPlayingTime(const QString& shown) {
    const ShownValue v = ParseShown(shown);
    return v.numbers.size() == 1 && v.numbers[0].kind == ShownNumber::Kind::Duration &&
           v.numbers[0].value > 0;
}

struct ComparedList {
    const char* list;
    const char* key;
};

// The lists filled from the main statistics answer, in the window's order.
constexpr ComparedList kLists[] = {
    {kListArmy, "army"},
    {kListKits, "kits"},
    {kListWeapons, "weapons"},
    {kListVehicles, "vehicles"},
};

// The caption a control shows, or the built-in one.
QString ControlCaption(const CompareCaptions& captions, const char* control, const char* builtIn) {
    const QString shown = captions.control ? captions.control(QString::fromLatin1(control)) : QString();
    return shown.isEmpty() ? QString::fromLatin1(builtIn) : shown;
}

QString ColumnCaption(const CompareCaptions& captions, const char* list, int column, const char* builtIn) {
    const QString shown = captions.column ? captions.column(QString::fromLatin1(list), column) : QString();
    return shown.isEmpty() ? QString::fromLatin1(builtIn) : shown;
}

int RowCount(const PlayerRecord& player, const QString& list) {
    return static_cast<int>(player.tables.rows(list).size());
}

CompareRow RankRow(const PlayerRecord& a, const PlayerRecord& b, const QString& caption) {
    const int ra = a.rank.index;
    const int rb = b.rank.index;
    const bool knownA = ra >= 0;
    const bool knownB = rb >= 0;
    CompareRow row;
    row.key = QStringLiteral("rank");
    row.caption = caption;
    row.a = knownA ? a.rank.title : QStringLiteral("-");
    row.b = knownB ? b.rank.title : QStringLiteral("-");
    if (knownA && knownB) {
        const FigureDifference d = CompareFigure(QString::number(ra), QString::number(rb), BetterWhen::Higher);
        row.difference = d.difference;
        row.better = d.better;
    }
    return row;
}

}  // namespace

FigureDifference CompareFigure(const QString& a, const QString& b, BetterWhen when, int component) {
    FigureDifference result;
    const ShownValue va = ParseShown(a);
    const ShownValue vb = ParseShown(b);
    if (va.numbers.empty() || !va.sameShape(vb)) return result;
    QString text = va.literals[0];
    for (size_t i = 0; i < va.numbers.size(); ++i)
        text += NumberDifference(va.numbers[i], vb.numbers[i]) + va.literals[qsizetype(i) + 1];
    result.difference = text;
    if (component < 0 || size_t(component) >= va.numbers.size() || when == BetterWhen::Neither) return result;
    const double x = va.numbers[size_t(component)].value;
    const double y = vb.numbers[size_t(component)].value;
    if (x == y) return result;
    const bool aHigher = x > y;
    result.better = (aHigher == (when == BetterWhen::Higher)) ? BetterSide::A : BetterSide::B;
    return result;
}

std::vector<CompareSection> CompareSections(const PlayerRecord& a, const PlayerRecord& b,
                                            const CompareCaptions& captions) {
    std::vector<CompareSection> sections;
    bool first = true;
    for (const OverviewGroup& group : OverviewGroups()) {
        CompareSection section{QString::fromLatin1(group.key), ControlCaption(captions, group.groupBox, group.title),
                               {}};
        if (first) section.rows.push_back(RankRow(a, b, captions.rank));
        first = false;
        for (const OverviewFigure& figure : group.figures) {
            const FigureRule rule = RuleOf(figure.value);
            CompareRow row;
            row.key = QString::fromLatin1(figure.key);
            row.caption = ControlCaption(captions, figure.caption, figure.text);
            row.a = *OverviewFigureOf(a, figure.key);
            row.b = *OverviewFigureOf(b, figure.key);
            const FigureDifference d = CompareFigure(row.a, row.b, rule.when, rule.component);
            row.difference = d.difference;
            row.better = d.better;
            section.rows.push_back(std::move(row));
        }
        sections.push_back(std::move(section));
    }
    for (const ComparedList& compared : kLists) {
        const QString list = QString::fromLatin1(compared.list);
        const ListLayout* layout = FindListLayout(list);
        if (!layout) continue;
        const QString title = *layout->groupBox ? ControlCaption(captions, layout->groupBox, layout->groupCaption)
                                                : QString::fromLatin1(layout->groupCaption);
        CompareSection section{QString::fromLatin1(compared.key), title, {}};
        const int timeColumn = TimeColumnOf(*layout);
        const int rows = std::max(RowCount(a, list), RowCount(b, list));
        for (int r = 0; r < rows; ++r) {
            // Row captions are the same item names on both sides (set in item order).
            QString item = a.tables.cell(list, r, 0);
            if (item.isEmpty()) item = b.tables.cell(list, r, 0);
            // A kit, weapon, vehicle or army one side never played shows zeros there, which
            // would "win" every column where fewer is better: only a row both sides have
            // played is judged. Its values and difference are still shown.
            const bool bothPlayed = r < RowCount(a, list) && r < RowCount(b, list) &&
                                    (timeColumn < 0 || (HasPlayingTime(a.tables.cell(list, r, timeColumn)) &&
                                                        HasPlayingTime(b.tables.cell(list, r, timeColumn))));
            for (size_t c = 1; c < layout->columns.size(); ++c) {
                const char* column = layout->columns[c].caption;
                CompareRow row;
                row.key = QStringLiteral("%1.%2.%3").arg(section.key).arg(r).arg(ColumnKey(column));
                row.caption = item + QStringLiteral(": ") + ColumnCaption(captions, layout->control, int(c), column);
                row.a = a.tables.cell(list, r, int(c));
                row.b = b.tables.cell(list, r, int(c));
                const FigureDifference d = CompareFigure(row.a, row.b, ColumnRule(column));
                row.difference = d.difference;
                row.better = bothPlayed ? d.better : BetterSide::None;
                section.rows.push_back(std::move(row));
            }
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

QString BetterSideName(BetterSide side) {
    switch (side) {
    case BetterSide::A:
        return QStringLiteral("a");
    case BetterSide::B:
        return QStringLiteral("b");
    case BetterSide::None:
        break;
    }
    return QStringLiteral("none");
}

}  // namespace kelmora
