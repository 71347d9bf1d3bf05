#pragma once
// Kelmora's look on top of Fusion: framed group boxes with their bold title set into the top
// line, flat list headers with the sort arrow at the right, slim olive progress bars, a line
// above the status bar and framed hints.
//
// This is painted by a proxy style rather than an application style sheet: a style sheet keeps
// a cache of resolved rules for every widget of every window, several megabytes for the main
// window's seven pages alone, and resolves them again on every show.
#include <QProxyStyle>

namespace kelmora {

class KelmoraStyle : public QProxyStyle {
    Q_OBJECT
public:
    KelmoraStyle();

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

}  // namespace kelmora
