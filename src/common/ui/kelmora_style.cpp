/*
 * Draws plain group boxes, tree widget frames, list headers, progress bars, the status bar's top
 * line and tooltips in its own look, and passes other requests on to Qt's Fusion style. Small
 * helpers work out the rectangles of titles, captions and sort arrows, and both the drawing and
 * Qt's geometry queries use them, so that things are painted where the layout expects them. A
 * group box with a check box goes to Fusion for drawing, geometry and size alike, because the
 * three must agree.
 */
#include "common/ui/kelmora_style.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTreeWidget>

namespace kelmora {

namespace {

// Colours of the frames and surfaces (the palette in style.cpp gives the rest).
const QColor kGroupBorder(0xB8, 0xC0, 0xC8);
const QColor kGroupSurface(0xF6, 0xF8, 0xF9);
const QColor kGroupTitle(0x55, 0x6B, 0x2F);
// Also colours the lines of the header sections and the line above the status bar.
const QColor kListBorder(0xC4, 0xCB, 0xD2);
const QColor kHeaderSurface(0xE2, 0xE6, 0xE9);
const QColor kGaugeBorder(0xB8, 0xC0, 0xC8);
const QColor kGaugeChunk(0x7A, 0x94, 0x4A);
const QColor kHintBorder(0x8A, 0x94, 0x9E);

// Group box geometry: the frame starts this far below the top, so the title sits on its line.
constexpr int kGroupFrameTop = 8;
constexpr int kGroupRadius = 4;
constexpr int kGroupTitleLeft = 8;
constexpr int kGroupTitlePadding = 3;
constexpr int kGroupPaddingTop = 6;
// Applies at the left, the right and the bottom; the top has its own, larger padding.
constexpr int kGroupPadding = 2;

// List header sections: padding around the caption, a line at the right and at the bottom,
// and the sort arrow's square at the right edge.
constexpr int kHeaderPadX = 4;
constexpr int kHeaderPadY = 2;
constexpr int kHeaderArrow = 9;

// Progress bars are slim; their chunk is inset by the frame line.
constexpr int kGaugeMaxHeight = 14;
constexpr int kGaugeRadius = 3;
constexpr int kChunkRadius = 2;

// Measuring and drawing must both use this font: a box measured in the plain font would be too
// narrow for the bold title.
QFont TitleFont(const QFont& font) {
    QFont bold(font);
    bold.setBold(true);
    return bold;
}

// Qt sets this flag for a group box that has a check box. Test the control type first: the same
// bit stands for other parts in other complex controls. The option must not be null.
bool Checkable(const QStyleOptionComplex* option) {
    return option->subControls.testFlag(QStyle::SC_GroupBoxCheckBox);
}

// The title's box: in the margin above the frame, inset from the left, text plus padding.
QRect TitleRect(const QStyleOptionGroupBox& box, const QWidget* widget) {
    // The invalid rectangle tells DrawGroupBox to leave the frame line whole and to draw no title.
    if (box.text.isEmpty()) return {};
    const QFont font = TitleFont(widget ? widget->font() : QFont());
    const QFontMetrics metrics(font);
    // A space's width of air, half on either side of the text, besides the padding.
    const int width = metrics.horizontalAdvance(box.text) + metrics.horizontalAdvance(u' ') + 2 * kGroupTitlePadding;
    QRect r(box.rect.left() + kGroupTitleLeft, box.rect.top(), width, metrics.height());
    // Mirrored for right-to-left: in a box 200 wide at x 0, right() is 199, so the title's last
    // pixel is at 191.
    if (box.direction == Qt::RightToLeft) r.moveRight(box.rect.right() - kGroupTitleLeft);
    return r;
}

QRect GroupFrameRect(const QRect& rect) { return rect.adjusted(0, kGroupFrameTop, 0, 0); }

// The room left for child widgets, inside the frame line and the padding. A box of 200 by 100 at
// the origin gives left 3, top 8 + 1 + 6 = 15, width 194 and height 82.
QRect GroupContentsRect(const QRect& rect) {
    constexpr int side = 1 + kGroupPadding;
    return rect.adjusted(side, kGroupFrameTop + 1 + kGroupPaddingTop, -side, -side);
}

// Header section parts: the rectangle inside the lines, the arrow's square at its right and
// the caption's room beside the arrow.
QRect HeaderInner(const QRect& section) { return section.adjusted(0, 0, -1, -1); }

QRect HeaderArrowRect(const QStyleOptionHeader& header) {
    // An invalid rectangle means no arrow: HeaderLabelRect then keeps the caption's full room and
    // drawControl skips the arrow.
    if (header.sortIndicator == QStyleOptionHeader::None) return {};
    const QRect inner = HeaderInner(header.rect);
    QRect arrow(0, 0, kHeaderArrow, kHeaderArrow);
    // Centring sets the height at which the arrow sits; the moves below change only its horizontal
    // place.
    arrow.moveCenter(inner.center());
    if (header.direction == Qt::RightToLeft)
        arrow.moveLeft(inner.left());
    else
        arrow.moveRight(inner.right());
    return arrow;
}

// The caption gives way to the arrow. In a left-to-right section 100 wide at x 0 the arrow covers
// 90 to 98, so the caption's right edge moves from 94 to 89. In a very narrow section the result
// can be invalid, which drawControl checks before drawing.
QRect HeaderLabelRect(const QStyleOptionHeader& header) {
    QRect label = HeaderInner(header.rect).adjusted(kHeaderPadX, kHeaderPadY, -kHeaderPadX, -kHeaderPadY);
    const QRect arrow = HeaderArrowRect(header);
    if (arrow.isValid()) {
        if (header.direction == Qt::RightToLeft)
            label.setLeft(qMax(label.left(), arrow.right() + 1));
        else
            label.setRight(qMin(label.right(), arrow.left() - 1));
    }
    return label;
}

void DrawGroupBox(const QStyleOptionGroupBox& box, QPainter* painter, const QWidget* widget) {
    const QRect title = TitleRect(box, widget);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath frame;
    // Half a pixel inwards puts the one pixel pen on whole pixels; on the bare edge, antialiasing
    // would smear the line over two.
    frame.addRoundedRect(QRectF(GroupFrameRect(box.rect)).adjusted(0.5, 0.5, -0.5, -0.5), kGroupRadius, kGroupRadius);
    painter->fillPath(frame, kGroupSurface);
    // Set after the surface is filled, so that the clip opens a gap in the line only and the
    // surface still reaches under the title.
    if (title.isValid()) painter->setClipRegion(QRegion(box.rect).subtracted(title));
    painter->setPen(QPen(kGroupBorder, 1));
    painter->drawPath(frame);
    painter->restore();
    // The restore above also lifted the clip, which would otherwise have kept the title's text
    // from showing.
    if (!title.isValid()) return;
    painter->save();
    painter->setFont(TitleFont(widget ? widget->font() : painter->font()));
    painter->setPen(kGroupTitle);
    int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    // Where the style does not underline shortcuts, the "&" is still taken out of the text but no
    // letter is underlined.
    if (widget && !widget->style()->styleHint(QStyle::SH_UnderlineShortcut, &box, widget)) flags |= Qt::TextHideMnemonic;
    painter->drawText(title.adjusted(kGroupTitlePadding, 0, -kGroupTitlePadding, 0), flags, box.text);
    painter->restore();
}

void DrawProgressBar(const QStyleOptionProgressBar& bar, QPainter* painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer = QRectF(bar.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath groove;
    groove.addRoundedRect(outer, kGaugeRadius, kGaugeRadius);
    painter->fillPath(groove, bar.palette.base());
    painter->setPen(QPen(kGaugeBorder, 1));
    painter->drawPath(groove);
    // Taken in 64 bits, since the distance between two int limits can overflow an int.
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    if (range > 0) {
        // Progress 50 in a range of 0 to 200 fills 0.25 of the width. After a reset QProgressBar's
        // value lies below the minimum, and the clamp turns that into an empty bar.
        const double part = std::clamp(double(qint64(bar.progress) - bar.minimum) / double(range), 0.0, 1.0);
        const QRectF inner = QRectF(bar.rect).adjusted(1, 1, -1, -1);
        const double width = inner.width() * part;
        if (width > 0) {
            QRectF chunk(inner.left(), inner.top(), width, inner.height());
            // The bar fills from the right when exactly one of the two holds, inverted or
            // right-to-left; both together cancel out.
            if (bar.invertedAppearance != (bar.direction == Qt::RightToLeft)) chunk.moveRight(inner.right());
            QPainterPath fill;
            fill.addRoundedRect(chunk, kChunkRadius, kChunkRadius);
            painter->fillPath(fill, kGaugeChunk);
        }
    }
    painter->restore();
    // Drawn after the chunk so that the fill cannot cover the text.
    if (bar.textVisible && !bar.text.isEmpty()) {
        painter->save();
        painter->setPen(bar.palette.color(bar.state & QStyle::State_Enabled ? QPalette::Active : QPalette::Disabled,
                                          QPalette::Text));
        painter->drawText(bar.rect, Qt::AlignCenter | Qt::TextSingleLine, bar.text);
        painter->restore();
    }
}

}  // namespace

// Fusion is named outright because a QProxyStyle without a base wraps the platform's own style.
// The proxy takes ownership of the style it is given.
KelmoraStyle::KelmoraStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void KelmoraStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Replaces any maximum height the bar had before it was polished.
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) bar->setMaximumHeight(kGaugeMaxHeight);
}

void KelmoraStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    switch (element) {
        case PE_Frame:
            if (qobject_cast<const QTreeWidget*>(widget)) {
                painter->save();
                painter->setPen(kListBorder);
                painter->setBrush(Qt::NoBrush);
                // An outline drawn with a one pixel pen reaches one pixel beyond the rectangle's
                // width and height, hence the -1. Its thickness has to match the frame width that
                // pixelMetric reports for these lists.
                painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
                painter->restore();
                return;
            }
            // Frames of other widgets go on to Fusion below the switch.
            break;
        case PE_PanelStatusBar:
            // The panel comes first, or it could paint over the line.
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->save();
            painter->setPen(kListBorder);
            painter->drawLine(option->rect.topLeft(), option->rect.topRight());
            painter->restore();
            return;
        case PE_PanelTipLabel:
            painter->save();
            painter->fillRect(option->rect, option->palette.toolTipBase());
            painter->setPen(kHintBorder);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        default:
            break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void KelmoraStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element == CE_Header) {
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            painter->save();
            // The arrow's square has a fixed size and can be larger than a small section; the clip
            // keeps it off the neighbours.
            painter->setClipRect(header->rect);
            painter->fillRect(header->rect, kHeaderSurface);
            painter->setPen(kListBorder);
            // Both lines lie on the pixels that HeaderInner leaves out, so caption and arrow stay
            // clear of them.
            painter->drawLine(header->rect.topRight(), header->rect.bottomRight());
            painter->drawLine(header->rect.bottomLeft(), header->rect.bottomRight());
            // A copy, because the caller's option is const; it carries first the caption's
            // rectangle and then the arrow's, along with the sort direction.
            QStyleOptionHeader part = *header;
            part.rect = HeaderLabelRect(*header);
            if (part.rect.isValid()) QProxyStyle::drawControl(CE_HeaderLabel, &part, painter, widget);
            const QRect arrow = HeaderArrowRect(*header);
            if (arrow.isValid()) {
                part.rect = arrow;
                // Goes through proxy() so that a style wrapped around this one can still draw the
                // arrow its own way.
                proxy()->drawPrimitive(PE_IndicatorHeaderArrow, &part, painter, widget);
            }
            painter->restore();
            return;
        }
    }
    if (element == CE_ProgressBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
            // A bar without a range is busy: Fusion animates it.
            if (bar->maximum != bar->minimum) {
                DrawProgressBar(*bar, painter);
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void KelmoraStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
    if (control == CC_GroupBox && !Checkable(option)) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            DrawGroupBox(*box, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// QGroupBox takes its contents margins from the contents rectangle, so these answers place the
// child widgets and must stay in step with what DrawGroupBox paints.
QRect KelmoraStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                   const QWidget* widget) const {
    if (control == CC_GroupBox && !Checkable(option)) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            switch (sub) {
                case SC_GroupBoxFrame:
                    return GroupFrameRect(box->rect);
                case SC_GroupBoxContents:
                    return GroupContentsRect(box->rect);
                case SC_GroupBoxLabel:
                    return TitleRect(*box, widget);
                default:
                    break;
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

// Gives the same caption and arrow rectangles that drawControl paints into.
QRect KelmoraStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
        if (element == SE_HeaderLabel) return HeaderLabelRect(*header);
        if (element == SE_HeaderArrow) return HeaderArrowRect(*header);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QSize KelmoraStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                     const QWidget* widget) const {
    if (type == CT_HeaderSection) {
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
            const int icon = header->icon.isNull() ? 0 : pixelMetric(PM_SmallIconSize, header, widget);
            const QSize text = header->fontMetrics.size(0, header->text);
            // Fusion's section, at least as large as the caption, plus the padding and the lines.
            const QSize caption(icon + text.width(), qMax(icon, text.height()));
            // The added pixels are those HeaderInner and HeaderLabelRect take off again. If Fusion
            // asks for no more than a caption of 60 by 15, the section becomes 69 by 20.
            return QProxyStyle::sizeFromContents(type, option, contents, widget).expandedTo(caption) +
                   QSize(2 * kHeaderPadX + 1, 2 * kHeaderPadY + 1);
        }
    }
    // Checkable reads the option, so a null one has to be ruled out before the cast.
    if (type == CT_GroupBox && option && !Checkable(static_cast<const QStyleOptionComplex*>(option))) {
        if (const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            // The title is bold: its width decides the narrowest the box may be.
            const QFontMetrics bold(TitleFont(widget ? widget->font() : QFont()));
            // Contents wider than the title need no care here: QGroupBox itself raises its minimum
            // size to what its layout asks for.
            const int titleWidth = box->text.isEmpty() ? contents.width()
                                                       : bold.horizontalAdvance(box->text) + bold.horizontalAdvance(u' ');
            constexpr int side = 2 * (1 + kGroupPadding);
            // The height adds back the 18 pixels GroupContentsRect takes off, 15 above and 3
            // below: empty contents with a title font 16 high give 34.
            return {titleWidth + side, qMax(contents.height(), bold.height()) + kGroupFrameTop + 2 + kGroupPaddingTop +
                                           kGroupPadding};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

int KelmoraStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    // Reserves just the one pixel that drawPrimitive's list frame fills; a larger width would
    // leave a gap between line and rows.
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QTreeWidget*>(widget)) return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace kelmora
