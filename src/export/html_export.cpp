/*
 * Builds the player's statistics page as a list of XHTML lines and hands its bytes to the export
 * writer. ExportHTML turns the settings and the export moment into options, a PageBuilder made for
 * that one page collects the lines, and HtmlPageBytes joins and encodes them. Inside the builder
 * the methods append to one shared list, so the order of the calls is the order of the page, and
 * an element opened by one call must be closed by a later one. Text from the player record is
 * turned into mark-up before it reaches the row writers, which escape nothing themselves.
 */
#include "export/html_export.h"

#include <array>
#include <initializer_list>

#include "common/conversion.h"
#include "common/helpers.h"
#include "stats/award_catalogue.h"
#include "stats/detail_tables.h"
#include "common/settings.h"
#include "service/request.h"
#include "stats/award_panels.h"
#include "stats/main_state.h"
#include "stats/table_layout.h"

namespace kelmora {

namespace {

// Takes the bytes as Latin-1, one character per byte, so the literals passed here must not hold
// UTF-8 sequences.
QString L(const char* s) { return QString::fromLatin1(s); }

// The nickname line of the player shown (the window adds the mark of a stored lookup to its
// own copy only).
QString ShownNicknameLine(const ExportSources& s) { return s.state.record.identity.heading; }

// "stored DATE" when a stored lookup is shown, else the empty text.
QString StoredStateMark(const ExportSources& s) {
    // The validity of the date decides, not the text of the mark, and the rest of the page only
    // tests whether the result is empty.
    return s.state.shownStoredAt.isValid() ? s.state.shownStoredMark : QString();
}

// Width in pixels of the label column of the label-and-value tables: room for the longest
// label ("Deaths per minute ") in the usual browser font.
constexpr int kLabelColumnWidth = 150;

// Award codes of each list on the page, in the order the page lists them.
constexpr std::array<const char*, 20> kBf2Badges{
    "1031105", "1031109", "1031113", "1031115", "1031119", "1031120", "1031121", "1031406", "1031619", "1031923",
    "1032415", "1190304", "1190507", "1190601", "1191819", "1220104", "1220118", "1220122", "1220803", "1222016"};
// The count is part of the type: a code too many does not compile, while one too few leaves a null
// pointer at the end of the list.
constexpr std::array<const char*, 10> kSfBadges{"1261119", "1261120", "1261109", "1261115", "1261121",
                                                "1261105", "1261113", "1260602", "1260708", "1262612"};
// The order is not numeric ("3191305" stands before "3190803"), so sorting the list would move
// awards on the page.
constexpr std::array<const char*, 18> kBf2Ribbons{"3040109", "3040718", "3150914", "3151920", "3190105", "3190118",
                                                  "3190318", "3190409", "3190605", "3191305", "3190803", "3211305",
                                                  "3212201", "3240102", "3240301", "3240703", "3241213", "3242303"};
// Shown in the second row of the ribbons table, labelled "SF & AF".
constexpr std::array<const char*, 10> kSecondRibbons{"3261919", "3261901", "3261819", "3261319", "3261805",
                                                     "3260914", "3260318", "3260118", "3260803", "3271401"};
constexpr std::array<const char*, 18> kBf2Medals{"2051907", "2051919", "2051902", "2191608", "2020419", "2020903",
                                                 "2020913", "2020919", "2021403", "2020719", "2021613", "2021322",
                                                 "2190303", "2190308", "2190309", "2190318", "2190703", "2191319"};
// Shown in the second row of the medals table, labelled "SF & EF".
constexpr std::array<const char*, 7> kSecondMedals{"2261913", "2261919", "2261613", "2261303",
                                                   "2261802", "2260914", "2270521"};

// One cell of a data row: its mark-up (already escaped) and whether it may wrap.
struct Cell {
    // dataRow writes this as it stands, so plain text must go through HtmlEscape before it is put
    // here.
    QString html;
    // The default lets a cell be written with its mark-up alone, as in {favourite(2, "kit_")}, and
    // such a cell may wrap.
    bool nowrap = false;
};

// Collects one page. The line list is never cleared, so a second build() on the same object would
// append a second page to the first. It keeps references to the sources and the options, which
// must both outlive it.
class PageBuilder {
public:
    // The nickname line is cut once here, so the page title and the player table work from the
    // same result.
    PageBuilder(const ExportSources& s, const HtmlPageOptions& o)
        : s_(s), o_(o), nick_(CutNickAndRank(ShownNicknameLine(s))), stored_(StoredStateMark(s)) {}

    // The three steps depend on each other: head() leaves the html and body elements open, body()
    // writes the complete layout table, and footer() closes what head() opened.
    QStringList build() {
        head();
        body();
        footer();
        return lines_;
    }

private:
    // One call makes one line of the finished file; HtmlPageBytes supplies the line ends.
    void line(const QString& text) { lines_.append(text); }
    // The overview figure with the layout key `key`, escaped.
    QString figure(const char* key) const { return HtmlEscape(*OverviewFigureOf(s_.state.record, key)); }
    // The result is mark-up and goes into a row as it is; HtmlEscape after this would show its
    // tags as text.
    QString ratio(const QString& text) const { return RatioSpan(text, o_.ratios, o_.decimalSeparator); }
    QString nickname() const { return nick_.present ? HtmlEscape(nick_.nickname) : QStringLiteral("N/A"); }

    // ---- Head ---------------------------------------------------------------------------

    void head() {
        // Put together once and used twice, inside a meta attribute and as the text of the title
        // element. Its variable parts are therefore escaped here and not at the places of use.
        // With a stored lookup it ends in the mark in brackets, as in "Kelmora VERSION - NICK
        // (stored DATE)".
        QString title = L("Kelmora ") + L(KELMORA_VERSION) + L(" - ") + HtmlEscape(nick_.nickname);
        if (!stored_.isEmpty()) title += L(" (") + HtmlEscape(stored_) + u')';
        // The XML declaration names the charset for XML tools; browsers read the meta tag.
        line(L("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
        line(L("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
               "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"));
        line(L("<html xmlns=\"http://www.w3.org/1999/xhtml\">"));
        line(L("<head>"));
        // Must agree with the encoding done in HtmlPageBytes; changing only one of the two would
        // garble accented letters in the browser.
        line(L("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />"));
        line(L("<meta http-equiv=\"content-language\" content=\"en\" />"));
        line(L("<meta name=\"robots\" content=\"index, follow\" />"));
        line(L("<meta name=\"title\" content=\"") + title + L("\" />"));
        line(L("<meta name=\"Keywords\" content=\"Battlefield 2, BF2, statistics, stats, rank, awards, "
               "Kelmora\" />"));
        line(L("<meta name=\"Description\" content=\"&quot;Kelmora&quot; brings up your statistics on "
               "your desktop.\" />"));
        line(L("<meta name=\"abstract\" content=\"Kelmora\" />"));
        line(L("<meta name=\"revisit-after\" content=\"3 Days\" />"));
        line(L("<meta name=\"distribution\" content=\"global\" />"));
        line(L("<meta name=\"rating\" content=\"General\" />"));
        line(L("<meta name=\"audience\" content=\"All\" />"));
        line(L("<link rel=\"icon\" href=\"favicon.ico\" type=\"image/ico\" />"));
        line(L("<title>") + title + L("</title>"));
        // The script, style sheet and picture addresses on this page are relative, so those files
        // are looked for beside the page, wherever it is stored.
        line(L("<script type=\"text/javascript\" src=\"nt.js\" ></script>"));
        // A conditional comment: Internet Explorer 5.5 and later runs the script inside it, and
        // other browsers skip it as an ordinary comment.
        line(L("<!--[if gte IE 5.5000]>"));
        line(L("<SCRIPT src=\"pngfix.js\" type=text/javascript></SCRIPT>"));
        // The style sheet link shares the line with the end of the conditional comment but stands
        // behind it, so it applies in every browser.
        line(L("<![endif]--><link href=\"style.css\" type=\"text/css\" rel=\"stylesheet\" />"));
        line(L("</head>"));
        line(L("<body>"));
    }

    // ---- Layout -------------------------------------------------------------------------

    void body() {
        line(L("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
        // Row A: logo, player and favourites on the left; an empty cell on the right.
        line(L("<tr>"));
        // This cell spans rows A and B, so row B below writes only one cell of its own. Without
        // the rowspan the general, teamwork and combat tables would slide into the left column.
        line(L("<td width=\"29%\" rowspan=\"2\" align=\"left\" valign=\"top\">"));
        line(L("<table width=\"92%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">"));
        line(L("<tr><td><img src=\"images/kelmoralogo.jpg\" alt=\"Kelmora Logo\" width=\"300\" height=\"120\" "
               "align=\"bottom\" /></td></tr>"));
        line(L("<tr><td align=\"left\">"));
        // Each table method writes a complete table, from its opening tag to its closing one, so
        // it can be moved to another cell without touching the mark-up around it.
        playerTable();
        line(L("</td></tr>"));
        line(L("<tr><td align=\"left\">"));
        favouritesTable();
        line(L("</td></tr>"));
        line(L("</table>"));
        line(L("</td>"));
        line(L("<td width=\"71%\" height=\"18\" align=\"center\" valign=\"top\">&nbsp;</td>"));
        line(L("</tr>"));
        // Row B: general, teamwork and combat side by side.
        line(L("<tr>"));
        line(L("<td align=\"center\" valign=\"top\">"));
        line(L("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">"));
        line(L("<tr>"));
        // The three tables and the two gaps between them share the width: 30 + 5 + 30 + 5 + 30 =
        // 100 per cent. Another column means dividing it anew.
        line(L("<td width=\"30%\" valign=\"top\">"));
        generalTable();
        line(L("</td>"));
        line(L("<td width=\"5%\">&nbsp;</td>"));
        line(L("<td width=\"30%\" valign=\"top\">"));
        teamworkTable();
        line(L("</td>"));
        line(L("<td width=\"5%\">&nbsp;</td>"));
        line(L("<td width=\"30%\" valign=\"top\">"));
        combatTable();
        line(L("</td>"));
        line(L("</tr>"));
        line(L("</table>"));
        line(L("</td>"));
        line(L("</tr>"));
        // Row C: the detail tables in two columns.
        line(L("<tr>"));
        // The outer grid has two columns, 29 and 71 per cent wide; rows C and D span both to use
        // the full width.
        line(L("<td colspan=\"2\" valign=\"top\">"));
        line(L("<table width=\"100%\">"));
        line(L("<tr>"));
        line(L("<td width=\"49%\" align=\"center\" valign=\"top\">"));
        mapTable();
        vehicleTable();
        weaponTable();
        line(L("</td>"));
        line(L("<td width=\"2%\">&nbsp;</td>"));
        line(L("<td width=\"49%\" align=\"center\" valign=\"top\">"));
        expansionTable();
        armyTable();
        kitTable();
        theatreTable();
        usageTable();
        miscTable();
        line(L("</td>"));
        line(L("</tr>"));
        line(L("</table>"));
        line(L("</td>"));
        line(L("</tr>"));
        // Row D: the awards.
        line(L("<tr>"));
        line(L("<td colspan=\"2\" valign=\"top\">"));
        badgesTable();
        ribbonsTable();
        medalsTable();
        line(L("</td>"));
        line(L("</tr>"));
        line(L("</table>"));
    }

    // ---- Table mark-up ------------------------------------------------------------------

    void openTable(bool centred) {
        // Leaves the tbody to the callers, because the col elements of a label-and-value table
        // have to come before it.
        line(centred ? L("<table class=\"stat\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\" align=\"center\">")
                     : L("<table class=\"stat\" cellspacing=\"0\" cellpadding=\"0\" border=\"0\">"));
    }
    void beginTable(bool centred = false) {
        openTable(centred);
        line(L("<tbody>"));
    }
    // A table of labels and values under section headings. Its label column has one width on
    // the whole page, so the values of every such section start at the same place instead of
    // wherever the longest label of that table happens to end.
    void beginPairTable(bool centred = false) {
        openTable(centred);
        // The second col has no width, so the value column takes what the label column leaves.
        line(L("<col width=\"") + QString::number(kLabelColumnWidth) + L("\" /><col />"));
        line(L("<tbody>"));
    }
    // Closes the tables of both beginTable and beginPairTable, since each of them leaves a table
    // and a tbody open.
    void endTable() {
        line(L("</tbody>"));
        line(L("</table>"));
    }
    // Spans two columns, so it fits the label-and-value tables only. The text is written as
    // mark-up.
    void heading(const char* text) { line(L("<tr><th colspan=\"2\">") + L(text) + L("</th></tr>")); }
    // A two-column row: a fixed label (mark-up) and a value (mark-up).
    void pair(const char* label, const QString& value) {
        // Neither part is escaped here: an ampersand in a label has to be written as an entity,
        // and the value must come from figure(), ratio(), HtmlEscape or the like.
        line(L("<tr><td>") + L(label) + L("</td><td>") + value + L("</td></tr>"));
    }
    // Nothing compares the number of captions with the cells of the rows that follow; the calling
    // table method has to keep the two equal.
    void headerRow(std::initializer_list<const char*> captions) {
        QString row = L("<tr>");
        for (const char* c : captions) row += L("<th>") + L(c) + L("</th>");
        line(row + L("</tr>"));
    }
    void dataRow(const std::vector<Cell>& cells) {
        QString row = L("<tr>");
        for (const Cell& c : cells)
            row += (c.nowrap ? L("<td nowrap=\"nowrap\">") : L("<td>")) + c.html + L("</td>");
        line(row + L("</tr>"));
    }

    QString cell(const char* list, int row, int column) const {
        return HtmlEscape(s_.state.record.tables.cell(L(list), row, column));
    }

    // One row per row of `list`: the caption, the time (column 1, no wrapping) and further
    // columns, the one at `ratioColumn` through RatioSpan.
    void listRows(const char* list, int columns, int ratioColumn) {
        // An empty list writes no rows, which leaves the table with its header row alone.
        const PlayerTables& tables = s_.state.record.tables;
        const std::vector<QStringList>& rows = tables.rows(L(list));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            std::vector<Cell> cells;
            // With 6 columns and the ratio at 4, as for the vehicles, column 0 is the name, 1 the
            // time that must not wrap, 4 the ratio as mark-up and 5 the road kills, escaped like
            // the other columns.
            for (int c = 0; c < columns; ++c) {
                const QString text = tables.cell(L(list), r, c);
                cells.push_back({c == ratioColumn ? ratio(text) : HtmlEscape(text), c == 1});
            }
            dataRow(cells);
        }
    }

    // ---- Tables -------------------------------------------------------------------------

    void playerTable() {
        beginPairTable();
        heading("Player");
        // A stored state must not pass for today's figures.
        if (!stored_.isEmpty())
            line(L("<tr><td colspan=\"2\" class=\"stored\">") + HtmlEscape(stored_) + L("</td></tr>"));
        // nickname() returns escaped text already; escaping it again would turn an ampersand's
        // entity into visible characters. The rank text below is raw and is escaped in place.
        pair("Nickname", nickname());
        pair("Rank (PID)", HtmlEscape(nick_.rankText));
        // A lookup on another service than the one in use says where its figures come from.
        if (!s_.state.lookupServiceName.isEmpty()) pair("Service", HtmlEscape(s_.state.lookupServiceName));
        endTable();
    }

    // The slot picks the name and the code of the same favourite, so both arrays must keep one
    // order. With pictures on, slot 2 with "kit_" gives images/favs/kit_CODE.jpg and the name
    // becomes the alternative text; with pictures off the name alone fills the cell.
    QString favourite(int slot, const char* prefix) const {
        const QString name = HtmlEscape(s_.state.record.favouriteNames[size_t(slot)]);
        if (!o_.images) return name;
        return L("<img src=\"images/favs/") + L(prefix) + HtmlEscape(s_.state.record.favouriteCodes[size_t(slot)]) +
               L(".jpg\" alt=\"") + name + L("\" width=\"64\" height=\"64\" border=\"0\" />");
    }

    void favouritesTable() {
        beginTable();
        headerRow({"Kit", "Weapon", "Vehicle", "Map"});
        // The slots follow the record's order (0 weapon, 1 vehicle, 2 kit, 3 map), not that of the
        // columns, so moving a column means moving its caption and its whole cell together.
        dataRow({{favourite(2, "kit_")},
                 {favourite(0, "weapon_"), true},
                 {favourite(1, "vehicles_")},
                 {favourite(3, "map_")}});
        endTable();
    }

    void generalTable() {
        beginPairTable(true);
        heading("General");
        // figure() dereferences what OverviewFigureOf returns for the key, so a key used in these
        // tables must be one the overview layout knows.
        pair("EA Position ", figure("eaPosition"));
        heading("Scores");
        pair("Global", figure("globalScore"));
        pair("Team", figure("teamworkScore"));
        pair("Combat", figure("combatScore"));
        pair("Commander", figure("commanderScore"));
        heading("Time");
        pair("Commander", figure("timeCommander"));
        pair("Squad Leader ", figure("timeSquadLeader"));
        pair("Squad Member ", figure("timeSquadMember"));
        pair("Lone Wolf ", figure("timeLoneWolf"));
        pair("Total", figure("timeTotal"));
        endTable();
    }

    // "wins / losses (ratio)" with the ratio computed again and graded. A text whose wins or
    // losses are no whole numbers is written as it stands.
    QString winsLosses() const {
        // Split at blanks: "12 / 4" gives "12", "/" and "4". The ratio is then formed from 12 and
        // 4, and the cell reads "12 / 4" followed by that ratio in brackets.
        const QString text = s_.state.record.teamwork.winsLosses;
        const QString sep = QStringLiteral(" ");
        const QString p1 = GetField(text, sep, 1);
        const QString p2 = GetField(text, sep, 2);
        const QString p3 = GetField(text, sep, 3);
        try {
            const QString r = FormatRatio(static_cast<std::uint32_t>(StrictToInt(p1)),
                                          static_cast<std::uint32_t>(StrictToInt(p3)), o_.decimalSeparator);
            // Put together again from the first three fields, so anything that follows them in the
            // text is dropped and not shown beside the new ratio.
            return HtmlEscape(p1 + u' ' + p2 + u' ' + p3) + L(" (") + ratio(r) + u')';
        } catch (const ConversionError&) {
            // Catching the error here costs an unusual text only its ratio; otherwise the
            // exception would leave build() and no page would be made.
            return HtmlEscape(text);
        }
    }

    void teamworkTable() {
        beginPairTable(true);
        heading("Teamwork");
        pair("Wins / Losses ", winsLosses());
        heading("Capture Points");
        pair("Captured CP ", figure("flagCaptures"));
        pair("Capture Assist ", figure("captureAssists"));
        pair("Defended CP ", figure("flagDefends"));
        heading("Teamwork");
        pair("Kill Assist ", figure("killAssists"));
        pair("Heal", figure("heals"));
        pair("Revive", figure("revives"));
        pair("Support", figure("resupplies"));
        pair("Repair", figure("repairs"));
        pair("Driver", figure("driverAssists"));
        endTable();
    }

    void combatTable() {
        beginPairTable(true);
        heading("Combat");
        pair("Accuracy", figure("accuracy"));
        pair("SPM", figure("scorePerMinute"));
        pair("Suicides", figure("suicides"));
        // Read straight from the record and not through figure(), because RatioSpan needs the
        // plain text, not an escaped copy.
        pair("K/D Ratio", ratio(s_.state.record.combat.killDeathRatio));
        heading("Kills");
        pair("Total / Streak", figure("killsBestStreak"));
        pair("Kills per minute ", figure("killsPerMinute"));
        pair("Kills per round ", figure("killsPerRound"));
        heading("Deaths");
        pair("Total / Streak", figure("deathsWorstStreak"));
        pair("Deaths per minute ", figure("deathsPerMinute"));
        pair("Deaths per round ", figure("deathsPerRound"));
        endTable();
    }

    void mapTable() {
        beginTable();
        headerRow({"Map", "Time", "Wins", "Losses", "Ratio"});
        // Five columns for the five captions above, with the ratio in the last one, counted from
        // 0.
        listRows(kListMaps, 5, 4);
        endTable();
    }

    void vehicleTable() {
        beginTable();
        headerRow({"Vehicle", "Time", "Kills", "Deaths", "Ratio", "Road Kills"});
        // Here the ratio is not the last column: index 4 is the ratio and index 5 the road kills.
        listRows(kListVehicles, 6, 4);
        endTable();
    }

    void weaponTable() {
        beginTable();
        headerRow({"Weapon", "Time", "Kills", "Deaths", "Ratio", "Accuracy"});
        listRows(kListWeapons, 6, 4);
        endTable();
    }

    // A table of one row: a fixed label, then the first `values` cells of row 0 of `list`.
    void singleRow(const char* label, const char* list, int values) {
        // The label takes the place of column 0, so the values come from columns 1 to `values`.
        // With 4 values the row has 5 cells, which is what the expansion table has captions for.
        std::vector<Cell> cells{{L(label)}};
        for (int c = 1; c <= values; ++c) cells.push_back({cell(list, 0, c), c == 1});
        dataRow(cells);
    }

    void expansionTable() {
        beginTable();
        headerRow({"Expansion", "Bf2", "SF", "EF", "AF"});
        singleRow("Time", kListTimes, 4);
        endTable();
    }

    void armyTable() {
        beginTable();
        headerRow({"Army", "Time", "Wins", "Losses", "Ratio", "Best Round"});
        listRows(kListArmy, 6, 4);
        endTable();
    }

    void kitTable() {
        beginTable();
        headerRow({"Kit", "Time", "Kills", "Deaths", "Ratio"});
        listRows(kListKits, 5, 4);
        endTable();
    }

    void theatreTable() {
        beginTable();
        headerRow({"Theatre", "Time", "Wins", "Losses", "Ratio"});
        listRows(kListTheatres, 5, 4);
        endTable();
    }

    void usageTable() {
        beginTable();
        headerRow({"Usage", "Zipline", "Grappling Hook ", "Flash &amp; Gas "});
        // Three values and the label make the four cells that the captions above call for.
        singleRow("Deployments", kListUsage, 3);
        endTable();
    }

    void miscTable() {
        // Label r belongs to row r of the list, so the order here must follow the list's. The
        // labels are written as mark-up, hence the entities.
        static const char* const labels[] = {"PID",
                                             "Country",
                                             "Last EA Update",
                                             "Enrollment Date",
                                             "Last Battle On",
                                             "Favorite Victim (Kills)",
                                             "Worst Enemy (Kills)",
                                             "Kicked &amp; Banned",
                                             "Team: Kills, Damage, &amp; Vehicle Damage "};
        beginTable();
        line(L("<tr><th>Misc</th><th></th></tr>"));
        // The bound is written out: a new label also needs a larger number here and a matching row
        // in the list.
        for (int r = 0; r < 9; ++r) dataRow({{L(labels[r])}, {cell(kListMisc, r, 1), true}});
        endTable();
    }

    // ---- Awards -------------------------------------------------------------------------

    // The name the award's picture carries (a language file may have renamed it).
    QString awardName(const QString& control, const QString& builtIn) const {
        // The hint function may be unset, and it may answer with an empty text; in both cases the
        // built-in name is used. The result is escaped here, so the callers pass it on unchanged.
        const QString hint = s_.awardPanels.pictureHint ? s_.awardPanels.pictureHint(control) : QString();
        return HtmlEscape(hint.isEmpty() ? builtIn : hint);
    }

    // The picture name is not escaped: it comes from the code lists above, with a level added for
    // badges. The name has been escaped by awardName.
    QString awardPicture(const QString& picture, const QString& name) const {
        return L("<img src=\"images/awards/") + picture + L(".png\" alt=\"") + name +
               L("\" width=\"100\" height=\"100\" />");
    }

    // One award list cell. Pictures stand one per line; names are separated by `separator`,
    // and the last name has none after it.
    struct ListedAward {
        QString picture;  // the file name without ".png"
        // Escaped already, ready for the alt attribute or the cell text.
        QString name;
    };
    // Writes the cell even when no award is listed, so the row keeps its second column. The
    // separator is used only when pictures are off: for three names and ", " the lines are "A, ",
    // "B, " and "C".
    void awardCell(const std::vector<ListedAward>& awards, const char* separator) {
        line(L("<td>"));
        for (std::size_t i = 0; i < awards.size(); ++i) {
            const ListedAward& a = awards[i];
            if (o_.images)
                line(awardPicture(a.picture, a.name));
            else
                line(i + 1 < awards.size() ? a.name + L(separator) : a.name);
        }
        line(L("</td>"));
    }

    template <std::size_t N>
    void badgeList(const std::array<const char*, N>& codes, const char* separator) {
        std::vector<ListedAward> listed;
        // The level is the outer loop, so all first-level badges come before the second and third
        // levels. A badge can appear up to three times, once for each level shown.
        for (int level = 1; level <= 3; ++level) {
            for (const char* code : codes) {
                const auto award = awards::FindAward(L(code));
                // A code the catalogue does not know is left out, so its index is never read from
                // an empty result.
                if (!award) continue;
                const QString control = awards::BadgePictureControl(award->index, level);
                if (!s_.state.record.awards.BadgePictureShown(award->index, level)) continue;
                const QString name =
                    awardName(control, awards::BadgeImageName(awards::BadgeImage(award->index, level)));
                // The level is part of the picture's file name: code 1031105 at level 2 gives
                // "1031105_2".
                listed.push_back({L(code) + u'_' + QString::number(level), name});
            }
        }
        awardCell(listed, separator);
    }

    template <std::size_t N>
    void awardList(const std::array<const char*, N>& codes) {
        std::vector<ListedAward> listed;
        for (const char* code : codes) {
            const auto award = awards::FindAward(L(code));
            if (!award) continue;
            // Whatever is not a ribbon is treated as a medal, so the lists given to this method
            // must hold ribbons and medals only; the index of another kind would be looked up
            // among the medals.
            const bool ribbon = award->kind == awards::AwardKind::Ribbon;
            const QString control = ribbon ? awards::RibbonPictureControl(award->index, true)
                                           : awards::MedalPictureControl(award->index, true);
            const auto& held = s_.state.record.awards;
            // The index counts within its own kind, so it must be used with the array of that
            // kind.
            if (!(ribbon ? held.ribbonShown[size_t(award->index)] : held.medalShown[size_t(award->index)])) continue;
            const QString name =
                awardName(control, ribbon ? awards::RibbonName(award->index) : awards::MedalName(award->index));
            listed.push_back({L(code), name});
        }
        // The comma needs no blank after it, because each name ends its line and a browser shows a
        // line break as a space.
        awardCell(listed, ",");
    }

    void badgesTable() {
        beginPairTable();
        heading("Badges");
        // The row is opened and closed by hand, because badgeList writes its cell over several
        // lines while pair() takes a finished value for a single line.
        line(L("<tr><td>Bf2</td>"));
        badgeList(kBf2Badges, ", ");
        line(L("</tr>"));
        line(L("<tr><td>SF</td>"));
        badgeList(kSfBadges, ",");
        line(L("</tr>"));
        endTable();
    }

    void ribbonsTable() {
        beginPairTable();
        heading("Ribbons");
        line(L("<tr><td>Bf2</td>"));
        awardList(kBf2Ribbons);
        line(L("</tr>"));
        line(L("<tr><td>SF &amp; AF</td>"));
        awardList(kSecondRibbons);
        line(L("</tr>"));
        endTable();
    }

    void medalsTable() {
        beginPairTable();
        heading("Medals");
        line(L("<tr><td>Bf2</td>"));
        awardList(kBf2Medals);
        line(L("</tr>"));
        line(L("<tr><td>SF &amp; EF</td>"));
        awardList(kSecondMedals);
        line(L("</tr>"));
        endTable();
    }

    // ---- Footer -------------------------------------------------------------------------

    void footer() {
        const QString update = s_.addresses.update;
        // Without an update address the link is "#", which stays on the page itself.
        const QString home = update.isEmpty() ? QStringLiteral("#") : HtmlEscape(update + L("/kelmora/"));
        // The paragraph and its line break run on into the next line, so these two calls belong
        // together.
        line(L("<p align=\"center\" class=\"Stil1\">Generated with <a href=\"") + home + L("\">Kelmora ") +
             L(KELMORA_VERSION) + L("</a><br />"));
        line(L("   created on ") + HtmlEscape(ExportDateTimeText(o_.moment.local)) + L(" (") +
             HtmlEscape(o_.moment.zoneName) + L(")</p>"));
        // Closes the elements head() opened; the layout table has to be complete by now.
        line(L("</body>"));
        line(L("</html>"));
    }

    const ExportSources& s_;
    // Bound to the caller's object, so an options value made only for the constructor call would
    // be gone before build() reads it.
    const HtmlPageOptions& o_;
    const NickAndRank nick_;
    const QString stored_;  // the stored-state mark, empty for a live lookup
    QStringList lines_;
};

}  // namespace

// The builder lives for this one expression only, well within the life of the two references it
// keeps.
QStringList BuildHtmlPage(const ExportSources& session, const HtmlPageOptions& options) {
    return PageBuilder(session, options).build();
}

// Gives the bytes that the page's charset declaration promises: Latin-1, with character references
// for what that set lacks.
QByteArray HtmlPageBytes(const QStringList& lines) { return Latin1WithCharacterReferences(JoinCrLf(lines)); }

ExportOutcome ExportHTML(const ExportSources& session, const QString& folder, const QString& fileName, const ExportMoment& at) {
    const Settings& settings = session.settings;
    HtmlPageOptions options;
    options.images = settings.htmlImages;
    options.ratios = settings.htmlRatios;
    // One separator serves both the ratio computed for wins and losses and the grading of ratio
    // texts, so the two read numbers the same way.
    options.decimalSeparator = UserDecimalSeparator();
    // The same moment goes into the footer and, below, into a dated file name, so the two agree
    // even if building the page takes a while.
    options.moment = at;
    const QByteArray page = HtmlPageBytes(BuildHtmlPage(session, options));

    // The file name is worked out before the writing starts, so LastExportName is set even when
    // the file cannot be written.
    return WriteExportFile(folder, ExportFileName(session, fileName, at, QStringLiteral(".html")), page);
}

QString ExportFileName(const ExportSources& session, const QString& fileName, const ExportMoment& at, const QString& extension) {
    QString name = fileName;
    // A dated name replaces the given one entirely. The extension is used in this case only;
    // otherwise the caller's name is kept as it is and must bring its own.
    if (session.settings.dateasfilename) {
        const NickAndRank nick = CutNickAndRank(ShownNicknameLine(session));
        name = DatedExportName(nick.present ? nick.nickname : QString(), at.local, extension);
    }
    // Although the session is passed as const, this changes its state: a call made just to learn
    // the name also replaces the remembered one.
    session.state.LastExportName = name;
    return name;
}

}  // namespace kelmora
