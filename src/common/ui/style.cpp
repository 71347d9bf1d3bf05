#include "common/ui/style.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QToolTip>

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
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    return p;
}

const char* const kStyleSheet = R"(
QGroupBox {
    font-weight: bold;
    border: 1px solid #B8C0C8;
    border-radius: 4px;
    margin-top: 8px;
    padding: 6px 2px 2px 2px;
    background: #F6F8F9;
}
QGroupBox::title {
    subcontrol-origin: margin;
    left: 8px;
    padding: 0 3px;
    color: #556B2F;
}
QGroupBox QLabel, QGroupBox QTreeWidget, QGroupBox QComboBox, QGroupBox QPushButton,
QGroupBox QProgressBar, QGroupBox QPlainTextEdit {
    font-weight: normal;
}
QTreeWidget {
    border: 1px solid #C4CBD2;
    gridline-color: #E1E5E9;
}
QHeaderView::section {
    background: #E2E6E9;
    border: none;
    border-right: 1px solid #C4CBD2;
    border-bottom: 1px solid #C4CBD2;
    padding: 2px 4px;
}
/* A sort arrow of its own place at the right of the section: the caption is then laid out
   beside it, also a right-aligned one, instead of under it. */
QHeaderView::up-arrow, QHeaderView::down-arrow {
    subcontrol-origin: padding;
    subcontrol-position: center right;
    width: 9px;
    height: 9px;
}
QProgressBar {
    border: 1px solid #B8C0C8;
    border-radius: 3px;
    background: #FFFFFF;
    text-align: center;
    max-height: 14px;
}
QProgressBar::chunk {
    background: #7A944A;
    border-radius: 2px;
}
QStatusBar {
    border-top: 1px solid #C4CBD2;
}
/* The donation reminder is a black window. */
QWidget#Paypal {
    background: #000000;
}
QWidget#Paypal QCheckBox {
    color: #E6E6E6;
}
QToolTip {
    background: #FFFFFF;
    color: #1F2933;
    border: 1px solid #8A949E;
}
)";

}  // namespace

void ApplyKelmoraStyle(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    const QPalette palette = KelmoraPalette();
    app.setPalette(palette);
    QToolTip::setPalette(palette);
    app.setStyleSheet(QString::fromLatin1(kStyleSheet));
}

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
