#pragma once
// A one-line label that never widens its window. A text wider than the label is cut in the
// middle with "…", so that its beginning and its end both show (on the nickname line: the mark
// of a stored lookup in front, the rank and PID at the end), and the whole text becomes the
// label's tooltip, which the status bar also shows while the mouse is over it.
#include <QLabel>

namespace kelmora {

class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The text as it is drawn at the label's current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The tooltip follows the text and the width: QLabel::setText is not virtual, so this is
    // done whenever the label is resized or painted, which every new text causes.
    void updateToolTip();
};

}  // namespace kelmora
