/*
 * Turns the player record of a session into the printed report, either as aligned text or as one
 * JSON document. Both forms walk the same overview groups, favourites, rank parts and detail
 * lists, so an entry added to one of these shows up in both. Rendering only reads the session;
 * loading the language is the one step that writes to it, and it needs the language setting to be
 * in place beforehand.
 */
#include "cli/cli_report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QRegularExpression>

#include "common/home_folder.h"
#include "common/language_file.h"
#include "common/shipped_language.h"
#include "stats/overview_layout.h"
#include "stats/reference_tables.h"
#include "session/session.h"
#include "stats/table_layout.h"

namespace kelmora::cli {

namespace {

// One of the rank targets ahead of the player: its JSON key and a pointer to the PlayerRank member
// that holds it, so one loop can serve both targets.
struct RankPart {
    const char* key;
    RankTarget PlayerRank::*target;
};

// RenderText matches its labels to these entries by position, so a new or moved entry needs the
// same change in the labels there.
const RankPart kRankParts[] = {{"next", &PlayerRank::next}, {"afterNext", &PlayerRank::afterNext}};

QString L(const char* s) { return QString::fromLatin1(s); }

// The code links an entry to two places: the index into the record's favouriteCodes and the case
// in FavouriteName. The order of the array decides only the order of the text lines.
struct Favourite {
    const char* key;
    const char* caption;
    int code;  // index into FavouriteCodes
};
const Favourite kFavourites[] = {
    {"weapon", "Weapon", 0}, {"vehicle", "Vehicle", 1}, {"kit", "Kit", 2}, {"map", "Map", 3}};

// The name shown for favourite `code` with id text `id`; empty when there is none.
QString FavouriteName(int code, const QString& idText) {
    // The id arrives as text. Empty text or anything that is not a number gives no name, while 0
    // is a valid id and is looked up.
    bool ok = false;
    const int id = idText.toInt(&ok);
    if (!ok || id < 0) return {};
    switch (code) {
        case 0:
            for (const auto& w : ref::kWeapons)
                if (w.id == id) return QString::fromUtf8(w.name);
            break;
        case 1:
            for (const auto& v : ref::kVehicles)
                if (v.id == id) return QString::fromUtf8(v.name);
            break;
        case 2:
            for (const auto& k : ref::kKits)
                if (k.id == id) return QString::fromUtf8(k.name);
            break;
        case 3:
            for (const auto& m : ref::kMaps)
                if (m.id == id) return QString::fromUtf8(m.name);
            break;
    }
    // Reached when the id is in none of the rows of its table; the text report then shows "-" and
    // the JSON null.
    return {};
}


// The detail lists of the "Data" and "Data 2" pages, in page order.
std::vector<const ListLayout*> DetailLists() {
    // Holds pointers to the layouts, not copies, so it relies on ListLayouts() handing out a list
    // that outlives this call.
    std::vector<const ListLayout*> lists;
    for (const ListLayout& l : ListLayouts()) {
        const QString page = QString::fromLatin1(l.page);
        if (page == QLatin1String("TabData") || page == QLatin1String("TabData2")) lists.push_back(&l);
    }
    return lists;
}

// Works in two passes, first the widest cell of each column, then the lines. Cells beyond the
// number of captions are left out, and a short row is filled up with blanks.
QString Table(const ListLayout& layout, const PlayerTables& tables) {
    const QStringList headers = layout.captions();
    const auto& rows = tables.rows(QString::fromLatin1(layout.list));
    const qsizetype columns = headers.size();
    std::vector<qsizetype> width(columns, 0);
    // Hidden captions must not widen a column, so they count only when they are printed.
    if (layout.showHeaders)
        for (qsizetype c = 0; c < columns; ++c) width[c] = headers[c].size();
    for (const QStringList& r : rows)
        for (qsizetype c = 0; c < columns && c < r.size(); ++c) width[c] = std::max(width[c], r[c].size());
    // With widths 5 and 3 the cells "M16" and "7" give two blanks, M16 filled up to five
    // characters, two blanks, and 7 moved right within three.
    auto line = [&](const QStringList& cells) {
        QString out = QStringLiteral("  ");
        for (qsizetype c = 0; c < columns; ++c) {
            const QString cell = c < cells.size() ? cells[c] : QString();
            const int w = static_cast<int>(width[c]);
            // Captions read left-aligned, figures right-aligned as in the windows.
            out += c == 0 ? cell.leftJustified(w) : cell.rightJustified(w);
            if (c + 1 < columns) out += QStringLiteral("  ");
        }
        // A row with nothing but blanks yields no line at all, not even a line break. Other rows
        // lose the blanks that padding left at their end.
        return out.trimmed().isEmpty() ? QString() : out.remove(QRegularExpression(QStringLiteral("\\s+$"))) + u'\n';
    };
    QString out = QString::fromUtf8(layout.groupCaption) + u'\n';
    if (layout.showHeaders) out += line(headers);
    for (const QStringList& r : rows) out += line(r);
    return out;
}

// Fills each row up to the column count, so a script can address cells by position: with four
// columns a row of two cells ends in two empty strings. The captions are written even for a list
// whose headers the text report hides.
QJsonObject TableJson(const ListLayout& layout, const PlayerTables& tables) {
    QJsonArray rows;
    const qsizetype columns = layout.columns.size();
    for (const QStringList& r : tables.rows(QString::fromLatin1(layout.list))) {
        QJsonArray cells;
        for (qsizetype c = 0; c < columns; ++c) cells.append(c < r.size() ? r[c] : QString());
        rows.append(cells);
    }
    return QJsonObject{{QStringLiteral("caption"), QString::fromUtf8(layout.groupCaption)},
                       {QStringLiteral("columns"), QJsonArray::fromStringList(layout.captions())},
                       {QStringLiteral("rows"), rows}};
}

// A missing table gives an empty object, so the key in the report stays. LastIndex() is itself a
// valid index, hence the <=. If a name occurs twice, the later value replaces the earlier one.
QJsonObject RawJson(const TStats* table) {
    QJsonObject raw;
    if (!table) return raw;
    for (int i = 0; i <= table->LastIndex(); ++i) {
        const QString name = table->NameAt(i);
        if (name.isEmpty() || name == QLatin1String("H")) continue;
        raw[name] = table->ValueAt(i);
    }
    return raw;
}

// The last % has no digit after it, so arg() leaves it alone: 42 becomes "42%".
QString Percent(qint64 percent) { return QStringLiteral("%1%").arg(percent); }

}  // namespace

QString RenderText(const Session& session) {
    const PlayerRecord& player = session.state.record;
    QString out;
    out += player.identity.heading + u'\n';
    for (const OverviewGroup& g : OverviewGroups()) {
        out += u'\n' + QString::fromUtf8(g.title) + u'\n';
        // The width of -24 pads the caption on the right, so the values line up below each other.
        // Every key in the groups has to be one that OverviewFigureOf knows, as its result is
        // dereferenced straight away.
        for (const OverviewFigure& f : g.figures)
            out += QStringLiteral("  %1 %2\n").arg(QString::fromUtf8(f.text) + u':', -24).arg(*OverviewFigureOf(player, f.key));
    }

    out += QStringLiteral("\nFavorites\n");
    for (const Favourite& f : kFavourites) {
        const QString name = FavouriteName(f.code, player.favouriteCodes[f.code]);
        out += QStringLiteral("  %1 %2\n").arg(QString::fromUtf8(f.caption) + u':', -24).arg(name.isEmpty() ? QStringLiteral("-") : name);
    }
    // Not part of kFavourites because the record already holds it as finished text, with no id to
    // look up.
    const QString& armyKit = player.favouriteArmyKit;
    out += QStringLiteral("  %1 %2\n").arg(QStringLiteral("Army / kit:"), -24).arg(armyKit.isEmpty() ? QStringLiteral("-") : armyKit);

    out += QStringLiteral("\nRank Info\n");
    out += QStringLiteral("  %1 %2\n").arg(QStringLiteral("Rank:"), -24).arg(player.rank.title);
    if (player.highestRankReached) {
        out += QStringLiteral("  You've already reached the highest rank.\n");
    } else {
        out += QStringLiteral("  %1 %2\n").arg(QStringLiteral("Rank progress:"), -24).arg(Percent(player.rank.progressPercent));
        const char* labels[] = {"Next rank:", "Rank after next:"};
        int i = 0;
        for (const RankPart& p : kRankParts) {
            const RankTarget& target = player.rank.*p.target;
            const QString& title = target.title;
            if (target.shown && !title.isEmpty()) {
                // The second arg() call fills %2 and %3 together, so a percent sign in the title
                // is not mistaken for a marker.
                out += QStringLiteral("  %1 %2 (%3)\n").arg(QString::fromLatin1(labels[i]), -24).arg(title, Percent(target.percent));
                const QString& req = target.requirements;
                // The empty caption is padded like the others, which puts the requirements right
                // below the title.
                if (!req.isEmpty()) out += QStringLiteral("  %1 %2\n").arg(QString(), -24).arg(req);
            }
            // Counts skipped targets too; otherwise a hidden next rank would give the rank after
            // it the wrong label.
            ++i;
        }
    }

    for (const ListLayout* l : DetailLists()) out += u'\n' + Table(*l, player.tables);
    return out;
}

// QJsonObject keeps its keys sorted, so the order of the steps below does not show in the output.
QString RenderJson(const Session& session) {
    const MainState& st = session.state;
    const PlayerRecord& record = st.record;
    QJsonObject root;

    // The country is read from a fixed cell of the kListMisc table, so a change to the rows or
    // columns of that list has to be followed here.
    QJsonObject player{{QStringLiteral("nick"), record.identity.nick},
                       {QStringLiteral("pid"), record.identity.pid},
                       {QStringLiteral("heading"), record.identity.heading},
                       {QStringLiteral("country"), record.tables.cell(L(kListMisc), 1, 1)}};
    root[QStringLiteral("player")] = player;

    for (const OverviewGroup& g : OverviewGroups()) {
        QJsonObject section;
        for (const OverviewFigure& f : g.figures) section[L(f.key)] = *OverviewFigureOf(record, f.key);
        // The groups share the top level with "player", "favourites", "rank", "tables" and "raw",
        // so a group key must differ from these or one would overwrite the other.
        root[L(g.key)] = section;
    }

    QJsonObject favourites;
    for (const Favourite& f : kFavourites) {
        const QString idText = record.favouriteCodes[f.code];
        const QString name = FavouriteName(f.code, idText);
        // A name is found only if the id text was a number, so toInt() needs no check of its own
        // here.
        favourites[L(f.key)] = name.isEmpty() ? QJsonValue(QJsonValue::Null)
                                              : QJsonValue(QJsonObject{{QStringLiteral("id"), idText.toInt()},
                                                                       {QStringLiteral("name"), name}});
    }
    const QString& armyKit = record.favouriteArmyKit;
    favourites[QStringLiteral("armyKit")] = armyKit.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(armyKit);
    root[QStringLiteral("favourites")] = favourites;

    QJsonObject rank;
    bool ok = false;
    // Without rank data, or with a rank that is not a number, ok is false and the index becomes
    // null; a 0 in the report is therefore a rank the data really contained.
    const int index = st.rankStats ? st.rankStats->value(L("playerrank")).toInt(&ok) : 0;
    rank[QStringLiteral("index")] = ok ? QJsonValue(index) : QJsonValue(QJsonValue::Null);
    rank[QStringLiteral("title")] = record.rank.title;
    rank[QStringLiteral("highestReached")] = record.highestRankReached;
    rank[QStringLiteral("progress")] = QJsonObject{{QStringLiteral("percent"), record.rank.progressPercent},
                                                   {QStringLiteral("hint"), record.rank.progressHint}};
    for (const RankPart& p : kRankParts) {
        const RankTarget& target = record.rank.*p.target;
        // The key stays, with null, where the text report leaves the lines out, so a script finds
        // "next" and "afterNext" in every report.
        if (record.highestRankReached || !target.shown || target.title.isEmpty()) {
            rank[L(p.key)] = QJsonValue(QJsonValue::Null);
            continue;
        }
        rank[L(p.key)] = QJsonObject{{QStringLiteral("title"), target.title},
                                     {QStringLiteral("requirements"), target.requirements},
                                     {QStringLiteral("percent"), target.percent},
                                     {QStringLiteral("hint"), target.hint}};
    }
    root[QStringLiteral("rank")] = rank;

    QJsonObject tables;
    for (const ListLayout* l : DetailLists()) tables[L(l->list)] = TableJson(*l, record.tables);
    root[QStringLiteral("tables")] = tables;

    root[QStringLiteral("raw")] = QJsonObject{{QStringLiteral("main"), RawJson(st.mainStats.get())},
                                              {QStringLiteral("map"), RawJson(st.mapStats.get())},
                                              {QStringLiteral("rank"), RawJson(st.rankStats.get())}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

// Uses settings.lng to choose the language, so the settings have to be read into the session
// first.
void LoadLanguageInto(Session& session) {
    LoadLanguageVariablesWithFallback(ProgramFolder(), session.settings.lng, session.language);
}

}  // namespace kelmora::cli
