/*
 * Turns one page asset into the bytes of an image file, or into an empty array when there is no
 * picture for it. PaintPageAsset picks the painter by the asset's kind, and the painter returns an
 * image at the requested density. Encode then fits that image into a fixed file size and
 * compresses it in memory, while Logo composes and compresses its own picture. No state is kept
 * between calls.
 */
#include "art/page_asset_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "art/award_pictures.h"
#include "art/painting.h"
#include "art/pictures.h"
#include "stats/award_catalogue.h"

namespace kelmora {

namespace {

// The picture scaled to fit `size`, centred on `background` (transparent for PNG).
QByteArray Encode(const QImage& picture, QSize size, const QColor& background, const char* format) {
    // An id without a picture arrives as a null image and leaves as empty bytes, which is how the
    // caller learns of it.
    if (picture.isNull()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The aspect ratio is kept, so the background fills the rest: at ratio 1 a 150 × 50 weapon
    // picture becomes 64 × 21 and is drawn at y = (64 - 21) / 2 = 21.
    const QImage scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    // Painting has to be finished before the image is read for saving.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return bytes;
}

QByteArray Logo(qreal ratio) {
    QImage image(300, 120, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(0x3a, 0x41, 0x4b));
    sky.setColorAt(1, QColor(0x1d, 0x21, 0x26));
    // A new QImage holds undefined pixels; this fill covers all of them.
    p.fillRect(image.rect(), sky);
    // The rank image carries its device pixel ratio, so it takes about 60 units here at any
    // density, ending near x = 74, left of the title at 86.
    p.drawImage(14, 30, RankImage(18, 60, ratio));
    QFont title(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(0xf0, 0xb4, 0x29));
    p.drawText(QRect(86, 20, 210, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kelmora"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    p.setPen(QColor(0xe6, 0xe6, 0xe6));
    p.drawText(QRect(88, 72, 210, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Battlefield 2 statistics"));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

}  // namespace

QByteArray PaintPageAsset(const PageAsset& a, qreal ratio) {
    const QSize fav(64, 64);
    const QSize award(100, 100);
    // JPEG has no transparency, so the 64 × 64 pictures need a solid colour around them; the PNG
    // awards keep a transparent one.
    const QColor dark(0x27, 0x2c, 0x33);
    using K = PageAsset::Kind;
    switch (a.kind) {
        case K::StyleSheet: return {};
        case K::Logo: return Logo(ratio);
        case K::Weapon: return Encode(WeaponImage(a.id, ratio), fav, dark, "JPG");
        case K::Vehicle: return Encode(VehicleImage(a.id, ratio), fav, dark, "JPG");
        case K::Kit: return Encode(KitImage(a.id, ratio), fav, dark, "JPG");
        case K::Map: return Encode(MapImage(a.id, ratio), fav, dark, "JPG");
        case K::Badge:
            return Encode(BadgeImage(awards::BadgeImage(a.id, a.level), ratio), award, Qt::transparent, "PNG");
        case K::Ribbon: return Encode(RibbonImage(a.id, true, ratio), award, Qt::transparent, "PNG");
        case K::Medal: return Encode(MedalImage(a.id, true, ratio), award, Qt::transparent, "PNG");
    }
    return {};
}

QByteArray PaintPageAsset(const PageAsset& a) { return PaintPageAsset(a, painting::ScreenPixelRatio()); }

}  // namespace kelmora
