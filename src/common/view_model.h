#pragma once
// What the windows show, computed by the core and kept by control name.
//
// The core (lookup handlers, overview, tables, progress) writes texts, hints, visibility,
// gauge values, picture indexes and list cells here; the windows render every change
// (they listen to `changed`), and the command-line tool reads the same values. A control
// of the main window is named by its objectName ("La_Globalpoints"); a control of another
// window by window and control ("Load/La_status"); a window itself by its name ("Load").
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kelmora {

enum class ViewField { Text, Hint, Visible, Enabled, Value, Maximum, Picture, Color, Cell, Rows };

// Colours the core asks for; the windows map them to their palette.
enum class StatusColor { Black, Lime, Red };

class ViewModel : public QObject {
    Q_OBJECT
public:
    explicit ViewModel(QObject* parent = nullptr) : QObject(parent) {}

    void setText(const QString& control, const QString& text);
    QString text(const QString& control) const;
    bool hasText(const QString& control) const;

    void setHint(const QString& control, const QString& hint);
    QString hint(const QString& control) const;

    void setVisible(const QString& control, bool visible);
    // Controls never touched by the core report `fallback`.
    bool isVisible(const QString& control, bool fallback = true) const;

    void setEnabled(const QString& control, bool enabled);
    bool isEnabled(const QString& control, bool fallback = true) const;

    // Gauges clamp their value to 0..maximum (maximum 100 unless set otherwise).
    void setValue(const QString& control, qint64 value);
    qint64 value(const QString& control) const;
    void setMaximum(const QString& control, qint64 maximum);
    qint64 maximum(const QString& control) const;

    // Index into the picture list the control shows from; -1 clears the picture.
    void setPicture(const QString& control, int index);
    int picture(const QString& control) const;

    void setColor(const QString& control, StatusColor color);
    StatusColor color(const QString& control) const;

    // List views: column 0 is the row caption, column n the n-th sub-item.
    // setRows lays out a list with empty cells; setCell grows the list when needed.
    void setRows(const QString& list, int rows, int columns);
    void setCell(const QString& list, int row, int column, const QString& text);
    QString cell(const QString& list, int row, int column) const;
    int rowCount(const QString& list) const;
    const std::vector<QStringList>& rows(const QString& list) const;
    // Replaces every row at once (a sort reorders rows this way).
    void replaceRows(const QString& list, std::vector<QStringList> rows);

    // Every control name the core has written, for renderers that apply the whole state.
    QStringList controls() const { return state_.keys(); }

Q_SIGNALS:
    // row and column are -1 except for ViewField::Cell.
    void changed(const QString& control, kelmora::ViewField field, int row, int column);

private:
    struct State {
        std::optional<QString> text;
        std::optional<QString> hint;
        std::optional<bool> visible;
        std::optional<bool> enabled;
        qint64 value = 0;
        qint64 maximum = 100;
        int picture = -1;
        StatusColor color = StatusColor::Black;
        std::vector<QStringList> rows;
    };
    State& at(const QString& control);
    const State* find(const QString& control) const;
    QHash<QString, State> state_;
};

}  // namespace kelmora
