#pragma once
// The description panels under the award pictures: large picture, name, requirement lines
// with status picture and gauge. The core fills them through the view model; these classes
// own the controls and place the gauges after the labels once a panel has been filled.
#include <QGroupBox>
#include <array>

class QFrame;
class QLabel;
class QProgressBar;

namespace kelmora {

// One requirement line: status picture, requirement label, gauge.
struct RequirementLine {
    QLabel* status = nullptr;
    QLabel* label = nullptr;
    QProgressBar* gauge = nullptr;
};

// "Description - Ribbons" (GB_describbons) and "Description - Medals" (GB_descmedals).
class AwardDescriptionPanel : public QGroupBox {
    Q_OBJECT
public:
    enum class Kind { Ribbons, Medals };
    AwardDescriptionPanel(Kind kind, QWidget* parent = nullptr);
    // Moves each gauge 10 pixels right of the end of its label.
    void relayout();
    const std::array<RequirementLine, 4>& lines() const { return lines_; }

private:
    std::array<RequirementLine, 4> lines_;
};

// "Description - Badges" (GB_descbadges): the clicked level and the next level side by side.
class BadgeDescriptionPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit BadgeDescriptionPanel(QWidget* parent = nullptr);
    // Places lines and gauges top-down by the labels' widths and sets the panel's height.
    void relayout();
    const std::array<RequirementLine, 3>& current() const { return current_; }
    const std::array<RequirementLine, 3>& next() const { return next_; }

private:
    // Lays out one column; returns the top of its third gauge.
    int layoutColumn(std::array<RequirementLine, 3>& lines, const int limits[3]);

    std::array<RequirementLine, 3> current_;
    std::array<RequirementLine, 3> next_;
    QLabel* picture_ = nullptr;
    QFrame* dividers_[2] = {};
};

// A requirement gauge: 100 × 12, 0..100 with its percentage, hidden until a slot sets it.
QProgressBar* MakeRequirementGauge(const QString& name, QWidget* parent);

}  // namespace kelmora
