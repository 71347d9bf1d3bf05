#include "art/banner_picture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "art/award_pictures.h"
#include "art/painting.h"
#include "art/pictures.h"

namespace kelmora {

namespace {

// Below this height a signature is laid out as one strip like the banner.
constexpr int kTwoRowMinHeight = 90;
// The figures the banner style shows: fewer than the signature, the ones players compare.
constexpr int kStripFigures[] = {kBannerScore, kBannerKillDeath, kBannerScorePerMinute, kBannerTime};
constexpr int kAllFigures[] = {kBannerScore, kBannerKillDeath, kBannerScorePerMinute,
                               kBannerAccuracy, kBannerTime, kBannerWinsLosses};
// A figure's cell is at least this many times its value's font size wide.
constexpr qreal kMinCellEms = 4.5;
constexpr qreal kLastColumnShare = 1.4;
constexpr qreal kTextInsetEms = 0.15;
const QColor kGroundTop(0x26, 0x33, 0x40);
const QColor kFrame(0x4a, 0x5a, 0x6a);
const QColor kPanel(0x24, 0x2f, 0x3a);

// Lays `count` figure cells out in `area` in `rows` rows; fewer figures when the cells would
// be narrower than kMinCellEms of their text.
void LayOutFigures(BannerLayout& l, const QRectF& area, int rows, const int* order, int count) {
    if (area.width() <= 0 || area.height() <= 0) return;
    const qreal cellH = area.height() / rows;
    int columns = (count + rows - 1) / rows;
    // Tall cells in a narrow picture: the text keeps to the width all columns need.
    const qreal widthPx = area.width() / (columns * kMinCellEms);
    l.labelFontPx = std::max(6.0, std::min(cellH * 0.34, widthPx * 0.75));
    l.textFontPx = std::max(7.0, std::min(cellH * 0.46, widthPx));
    while (columns > 1 && area.width() / columns < l.textFontPx * kMinCellEms) --columns;
    const int shown = std::min(count, columns * rows);
    // The last column is wider: it holds the wins and losses with their ratio.
    const qreal share = area.width() / (columns - 1 + kLastColumnShare);
    for (int i = 0; i < shown; ++i) {
        const int row = i / columns, column = i % columns;
        const qreal cellW = column == columns - 1 ? share * kLastColumnShare : share;
        l.figures.push_back(QRectF(area.left() + column * share, area.top() + row * cellH, cellW - 4, cellH));
        l.figureIndexes.push_back(order[i]);
    }
}

BannerLayout TwoRowLayout(QSize size) {
    BannerLayout l;
    const qreal w = size.width(), h = size.height();
    const qreal m = std::clamp(std::round(h * 0.06), 4.0, 16.0);
    // The pictures' panel on the right: favourites on top, awards below.
    const qreal panelW = std::round(w * 0.32);
    const QRectF panel(w - m - panelW, m, panelW, h - 2 * m);
    const qreal gap = std::max(2.0, std::round(m / 2));
    const qreal topH = std::round(panel.height() * 0.42);
    const qreal kitSide = std::min(topH, panel.width() * 0.3);
    l.kit = QRectF(panel.left(), panel.top(), kitSide, kitSide);
    l.weapon = QRectF(panel.left() + kitSide + gap, panel.top(), panel.width() - kitSide - gap, topH);
    const qreal awardsTop = panel.top() + topH + gap;
    const qreal awardSide = std::min(panel.bottom() - awardsTop, (panel.width() - 2 * gap) / 3);
    for (int i = 0; i < 3; ++i)
        l.awards.push_back(QRectF(panel.left() + i * (awardSide + gap), awardsTop, awardSide, awardSide));

    const qreal left = m, leftW = panel.left() - m - left;
    l.labelFontPx = std::max(7.0, std::min(h * 0.075, w * 0.022));
    const qreal footerH = std::round(l.labelFontPx * 1.35);
    l.footer = QRectF(left, h - m - footerH, leftW, footerH);
    const qreal bodyH = l.footer.top() - m - gap;
    const qreal insignia = std::round(std::min(bodyH * 0.46, leftW * 0.3));
    l.insignia = QRectF(left, m, insignia, insignia);
    const qreal headX = left + insignia + gap * 2;
    l.nameFontPx = std::max(9.0, insignia * 0.42);
    l.nickname = QRectF(headX, m, left + leftW - headX, insignia * 0.58);
    l.rankTitle = QRectF(headX, m + insignia * 0.58, left + leftW - headX, insignia * 0.42);
    const QRectF figures(left, m + insignia + gap, leftW, l.footer.top() - gap - (m + insignia + gap));
    const qreal footerPx = l.labelFontPx;
    LayOutFigures(l, figures, 2, kAllFigures, int(std::size(kAllFigures)));
    l.labelFontPx = std::min(l.labelFontPx, footerPx * 1.2);
    return l;
}

BannerLayout StripLayout(QSize size, bool fewFigures) {
    BannerLayout l;
    const qreal w = size.width(), h = size.height();
    const qreal m = std::clamp(std::round(h * 0.07), 3.0, 12.0);
    const qreal side = h - 2 * m;
    const qreal gap = std::max(2.0, std::round(m / 2));
    l.insignia = QRectF(m, m, side, side);
    // Pictures from the right edge: the kit, then the awards, while they take at most a
    // quarter of the width.
    qreal right = w - m;
    const auto take = [&](qreal width) {
        if (w - right + width > w * 0.25) return QRectF();
        right -= width;
        const QRectF r(right, m, width, side);
        right -= gap;
        return r;
    };
    l.kit = take(side);
    for (int i = 0; i < (fewFigures ? 1 : 3); ++i) {
        const QRectF r = take(side);
        if (r.isEmpty()) break;
        l.awards.insert(l.awards.begin(), r);
    }
    const qreal textLeft = m + side + gap * 2;
    const qreal textW = right - textLeft;
    const qreal nameW = std::round(textW * 0.45);
    l.nameFontPx = std::max(8.0, h * 0.24);
    const qreal nameH = std::round(h * 0.36);
    l.nickname = QRectF(textLeft, m * 0.5, nameW, nameH);
    const qreal rankPx = std::max(7.0, h * 0.16);
    l.rankTitle = QRectF(textLeft, l.nickname.bottom(), nameW, rankPx * 1.35);
    l.footer = QRectF(textLeft, l.rankTitle.bottom(), nameW, h - m * 0.5 - l.rankTitle.bottom());
    const qreal footerPx = std::max(6.0, std::min(h * 0.13, l.footer.height() * 0.8));
    const QRectF figures(textLeft + nameW + gap * 2, m, textW - nameW - gap * 2, side);
    if (fewFigures) LayOutFigures(l, figures, 2, kStripFigures, int(std::size(kStripFigures)));
    else LayOutFigures(l, figures, 2, kAllFigures, int(std::size(kAllFigures)));
    // The footer's own size, kept apart from the figures' labels.
    l.labelFontPx = std::min(l.labelFontPx, footerPx * 1.3);
    l.rankTitle.setHeight(rankPx * 1.35);
    l.footer.setTop(l.rankTitle.bottom());
    return l;
}

// `text` in `rect` (one line, cut with an ellipsis where it is too wide).
void DrawLine(QPainter& p, const QRectF& rect, const QString& text, qreal px, bool bold, const QColor& colour,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    if (rect.isEmpty() || text.isEmpty()) return;
    const QFont font = BannerFont(px, bold);
    p.setFont(font);
    p.setPen(colour);
    // Letters may reach past their advance ("J" to the left, italics to the right): the text
    // keeps a small inset, so nothing crosses the edges of its place.
    const qreal inset = px * kTextInsetEms;
    const QRectF area = rect.adjusted(inset, 0, -inset, 0);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, area.width());
    p.drawText(area, int(align) | Qt::TextSingleLine, shown);
}

// A panel behind a picture, so that dark pictures stand off the ground.
void DrawPanel(QPainter& p, const QRectF& rect) {
    p.save();
    p.setPen(QPen(kFrame, 1));
    p.setBrush(kPanel);
    p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.restore();
}

void DrawAward(QPainter& p, const BannerAward& a, const QRectF& rect) {
    switch (a.kind) {
    case awards::AwardKind::Medal:
        PaintMedalInto(p, a.index, rect);
        break;
    case awards::AwardKind::Ribbon:
        PaintRibbonInto(p, a.index, rect);
        break;
    case awards::AwardKind::Badge:
        PaintBadgeInto(p, awards::BadgeImage(a.index, a.level), rect);
        break;
    }
}

}  // namespace

QFont BannerFont(qreal pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::round(pixelSize))));
    font.setBold(bold);
    // The same outlines at every density: the 2× picture is the 1× one with more pixels.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

BannerLayout LayOutBanner(BannerStyle style, QSize size) {
    if (style == BannerStyle::Banner) return StripLayout(size, true);
    if (size.height() < kTwoRowMinHeight) return StripLayout(size, false);
    return TwoRowLayout(size);
}

QImage PaintBanner(const BannerContent& c, BannerStyle style, QSize size, int density) {
    density = std::max(1, density);
    const BannerLayout l = LayOutBanner(style, size);
    QImage image(size * density, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(density, density);

    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, kGroundTop);
    ground.setColorAt(1, kBannerGround);
    p.fillRect(QRectF(0, 0, size.width(), size.height()), ground);
    p.setPen(QPen(kFrame, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));

    // Insignia: the rank's, or the picture of an unknown rank.
    const int rank = c.rankIndex >= 0 && c.rankIndex < kRankPictureCount ? c.rankIndex : kUnknownRankPicture;
    p.save();
    p.translate(l.insignia.topLeft());
    painting::PaintRank(p, rank, l.insignia.width());
    p.restore();

    DrawLine(p, l.nickname, c.nickname, l.nameFontPx, true, kBannerNameColour,
             Qt::AlignLeft | Qt::AlignBottom);
    DrawLine(p, l.rankTitle, c.rankTitle, l.rankTitle.height() / 1.35, false, kBannerTextColour);
    for (size_t i = 0; i < l.figures.size(); ++i) {
        const QRectF& cell = l.figures[i];
        const BannerFigure& f = c.figures.at(size_t(l.figureIndexes[i]));
        const qreal labelH = cell.height() * 0.42;
        DrawLine(p, QRectF(cell.left(), cell.top(), cell.width(), labelH), f.label, l.labelFontPx, false,
                 kBannerLabelColour, Qt::AlignLeft | Qt::AlignBottom);
        DrawLine(p, QRectF(cell.left(), cell.top() + labelH, cell.width(), cell.height() - labelH), f.value,
                 l.textFontPx, true, kBannerTextColour, Qt::AlignLeft | Qt::AlignTop);
    }
    DrawLine(p, l.footer, c.footer, std::min(l.labelFontPx, l.footer.height() * 0.8), false, kBannerLabelColour,
             Qt::AlignLeft | Qt::AlignBottom);

    if (!l.kit.isEmpty() && c.kitId >= 0) {
        DrawPanel(p, l.kit);
        painting::PaintKitBadge(p, c.kitId, l.kit.adjusted(2, 2, -2, -2));
    }
    if (!l.weapon.isEmpty() && c.weaponId >= 0) {
        DrawPanel(p, l.weapon);
        const QRectF inner = l.weapon.adjusted(2, 2, -2, -2);
        const qreal scale = std::min(inner.width() / kWeaponPictureSize.width(),
                                     inner.height() / kWeaponPictureSize.height());
        p.save();
        p.translate(inner.center().x() - kWeaponPictureSize.width() * scale / 2,
                    inner.center().y() - kWeaponPictureSize.height() * scale / 2);
        p.scale(scale, scale);
        painting::PaintWeapon(p, c.weaponId);
        p.restore();
    }
    for (size_t i = 0; i < l.awards.size() && i < c.awards.size(); ++i)
        DrawAward(p, c.awards[i], l.awards[i].adjusted(1, 1, -1, -1));
    p.end();
    return image;
}

QByteArray BannerPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The painted image carries no text keys (they would become PNG text chunks); a fixed
    // density keeps the physical-size chunk the same on every machine.
    QImage plain = image;
    plain.setDotsPerMeterX(2835);
    plain.setDotsPerMeterY(2835);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(plain)) return {};
    return bytes;
}

BannerFiles PaintBannerFiles(const BannerContent& content, BannerStyle style, QSize size) {
    return {BannerPng(PaintBanner(content, style, size, 1)),
            BannerPng(PaintBanner(content, style, size, kBannerDensity))};
}

}  // namespace kelmora
