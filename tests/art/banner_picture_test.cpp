/*
 * Paints banners from a fixed sample and checks the pixels, the layout and the PNG bytes without
 * any stored reference pictures. LayOutBanner supplies the rectangles for a style and size, and
 * the tests look inside them in what PaintBanner drew for the same pair. They either count pixels
 * of an expected colour or paint twice with one input changed and look at where the results
 * differ. The size table drives most tests, and its first two entries are also picked by index, so
 * their order matters.
 */
#include "art/banner_picture.h"

#include <gtest/gtest.h>

#include <QRawFont>
#include <QSet>
#include <QtEndian>
#include <cstdlib>

namespace kelmora {
namespace {

using awards::AwardKind;

// All values are constants, the footer included, so two calls give identical content, which the
// byte comparison relies on. An empty nickname gives the same banner without a name, used as a
// baseline.
BannerContent Sample(const QString& nickname = QStringLiteral("Foo Bar")) {
    BannerContent c;
    c.nickname = nickname;
    c.rankTitle = QStringLiteral("Master Sergeant");
    c.rankIndex = 7;
    // Six figures fill the six cells of the 500x130 signature, while the 468x60 banner has room
    // for only four of them.
    c.figures = {{QStringLiteral("Score"), QStringLiteral("23410")},
                 {QStringLiteral("K/D"), QStringLiteral("1.15")},
                 {QStringLiteral("Score/min"), QStringLiteral("4.65")},
                 {QStringLiteral("Accuracy"), QStringLiteral("18%")},
                 {QStringLiteral("Time played"), QStringLiteral("83:53:20")},
                 {QStringLiteral("Won/Lost"), QStringLiteral("110 / 101 (1.09)")}};
    c.kitId = 3;
    // Zero is a real weapon here; the value for none is -1, as the test of the favourites uses it.
    c.weaponId = 0;
    c.awards = {{AwardKind::Medal, 0, 0}, {AwardKind::Ribbon, 4, 0}, {AwardKind::Badge, 2, 3}};
    c.footer = QStringLiteral("BF2Hub, 2026-12-16 01:40");
    return c;
}

struct SizeCase {
    BannerStyle style;
    QSize size;
};
// Besides moderate shapes the table holds extremes, such as the square 300x300 and the very flat
// 1000x50, where parts are most likely to be pushed out of the picture.
const SizeCase kSizes[] = {
    {BannerStyle::Signature, QSize(500, 130)}, {BannerStyle::Banner, QSize(468, 60)},
    {BannerStyle::Signature, QSize(300, 50)},  {BannerStyle::Signature, QSize(1000, 300)},
    {BannerStyle::Signature, QSize(300, 300)}, {BannerStyle::Signature, QSize(1000, 50)},
    {BannerStyle::Banner, QSize(300, 50)},     {BannerStyle::Banner, QSize(1000, 300)},
};

std::string Name(const SizeCase& c) {
    return (c.style == BannerStyle::Banner ? "banner " : "signature ") + std::to_string(c.size.width()) + "x" +
           std::to_string(c.size.height());
}

// Each channel may differ by the tolerance on its own. With 24, a channel expected at 200 accepts
// 176 to 224, which lets in slightly blended pixels at the edges of letters.
bool Near(QRgb pixel, const QColor& colour, int tolerance = 24) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance && std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

int CountNear(const QImage& image, const QRectF& area, const QColor& colour) {
    int n = 0;
    // The area is widened to whole pixels and then clipped to the image, so pixel() is never asked
    // for a point outside. An area completely outside leaves an empty rectangle and a count of 0.
    const QRect r = area.toAlignedRect() & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Near(image.pixel(x, y), colour)) ++n;
    return n;
}

// The pixels where two pictures of one size differ, as their bounding box.
QRect Difference(const QImage& a, const QImage& b) {
    // The box starts empty and grows by one pixel at a time. Differences at (3,5) and (10,7) alone
    // give a box at (3,5) of 8x3; equal pictures leave it empty.
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// The chunk types of a PNG file.
QSet<QByteArray> ChunkTypes(const QByteArray& png) {
    QSet<QByteArray> types;
    // The chunks start after the 8-byte PNG signature. The condition makes sure that the length
    // and the type, 4 bytes each, can still be read.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        types.insert(png.mid(at + 4, 4));
        // Length, type and checksum take 12 bytes around the data. An IHDR chunk with its 13 data
        // bytes moves the position from 8 to 33. Converting the length first keeps the sum out of
        // 32-bit arithmetic, where it could wrap.
        at += 12 + qsizetype(length);
    }
    return types;
}

TEST(BannerPicture, EachStyleAndSizeGivesItsPixelsAndTheDoubleFile) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(Name(c));
        const QImage normal = PaintBanner(Sample(), c.style, c.size);
        EXPECT_EQ(normal.size(), c.size);
        EXPECT_EQ(PaintBanner(Sample(), c.style, c.size, kBannerDensity).size(), c.size * 2);
        const BannerFiles files = PaintBannerFiles(Sample(), c.style, c.size);
        // Data that cannot be decoded gives a null image of size 0x0, so this also checks that the
        // file is a valid PNG.
        EXPECT_EQ(QImage::fromData(files.normal, "PNG").size(), c.size);
        EXPECT_EQ(QImage::fromData(files.doubled, "PNG").size(), c.size * 2);

        // Every part lies inside the picture.
        const BannerLayout l = LayOutBanner(c.style, c.size);
        const QRectF whole(QPointF(0, 0), QSizeF(c.size));
        for (const QRectF& r : {l.insignia, l.nickname, l.rankTitle, l.footer}) {
            EXPECT_FALSE(r.isEmpty());
            EXPECT_TRUE(whole.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        }
        for (const QRectF& r : l.figures) EXPECT_TRUE(whole.contains(r));
        for (const QRectF& r : l.awards) EXPECT_TRUE(whole.contains(r));
        // Even the smallest size, 300x50, must keep room for two figures.
        EXPECT_GE(l.figures.size(), 2u);
    }
    EXPECT_EQ(LayOutBanner(BannerStyle::Signature, QSize(500, 130)).figures.size(), 6u);
    EXPECT_EQ(LayOutBanner(BannerStyle::Banner, QSize(468, 60)).figures.size(), 4u);
}

TEST(BannerPicture, NicknameAndFiguresAreDrawnInTheirTextColours) {
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(Name(c));
        const QImage image = PaintBanner(Sample(), c.style, c.size);
        const BannerLayout l = LayOutBanner(c.style, c.size);
        // The thresholds are low because thin, smoothed letters have few pixels in the pure
        // colour, above all at the small sizes.
        EXPECT_GT(CountNear(image, l.nickname, kBannerNameColour), 5);
        for (const QRectF& cell : l.figures) EXPECT_GT(CountNear(image, cell, kBannerTextColour), 3);
        // The ground is dark: light text on it is readable.
        EXPECT_LT(qGray(image.pixel(image.width() / 2, image.height() - 2)), 80);
    }
}

TEST(BannerPicture, LongAndForeignNicknamesStayInsideTheirPlace) {
    const QString names[] = {QString(32, u'W'), QStringLiteral("\u03a9mega"), QStringLiteral("J\u00fcrgen"),
                             QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW\u00dcberl\u00e4nge\u03a9")};
    // A raw font answers for itself alone, whereas QFont would quietly borrow missing letters from
    // another font.
    const QRawFont font = QRawFont::fromFont(BannerFont(20, true));
    for (const QString& name : names) {
        // The banner's font has every letter: no fallback, no empty boxes.
        for (const QChar ch : name) EXPECT_TRUE(font.supportsCharacter(ch)) << int(ch.unicode());
        for (const SizeCase& c : kSizes) {
            SCOPED_TRACE(Name(c) + " " + name.toStdString());
            const BannerLayout l = LayOutBanner(c.style, c.size);
            // Both pictures differ only in the nickname, so the box of changed pixels is exactly
            // the extent of the drawn name.
            const QRect changed = Difference(PaintBanner(Sample(QString()), c.style, c.size),
                                             PaintBanner(Sample(name), c.style, c.size));
            // Without this check a name that was not drawn at all would go unnoticed as the cause
            // of an empty box.
            ASSERT_FALSE(changed.isEmpty());
            // One pixel of margin on every side allows for smoothing at the edges of the letters.
            EXPECT_TRUE(l.nickname.toAlignedRect().adjusted(-1, -1, 1, 1).contains(changed))
                << changed.x() << "," << changed.y() << " " << changed.width() << "x" << changed.height() << " in "
                << l.nickname.x() << "," << l.nickname.y() << " " << l.nickname.width() << "x" << l.nickname.height();
        }
    }
}

TEST(BannerPicture, AwardsFavouritesAndRankArePaintedInTheirPlaces) {
    const QSize size(500, 130);
    const BannerLayout l = LayOutBanner(BannerStyle::Signature, size);
    BannerContent bare = Sample();
    bare.awards.clear();
    // With -1 for kit and weapon and no awards, those places show only the ground, which makes
    // everything painted there visible as a difference.
    bare.kitId = -1;
    bare.weaponId = -1;
    const QImage full = PaintBanner(Sample(), BannerStyle::Signature, size);
    const QImage without = PaintBanner(bare, BannerStyle::Signature, size);
    for (const QRectF& place : {l.kit, l.weapon, l.awards[0], l.awards[1], l.awards[2]}) {
        const QRect changed = Difference(full.copy(place.toAlignedRect()), without.copy(place.toAlignedRect()));
        // The measure is the area of the bounding box and not the number of changed pixels. A
        // place of 20x20 needs a box of more than 100, so a stray dot is not enough.
        EXPECT_GT(changed.width() * changed.height(), place.width() * place.height() / 4);
    }
    // Another rank, another insignia.
    BannerContent general = Sample();
    // The rank title stays the same, so a difference can only come from the picture chosen by the
    // index.
    general.rankIndex = 21;
    EXPECT_FALSE(Difference(full, PaintBanner(general, BannerStyle::Signature, size)).isEmpty());
}

TEST(BannerPicture, SameContentGivesTheSameBytesWithoutTimeOrTextChunks) {
    for (const SizeCase& c : {kSizes[0], kSizes[1]}) {
        const BannerFiles first = PaintBannerFiles(Sample(), c.style, c.size);
        const BannerFiles second = PaintBannerFiles(Sample(), c.style, c.size);
        EXPECT_EQ(first.normal, second.normal);
        EXPECT_EQ(first.doubled, second.doubled);
        for (const QByteArray& png : {first.normal, first.doubled}) {
            const QSet<QByteArray> types = ChunkTypes(png);
            // Finding the image data shows that the chunks were really walked; otherwise the
            // absence of the stamped types below would prove nothing.
            EXPECT_TRUE(types.contains("IDAT"));
            for (const char* stamped : {"tIME", "tEXt", "zTXt", "iTXt"}) EXPECT_FALSE(types.contains(stamped)) << stamped;
        }
        // Other content, other bytes: an unchanged picture can be told by its bytes.
        EXPECT_NE(PaintBannerFiles(Sample(QStringLiteral("Foo")), c.style, c.size).normal, first.normal);
    }
}

}  // namespace
}  // namespace kelmora
