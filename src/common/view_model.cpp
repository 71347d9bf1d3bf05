/*
 * Holds what the user interface should show as plain data, one entry per control name, and
 * announces each change by signal. A setter stores first and emits afterwards, so a listener such
 * as ViewBinder can read the new value back while it handles the signal. The signal is sent even
 * if the value is the same as before. Fields that were never written stay distinguishable from
 * written ones where a getter takes a fallback or hasText is asked.
 */
#include "common/view_model.h"

#include <algorithm>

namespace kelmora {

// Creates the entry when the name is new, so it is for setters. Getters use find, which returns
// nullptr for an unknown name and adds nothing.
ViewModel::State& ViewModel::at(const QString& control) { return state_[control]; }

const ViewModel::State* ViewModel::find(const QString& control) const {
    auto it = state_.constFind(control);
    return it == state_.constEnd() ? nullptr : &it.value();
}

void ViewModel::setText(const QString& control, const QString& text) {
    at(control).text = text;
    Q_EMIT changed(control, ViewField::Text, -1, -1);
}

QString ViewModel::text(const QString& control) const {
    const State* s = find(control);
    return s && s->text ? *s->text : QString();
}

// Tells a text written as empty from one never written; text() returns an empty string for both.
// ViewBinder relies on this to keep a widget's built-in caption.
bool ViewModel::hasText(const QString& control) const {
    const State* s = find(control);
    return s && s->text.has_value();
}

void ViewModel::setHint(const QString& control, const QString& hint) {
    at(control).hint = hint;
    Q_EMIT changed(control, ViewField::Hint, -1, -1);
}

QString ViewModel::hint(const QString& control) const {
    const State* s = find(control);
    return s && s->hint ? *s->hint : QString();
}

void ViewModel::setVisible(const QString& control, bool visible) {
    at(control).visible = visible;
    Q_EMIT changed(control, ViewField::Visible, -1, -1);
}

// The fallback covers both a control without an entry and an entry whose visibility was never set.
bool ViewModel::isVisible(const QString& control, bool fallback) const {
    const State* s = find(control);
    return s && s->visible ? *s->visible : fallback;
}

void ViewModel::setEnabled(const QString& control, bool enabled) {
    at(control).enabled = enabled;
    Q_EMIT changed(control, ViewField::Enabled, -1, -1);
}

bool ViewModel::isEnabled(const QString& control, bool fallback) const {
    const State* s = find(control);
    return s && s->enabled ? *s->enabled : fallback;
}

void ViewModel::setValue(const QString& control, qint64 value) {
    State& s = at(control);
    // With a maximum of 100, 150 is stored as 100 and -5 as 0. The inner max keeps the upper bound
    // from falling below 0, which std::clamp does not allow.
    s.value = std::clamp<qint64>(value, 0, std::max<qint64>(0, s.maximum));
    Q_EMIT changed(control, ViewField::Value, -1, -1);
}

qint64 ViewModel::value(const QString& control) const {
    const State* s = find(control);
    return s ? s->value : 0;
}

void ViewModel::setMaximum(const QString& control, qint64 maximum) {
    State& s = at(control);
    s.maximum = maximum;
    // A value above the new maximum is cut down and does not come back when the maximum rises
    // again. Set the maximum first: 500 written under a maximum of 100 stays 100 after the maximum
    // becomes 1000.
    s.value = std::clamp<qint64>(s.value, 0, std::max<qint64>(0, maximum));
    Q_EMIT changed(control, ViewField::Maximum, -1, -1);
}

qint64 ViewModel::maximum(const QString& control) const {
    const State* s = find(control);
    // A control without an entry reports 100, so that a gauge has a usable range.
    return s ? s->maximum : 100;
}

void ViewModel::setPicture(const QString& control, int index) {
    at(control).picture = index;
    Q_EMIT changed(control, ViewField::Picture, -1, -1);
}

int ViewModel::picture(const QString& control) const {
    const State* s = find(control);
    return s ? s->picture : -1;
}

void ViewModel::setColor(const QString& control, StatusColor color) {
    at(control).color = color;
    Q_EMIT changed(control, ViewField::Color, -1, -1);
}

StatusColor ViewModel::color(const QString& control) const {
    const State* s = find(control);
    return s ? s->color : StatusColor::Black;
}

// Discards the old rows with their texts and starts again with empty cells. A negative row count
// gives an empty list.
void ViewModel::setRows(const QString& list, int rows, int columns) {
    State& s = at(list);
    s.rows.assign(std::max(0, rows), QStringList());
    for (QStringList& r : s.rows) {
        for (int c = 0; c < columns; ++c) r.append(QString());
    }
    Q_EMIT changed(list, ViewField::Rows, -1, -1);
}

// Grows the list as needed: row 2, column 1 in an empty list makes three rows, pads the last to
// two cells, and sends Rows before Cell. Negative positions are ignored.
void ViewModel::setCell(const QString& list, int row, int column, const QString& text) {
    if (row < 0 || column < 0) return;
    State& s = at(list);
    bool grew = false;
    if (static_cast<int>(s.rows.size()) <= row) {
        s.rows.resize(row + 1);
        grew = true;
    }
    QStringList& r = s.rows[row];
    while (r.size() <= column) r.append(QString());
    r[column] = text;
    // Sent only after the text is stored, so a listener that redraws the whole list already finds
    // it.
    if (grew) Q_EMIT changed(list, ViewField::Rows, -1, -1);
    Q_EMIT changed(list, ViewField::Cell, row, column);
}

QString ViewModel::cell(const QString& list, int row, int column) const {
    const State* s = find(list);
    if (!s || row < 0 || row >= static_cast<int>(s->rows.size())) return QString();
    const QStringList& r = s->rows[row];
    // Rows may differ in length, so the column is checked against this row alone; outside it the
    // cell reads as empty.
    return column >= 0 && column < r.size() ? r[column] : QString();
}

int ViewModel::rowCount(const QString& list) const {
    const State* s = find(list);
    return s ? static_cast<int>(s->rows.size()) : 0;
}

const std::vector<QStringList>& ViewModel::rows(const QString& list) const {
    // Static, so that the reference returned for an unknown list stays valid. A reference to real
    // rows should be used before the next write to the model, which may replace them.
    static const std::vector<QStringList> none;
    const State* s = find(list);
    return s ? s->rows : none;
}

// Takes over a complete set of rows with a single signal, where setCell would send at least one
// per cell.
void ViewModel::replaceRows(const QString& list, std::vector<QStringList> rows) {
    at(list).rows = std::move(rows);
    Q_EMIT changed(list, ViewField::Rows, -1, -1);
}

}  // namespace kelmora
