/*
 * Orders the rows of one view-model list by the texts of one column. A header click first updates
 * the shared SortState; then SortBy copies the rows out, sorts them with one of two cell
 * comparisons and writes them back. Each comparison prepares both texts for the separator and the
 * direction, reads them in the column's kind and falls back to text order when neither can be
 * read.
 */
#include "common/list_sort.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "common/helpers.h"
#include "common/view_model.h"

namespace kelmora {

QChar SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QChar(u'.') : point.front();
}

namespace {

int Sign(qint64 v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Works on single UTF-16 units, so "ä" and "Ä" stay different and both sort after Z.
QChar FoldAsciiUpper(QChar c) { return (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c; }

// Text order ignoring the case of A to Z only; a text that is the beginning of the other
// goes first.
int CompareText(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = FoldAsciiUpper(a[i]).unicode() - FoldAsciiUpper(b[i]).unicode();
        if (d != 0) return d;
    }
    return Sign(a.size() - b.size());
}

// Reads by the rules of the C locale whatever the system uses: a text with group separators, an
// empty text and a value beyond 64 bits give nothing.
std::optional<qint64> ReadInteger(const QString& text) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

// A decimal number written with `separator`; a text with the other separator is unreadable.
std::optional<double> ReadDecimal(const QString& text, QChar separator) {
    if (separator != u'.' && text.contains(u'.')) return std::nullopt;
    QString t = text;
    if (separator != u'.') t.replace(separator, u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<qint64> ReadDuration(const QString& text) {
    const QString sep = QStringLiteral(":");
    const auto h = ReadInteger(GetField(text, sep, 1));
    const auto m = ReadInteger(GetField(text, sep, 2));
    const auto s = ReadInteger(GetField(text, sep, 3));
    if (!h || !m || !s) return std::nullopt;
    // "123:04:05" gives 442800 + 240 + 5 = 443045. Minutes and seconds are not limited to 59, so
    // "0:90:00" equals "1:30:00".
    return *h * 3600 + *m * 60 + *s;
}

// The whole number before the first "%" (the whole text when there is none).
std::optional<qint64> ReadPercentage(const QString& text) {
    // Without a "%" indexOf gives -1, and left(-1) returns the whole text.
    return ReadInteger(text.left(text.indexOf(u'%')));
}

// Orders two values read by `read`: unreadable texts first, among themselves as text.
template <typename Read>
int CompareRead(const QString& a, const QString& b, Read read) {
    const auto va = read(a);
    const auto vb = read(b);
    if (va && vb) return *va < *vb ? -1 : (*vb < *va ? 1 : 0);
    if (!va && !vb) return CompareText(a, b);
    return va ? 1 : -1;
}

// Steps shared by both comparisons: the comma rule and the direction.
std::pair<QString, QString> Prepare(QString a, QString b, int direction, QChar decimalSeparator) {
    if (decimalSeparator == u',') {
        a.replace(u'.', u',');
        b.replace(u'.', u',');
    }
    // Exchanging the operands reverses the whole order, so unreadable texts come last when
    // descending, while equal cells still compare as 0 and their rows keep their order.
    if (direction == 1) std::swap(a, b);
    return {a, b};
}

using Comparison = int (*)(const QString&, const QString&, int, int, QChar);

void SortBy(ViewModel& view, const QString& list, int column, int direction, std::span<const int> kinds,
            QChar decimalSeparator, Comparison compare) {
    const int kind = column >= 0 && column < static_cast<int>(kinds.size()) ? kinds[column] : SortKind::Text;
    std::vector<QStringList> rows = view.rows(list);
    // A row too short for the column counts as an empty cell, which a number column cannot read
    // and so places first in ascending order.
    auto cellOf = [column](const QStringList& row) {
        return column >= 0 && column < row.size() ? row[column] : QString();
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& x, const QStringList& y) {
        return compare(cellOf(x), cellOf(y), kind, direction, decimalSeparator) < 0;
    });
    view.replaceRows(list, std::move(rows));
}

// Updates the shared direction and last clicked column for a click on `column`.
void RegisterClick(SortState& state, int column) {
    // The comparison needs the previous lastClicked, so that is updated afterwards. From a fresh
    // state, clicks on columns 3, 3, 3, 5 give the directions 0, 1, 0, 0.
    state.direction = column == state.lastClicked ? 1 - state.direction : 0;
    state.lastClicked = column;
}

}  // namespace

int CompareCells(const QString& a, const QString& b, int kind, int direction, QChar decimalSeparator) {
    const auto [x, y] = Prepare(a, b, direction, decimalSeparator);
    switch (kind) {
        case SortKind::Integer:
            return CompareRead(x, y, ReadInteger);
        case SortKind::Decimal:
            return CompareRead(
                x, y, [decimalSeparator](const QString& t) { return ReadDecimal(t, decimalSeparator); });
        case SortKind::Duration:
            return CompareRead(x, y, ReadDuration);
        case SortKind::Percentage:
            return CompareRead(x, y, ReadPercentage);
        default:
            return CompareText(x, y);
    }
}

int ComparePlayerSearchCells(const QString& a, const QString& b, int kind, int direction,
                             QChar decimalSeparator) {
    // Decimals are compared as text here, so ascending order puts "10.5" before "9.5".
    const auto [x, y] = Prepare(a, b, direction, decimalSeparator);
    return kind == SortKind::Integer ? CompareRead(x, y, ReadInteger) : CompareText(x, y);
}

void SortRows(ViewModel& view, const QString& list, int column, int direction, std::span<const int> kinds,
              QChar decimalSeparator) {
    SortBy(view, list, column, direction, kinds, decimalSeparator, CompareCells);
}

void ColumnClick(SortState& state, ViewModel& view, const QString& list, int column,
                 std::span<const int> kinds, QChar decimalSeparator) {
    RegisterClick(state, column);
    state.sortColumn = column;
    SortRows(view, list, state.sortColumn, state.direction, kinds, decimalSeparator);
}

void PlayerSearchColumnClick(SortState& state, ViewModel& view, const QString& list, int column,
                             std::span<const int> kinds, QChar decimalSeparator) {
    RegisterClick(state, column);
    state.playerSearchColumn = column;
    SortBy(view, list, state.playerSearchColumn, state.direction, kinds, decimalSeparator,
           ComparePlayerSearchCells);
}

// As lastClicked stays, a later click on this column reverses the direction only if the column was
// also the last one clicked; otherwise it sorts ascending.
void SortList(SortState& state, ViewModel& view, const QString& list, int column, int direction,
              std::span<const int> kinds, QChar decimalSeparator) {
    state.sortColumn = column;
    state.direction = direction;
    SortRows(view, list, state.sortColumn, state.direction, kinds, decimalSeparator);
}

std::uint32_t RowColour(int position) { return position % 2 == 0 ? 0xF0F0F0u : 0xFFFFFFu; }

}  // namespace kelmora
