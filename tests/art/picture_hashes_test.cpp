// Every painted picture, by family and id, against a table of hashes of its pixels: a change
// to the painting code that alters any pixel of any picture fails here. The table is
// tests/fixtures/art/picture_hashes.txt; a deliberate change to a picture (or a Qt version or
// fonts that draw differently) needs a new table, whose lines the failure prints.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QPixmapCache>
#include <QTextStream>

#include "art/award_pictures.h"
#include "art/donation_picture.h"
#include "art/field_promotion_picture.h"
#include "art/page_asset_pictures.h"
#include "art/pictures.h"
#include "art/unlock_pictures.h"
#include "export/page_assets.h"
#include "stats/reference_tables.h"

namespace kelmora {
namespace {

// "-" for a null picture, else the size, the pixel ratio and a hash of the pixels.
QString Fingerprint(const QPixmap& pixmap) {
    if (pixmap.isNull()) return QStringLiteral("-");
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4));
    return QStringLiteral("%1x%2@%3:%4")
        .arg(image.width())
        .arg(image.height())
        .arg(pixmap.devicePixelRatio())
        .arg(QString::fromLatin1(hash.result().toHex().left(24)));
}

QString FingerprintBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) return QStringLiteral("-");
    return QStringLiteral("%1b:%2").arg(bytes.size()).arg(
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(24)));
}

// Every picture by a label that names its family and id, ids one past each end included.
QString DecodedSize(const QByteArray& bytes) {
    const QImage image = QImage::fromData(bytes, "PNG");
    if (image.isNull()) return QStringLiteral("-");
    return QStringLiteral("%1x%2png").arg(image.width()).arg(image.height());
}

QMap<QString, QString> RenderEverything() {
    QMap<QString, QString> out;
    const auto add = [&](const QString& label, const QPixmap& pixmap) { out.insert(label, Fingerprint(pixmap)); };
    for (int size : {kSmallRankPictureSize, kLargeRankPictureSize})
        for (int i = -1; i <= kRankPictureCount; ++i) add(QStringLiteral("rank/%1/%2").arg(size).arg(i), RankPicture(i, size));
    for (int i = -1; i <= kStatusIconCount; ++i) add(QStringLiteral("status/%1").arg(i), StatusIcon(i));
    for (int id = -1; id <= 14; ++id) add(QStringLiteral("weapon/%1").arg(id), WeaponPicture(id));
    for (int id = -1; id <= 7; ++id) add(QStringLiteral("vehicle/%1").arg(id), VehiclePicture(id));
    for (int id = -1; id <= 7; ++id) add(QStringLiteral("kit/%1").arg(id), KitPicture(id));
    for (const ref::Map& m : ref::kMaps) add(QStringLiteral("map/%1").arg(m.id), MapPicture(m.id));
    for (int id : {-1, 7, 104, 603}) add(QStringLiteral("map/%1").arg(id), MapPicture(id));
    for (int army = -1; army <= 10; ++army)
        for (int kit = -1; kit <= 7; ++kit)
            add(QStringLiteral("army/%1/%2").arg(army).arg(kit), ArmyKitPicture(army, kit));
    add(QStringLiteral("army/unknown"), ArmyUnknownPicture());
    for (const char* list : {"IL_badges", "IL_ribbons", "IL_medals", "IL_unlocks"}) {
        const int count = PictureListCount(QLatin1String(list));
        for (int i = -1; i <= count; ++i)
            add(QStringLiteral("%1/%2").arg(QLatin1String(list)).arg(i), PictureFromList(QLatin1String(list), i));
    }
    add(QStringLiteral("donation"), DonationPicture());
    add(QStringLiteral("field-promotion"), FieldPromotionPicture(QSize(560, 380)));
    for (const PageAsset& a : PageAssets()) {
        const QByteArray bytes = PaintPageAsset(a);
        // The award pictures of the page are the list pictures above, scaled by Qt's smooth
        // scaler, whose last bit of rounding follows the processor's vector instructions: of
        // those only the format and size are fixed here.
        const bool scaledAward = a.kind == PageAsset::Kind::Badge || a.kind == PageAsset::Kind::Ribbon ||
                                 a.kind == PageAsset::Kind::Medal;
        out.insert(QStringLiteral("page/") + a.path, scaledAward ? DecodedSize(bytes) : FingerprintBytes(bytes));
    }
    return out;
}

QMap<QString, QString> RecordedTable() {
    QMap<QString, QString> table;
    QFile file(QStringLiteral(KELMORA_FIXTURE_DIR "/art/picture_hashes.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return table;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() == 2) table.insert(fields[0], fields[1]);
    }
    return table;
}

TEST(PictureHashesTest, EveryPictureIsPaintedPixelForPixelAsRecorded) {
    QPixmapCache::clear();
    const QMap<QString, QString> rendered = RenderEverything();
    const QMap<QString, QString> recorded = RecordedTable();
    QString differing;
    for (auto it = rendered.constBegin(); it != rendered.constEnd(); ++it) {
        if (recorded.value(it.key()) != it.value()) differing += it.key() + QLatin1Char(' ') + it.value() + QLatin1Char('\n');
    }
    for (auto it = recorded.constBegin(); it != recorded.constEnd(); ++it)
        if (!rendered.contains(it.key())) differing += it.key() + QStringLiteral(" (no longer painted)\n");
    EXPECT_TRUE(differing.isEmpty()) << "pictures that differ from the table:\n" << differing.toStdString();
}

}  // namespace
}  // namespace kelmora
