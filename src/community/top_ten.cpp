/*
 * Fetches the ten best players of one category and writes them into the list's cells in the view
 * model. The constructor fills the cells with placeholders and hooks the controller to the
 * dispatcher and the lookup controller; a request then goes out, and its answer comes back through
 * ShowTopTen to the parser. The parser finds its fields by name in the answer's own header. The
 * "N/A" placeholder is shared state: the parser leaves it in rows it has no data for, and the
 * double-click lookup reads it as "no player".
 */
#include "community/top_ten.h"

#include <QStringList>
#include <cstdint>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/messages.h"
#include "service/debug_log.h"
#include "service/progress.h"
#include "service/request.h"
#include "service/tokeniser.h"
#include "service/validity.h"
#include "common/language_tables.h"
#include "common/view_model.h"
#include "service/dispatcher.h"
#include "service/request_feedback.h"
#include "stats/lookup.h"
#include "stats/table_layout.h"

namespace kelmora {

namespace {

const QString kList = QString::fromLatin1(kListTopTen);

}  // namespace

// The position in this table is the category number used everywhere else, so combat has to stay at
// kTopTenCombat (3). The field names are looked up in the answer's header: commander reads
// "coscore" and "cotime", while the other three share "totaltime".
const std::array<TopTenCategory, 4>& TopTenCategories() {
    static const std::array<TopTenCategory, 4> categories = {{
        {"overall", "score", "totaltime", "countrycode"},
        {"commander", "coscore", "cotime", "countrycode"},
        {"team", "teamscore", "totaltime", "countrycode"},
        {"combat", "totalkills", "totaltime", "countrycode"},
    }};
    return categories;
}

int TopTenCategoryIndex(const QString& id) {
    for (int i = 0; i < static_cast<int>(TopTenCategories().size()); ++i)
        if (id == QLatin1String(TopTenCategories()[i].id)) return i;
    return -1;
}

void InitTopTen(ViewModel& view) {
    view.setRows(kList, kTopTenRows, 6);
    for (int r = 0; r < kTopTenRows; ++r) {
        // The cell order has to match ReadTopTen, which writes its five fields to columns 1 to 5
        // and leaves the place number in column 0 as set here.
        const QStringList cells{QString::number(r + 1), QStringLiteral("N/A"), QStringLiteral("0"),
                                QStringLiteral("0"),    QStringLiteral("00:00:00"), QStringLiteral("N/A")};
        for (int c = 0; c < cells.size(); ++c) view.setCell(kList, r, c, cells[c]);
    }
}

TopTenResult ReadTopTen(const QString& answer, int category, ViewModel& view, const LanguageTables& language) {
    TopTenResult result;
    // A rejected answer returns before the caption or a cell is touched, so the previous list
    // stays on screen under the red status.
    if (IsAnswerRejected(RequestKind::TopTen, answer)) {
        result.status = language.msg(Msg::RequestFailed);
        progress::SetStatus(view, result.status, StatusColor::Red);
        result.outcome = TopTenResult::Outcome::Rejected;
        return result;
    }
    progress::SetStatus(view, language.msg(Msg::ReadingData), StatusColor::Lime);
    const QStringList tokens = SplitFields(answer);

    // The header list: the second "H" token and everything up to the next "D".
    QStringList header;
    qsizetype first = -1;  // position of the first data row's "D"
    int headers = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // The count goes up only on an "H" token, so the first header block is passed over. For H
        // asof D 5 H n nick pid D 1 Ann 77 the header becomes H, n, nick, pid and `first` is 8.
        if (tokens[i] == QLatin1String("H") && ++headers == 2) {
            qsizetype j = i;
            while (j < tokens.size() && tokens[j] != QLatin1String("D")) header.append(tokens[j++]);
            // Without a "D" after the header `first` stays -1 and no row is read.
            if (j < tokens.size()) first = j;
            break;
        }
    }

    // An unknown category is read as overall instead of indexing outside the table.
    if (category < 0 || category >= static_cast<int>(TopTenCategories().size())) category = 0;
    result.scoreCaption = language.msg(category == kTopTenCombat ? Msg::Kills : Msg::Score);
    view.setText(kTopTenScoreCaption, result.scoreCaption);

    const TopTenCategory& c = TopTenCategories()[category];
    const QString fields[] = {QStringLiteral("nick"), QStringLiteral("pid"), QLatin1String(c.scoreField),
                              QLatin1String(c.timeField), QLatin1String(c.countryField)};
    // The header keeps its leading "H", which takes the same place as a row's "D". A field's index
    // in the header is therefore also its distance from the row's "D", and `width` is the distance
    // between rows: with `first` 8 and width 4, row 1 starts at 12 and its "nick" (index 2) is
    // token 14.
    const qsizetype width = header.size();
    if (first >= 0) {
        for (int r = 0; r < kTopTenRows; ++r) {
            // A row is read only when it is there: its "D" marker and all its fields.
            const qsizetype start = first + width * r;
            if (start >= tokens.size() || tokens[start] != QLatin1String("D")) break;
            bool complete = true;
            for (const QString& f : fields) {
                const qsizetype at = header.indexOf(f);
                // Index -1 means the header lacks the field, and 0 would be the "H" itself. All
                // five fields are tested before one is written, so a row cut off at the end of the
                // answer leaves its old cells whole.
                complete = complete && at > 0 && at < width && start + at < tokens.size();
            }
            if (!complete) break;
            QStringList row{QString::number(r + 1)};
            for (int f = 0; f < 5; ++f) {
                QString value = tokens[start + header.indexOf(fields[f])];
                // Field 3 is the time. If it does not convert, the nickname, PID and score of this
                // row are already in the view, but the row is in neither `rows` nor `rowsWritten`,
                // and the token log is skipped.
                if (f == 3) {
                    try {
                        value = SecondsToHms(static_cast<std::uint32_t>(StrictToInt(value)));
                    } catch (const ConversionError&) {
                        result.outcome = TopTenResult::Outcome::ConversionError;
                        return result;
                    }
                }
                view.setCell(kList, r, f + 1, value);
                row.append(value);
            }
            result.rows.push_back(row);
            ++result.rowsWritten;
        }
    }
    AppendTokenLog(view, QStringLiteral("Top Ten"), tokens);
    return result;
}

QString TopTenLookupName(const ViewModel& view, int row) {
    // The first row stands for the whole list: while it has no player, no other row is looked up.
    if (view.cell(kList, 0, 1) == QLatin1String("N/A")) return QString();
    if (row < 0 || row >= view.rowCount(kList)) return QString();
    // A row the answer did not fill (fewer than ten players) still reads "N/A": no player.
    if (view.cell(kList, row, 1) == QLatin1String("N/A")) return QString();
    // Cells hold whole answer fields, so a nickname with a blank is looked up whole.
    return SplitFields(view.cell(kList, row, 1)).value(0);
}

TopTenController::TopTenController(TopTenParts parts, QObject* parent) : QObject(parent), s_(parts) {
    InitTopTen(s_.view);
    // The handler captures `this` and passes on only the body; the second argument is not used.
    s_.dispatcher.registerHandler(RequestKind::TopTen, [this](const QString& body, const QString&) { ShowTopTen(body); });
    s_.requestFeedback.follow({RequestKind::TopTen});
    s_.lookup.RequestTopTen = [this] { RequestTopTen(); };
}

void TopTenController::setCategory(int index) {
    // An index outside the table is ignored, which keeps category_ valid for the unchecked
    // subscript in RequestTopTen.
    if (index >= 0 && index < static_cast<int>(TopTenCategories().size())) category_ = index;
}

void TopTenController::RequestTopTen() {
    const QString id = QString::fromLatin1(TopTenCategories()[category_].id);
    try {
        s_.dispatcher.StartRequest(RequestUrl(s_.addresses, RequestKind::TopTen, id), RequestKind::TopTen,
                                   UserAgentFor(RequestKind::TopTen));
    } catch (const ConversionError& e) {
        s_.messages.showMessage(MessageType::Error, e.message());
    }
}

void TopTenController::RenameScoreColumn() {
    // Uses the category of the list on screen, not the selected one: with combat shown and team
    // just selected, the caption stays "kills" until a new answer is read.
    if (shownCategory_ < 0) return;
    s_.view.setText(kTopTenScoreCaption, s_.language.msg(shownCategory_ == kTopTenCombat ? Msg::Kills : Msg::Score));
}

void TopTenController::ShowTopTen(const QString& body) {
    const TopTenResult result = ReadTopTen(body, category_, s_.view, s_.language);
    // A conversion error counts as shown too, because ReadTopTen has by then changed the caption
    // and perhaps some rows.
    if (result.outcome != TopTenResult::Outcome::Rejected) shownCategory_ = category_;
    if (result.outcome == TopTenResult::Outcome::ConversionError) {
        const LanguageTables& l = s_.language;
        s_.messages.showMessage(MessageType::Error, QStringLiteral("[") + l.msg(Msg::TopTen) + u' ' + l.msg(Msg::ErrorWord) +
                                                        QStringLiteral("] ") + l.msg(Msg::ConversionError));
    }
    // Emitted for every outcome, so receivers have to look at `outcome` before using the rows.
    Q_EMIT answered(result);
}

}  // namespace kelmora
