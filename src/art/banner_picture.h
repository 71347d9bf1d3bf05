#pragma once
// The signature picture painted from its content (export/signature_banner.h): the rank
// insignia, nickname and rank title, the figures, the favourite kit and weapon, the most
// valuable awards and the service with the lookup's date, on a dark ground with light text.
//
// The layout follows the size: every part is placed in proportion to the picture, texts are
// cut with an ellipsis where they would not fit, and parts that have no room left (the
// pictures of a narrow banner) are left out rather than squeezed. The same content, style,
// size and fonts give the same pixels and the same PNG bytes (the file carries no time and
// no text chunks). Needs a QGuiApplication (fonts); GUI thread only.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <vector>

#include "export/signature_banner.h"

namespace kelmora {

inline constexpr QColor kBannerGround{0x1b, 0x24, 0x2e};
inline constexpr QColor kBannerNameColour{0xff, 0xd2, 0x4a};   // nickname
inline constexpr QColor kBannerTextColour{0xf2, 0xf4, 0xf6};   // figures, rank title
inline constexpr QColor kBannerLabelColour{0x9f, 0xb0, 0xc0};  // labels, footer

// Where each part goes, in pixels of the normal picture. Empty rectangles: not shown.
struct BannerLayout {
    QRectF insignia;
    QRectF nickname;
    QRectF rankTitle;
    std::vector<QRectF> figures;  // one per shown figure: its label and value
    std::vector<int> figureIndexes;  // which of BannerContent::figures each one shows
    QRectF kit;
    QRectF weapon;
    std::vector<QRectF> awards;
    QRectF footer;
    qreal nameFontPx = 0, textFontPx = 0, labelFontPx = 0;
};

BannerLayout LayOutBanner(BannerStyle style, QSize size);

// The font of every text of the picture, at `pixelSize`.
QFont BannerFont(qreal pixelSize, bool bold = false);

// The picture of `size` at `density` pixels per pixel (1 or kBannerDensity).
QImage PaintBanner(const BannerContent& content, BannerStyle style, QSize size, int density = 1);

// The image as PNG bytes without any time or text chunk.
QByteArray BannerPng(const QImage& image);

// Both files: the picture at `size` and at twice its pixels.
BannerFiles PaintBannerFiles(const BannerContent& content, BannerStyle style, QSize size);

}  // namespace kelmora
