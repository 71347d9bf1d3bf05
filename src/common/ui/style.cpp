/*
 * Sets the application-wide style and palette and maps status codes to text colours. The palette
 * is built in one place and given to both the application and the tooltips. ApplyKelmoraStyle
 * installs the style before the palette, and StatusTextColor stands apart from both: it returns a
 * colour for a single label, which ViewBinder writes into that label's own palette.
 */
#include "common/ui/style.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>

#include "common/ui/kelmora_style.h"
#include "common/view_model.h"

namespace kelmora {

namespace {

// Soft grey-blue surfaces, dark slate text and a muted olive accent that suits the game.
QPalette KelmoraPalette() {
    const QColor window(0xEC, 0xEF, 0xF1);
    const QColor base(0xFF, 0xFF, 0xFF);
    const QColor alternate(0xF3, 0xF5, 0xF6);
    const QColor text(0x1F, 0x29, 0x33);
    const QColor button(0xE2, 0xE6, 0xE9);
    const QColor accent(0x55, 0x6B, 0x2F);
    const QColor disabledText(0x9A, 0xA5, 0xB1);

    QPalette p;
    // setColor without a colour group sets the active, inactive and disabled groups alike, which
    // is why the greyed text is written last, over these values.
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, alternate);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::PlaceholderText, disabledText);
    // Hints are shown on a white background.
    p.setColor(QPalette::ToolTipBase, Qt::white);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::Midlight, QColor(0xF5, 0xF7, 0xF8));
    p.setColor(QPalette::Mid, QColor(0xB8, 0xC0, 0xC8));
    p.setColor(QPalette::Dark, QColor(0x8A, 0x94, 0x9E));
    p.setColor(QPalette::Shadow, QColor(0x50, 0x58, 0x60));
    // Only the text roles differ for disabled widgets; their surfaces keep the normal colours.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

}  // namespace

void ApplyKelmoraStyle(QApplication& app) {
    // The application takes ownership of the style. It comes before the palette because changing
    // the style can reset the application's palette.
    app.setStyle(new KelmoraStyle);
    const QPalette palette = KelmoraPalette();
    app.setPalette(palette);
    // Tooltips keep a palette of their own, so the application's palette alone would not be
    // certain to reach them.
    QToolTip::setPalette(palette);
}

// Takes a plain number and casts it back to StatusColor. A number that matches no case falls out
// of the switch and gives black, the same as StatusColor::Black.
QColor StatusTextColor(int statusColor) {
    switch (static_cast<StatusColor>(statusColor)) {
        case StatusColor::Lime:
            return QColor(0x00, 0xC8, 0x00);
        case StatusColor::Red:
            return QColor(0xD0, 0x10, 0x10);
        case StatusColor::Black:
            break;
    }
    return QColor(Qt::black);
}

}  // namespace kelmora
