/*
 * Paints each family of pictures through its own painter functions and checks what callers lean
 * on: a fixed size, visible content, no two alike within a family, and a null pixmap for an id
 * without a picture. AllFamilies() feeds the first two tests; the list and control-name tests
 * compare lookups by name with the same painters, pixel by pixel. The last test empties the
 * process-wide QPixmapCache, so no test may count on pictures another one left there.
 */
#include "art/pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmapCache>
#include <functional>
#include <vector>

namespace kelmora {
namespace {

// The ids have gaps, so they are listed instead of counted through. 7, 13, 104 and 603 are left
// out here and expected to be null in IdsWithoutPictureGiveNull; an id added to this list has to
// leave that table.
const std::vector<int> kMapIds = {0,   1,   2,   3,   4,   5,   6,   100, 101, 102, 103, 105, 601, 12, 602,
                                  300, 301, 302, 303, 304, 305, 306, 307, 10,  11,  110, 200, 201, 202};
// Id 5 is skipped: it lies inside the range but has no picture.
const std::vector<int> kVehicleIds = {0, 1, 2, 3, 4, 6};

// QImage equality looks at the format as well as the pixels, so both sides of a comparison go
// through this one conversion. Premultiplying also turns fully transparent pixels into zero,
// whatever colour they carried.
QImage ImageOf(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Share of pixels that are not fully transparent.
double CoveredShare(const QImage& image) {
    qint64 covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++covered;
    // The cast makes this a floating-point division: 225 covered pixels of 30x30 give 0.25, not 0.
    // An image without pixels would divide by zero; the caller rules out null pixmaps first.
    return double(covered) / (image.width() * image.height());
}

struct Picture {
    QString label;  // the control name or list position, for failure messages
    QPixmap pixmap;
};

// One size holds for all pictures of a family, in device-independent pixels.
struct Family {
    const char* name;
    QSize size;
    std::vector<Picture> pictures;
};

// Paints everything anew or from the cache on each call and checks nothing itself: a null pixmap
// is put in like any other, for the tests to find under its label.
std::vector<Family> AllFamilies() {
    std::vector<Family> families;
    Family small{"small ranks", QSize(30, 30), {}}, large{"large ranks", QSize(60, 60), {}};
    for (int i = 0; i < 23; ++i) {
        small.pictures.push_back({QString::number(i), RankPicture(i, 30)});
        large.pictures.push_back({QString::number(i), RankPicture(i, 60)});
    }
    Family status{"status icons", QSize(16, 16), {}};
    for (int i = 0; i < 6; ++i) status.pictures.push_back({QString::number(i), StatusIcon(i)});
    Family weapons{"weapons", QSize(150, 50), {}};
    for (int id = 0; id <= 12; ++id)
        weapons.pictures.push_back({QString("Im_wea_%1").arg(id), WeaponPicture(id)});
    Family vehicles{"vehicles", QSize(60, 60), {}};
    for (int id : kVehicleIds)
        vehicles.pictures.push_back({QString("Im_veh_%1").arg(id), VehiclePicture(id)});
    Family kits{"kits", QSize(60, 60), {}};
    for (int id = 0; id <= 6; ++id) kits.pictures.push_back({QString("Im_kit_%1").arg(id), KitPicture(id)});
    Family maps{"maps", QSize(120, 80), {}};
    for (int id : kMapIds) maps.pictures.push_back({QString("Im_map_%1").arg(id), MapPicture(id)});
    Family armies{"armies", QSize(80, 100), {}};
    for (int army = 0; army <= 9; ++army)
        for (int kit = 0; kit <= 6; ++kit)
            armies.pictures.push_back(
                {QString("Im_army%1_kit%2").arg(army).arg(kit), ArmyKitPicture(army, kit)});
    armies.pictures.push_back({"Im_army_unknown", ArmyUnknownPicture()});
    // Only families named in this list reach the tests. Each is moved out through its pointer, so
    // the local variables must not be read after the loop.
    for (Family* f : {&small, &large, &status, &weapons, &vehicles, &kits, &maps, &armies})
        families.push_back(std::move(*f));
    return families;
}

TEST(PicturesTest, EveryPictureExistsWithItsSizeAndShowsSomething) {
    for (const Family& family : AllFamilies()) {
        SCOPED_TRACE(family.name);
        for (const Picture& picture : family.pictures) {
            SCOPED_TRACE(picture.label.toStdString());
            // An assertion, not an expectation: a null pixmap ends the test here, before its size
            // and pixels are looked at.
            ASSERT_FALSE(picture.pixmap.isNull());
            // The size is taken after division by the pixel ratio, so 60x60 pixels at ratio 2
            // count as 30x30.
            EXPECT_EQ(picture.pixmap.deviceIndependentSize().toSize(), family.size);
            // More than a tenth of the pixels must show something: a 16x16 icon at ratio 1 needs
            // at least 26 of its 256.
            EXPECT_GT(CoveredShare(ImageOf(picture.pixmap)), 0.1);
        }
    }
}

TEST(PicturesTest, PicturesOfAFamilyDifferFromEachOther) {
    for (const Family& family : AllFamilies()) {
        SCOPED_TRACE(family.name);
        std::vector<QImage> images;
        for (const Picture& picture : family.pictures) images.push_back(ImageOf(picture.pixmap));
        // Starting j at i + 1 compares each pair once and no picture with itself: 23 ranks make
        // 253 pairs. Pictures of different families may look alike.
        for (size_t i = 0; i < images.size(); ++i)
            for (size_t j = i + 1; j < images.size(); ++j)
                EXPECT_NE(images[i], images[j]) << family.pictures[i].label.toStdString() << " looks like "
                                                << family.pictures[j].label.toStdString();
    }
}

TEST(PicturesTest, IdsWithoutPictureGiveNull) {
    // Each entry holds a call that runs only in the loop below, so painters with different
    // parameters fit one table. The cases lie just outside both ends of each range and in its
    // gaps; the two size cases use the valid rank 5, so only the size can be the reason for null.
    const std::vector<std::pair<const char*, std::function<QPixmap()>>> cases = {
        {"weapon 13 (zipline)", [] { return WeaponPicture(13); }},
        {"weapon 14", [] { return WeaponPicture(14); }},
        {"weapon -1", [] { return WeaponPicture(-1); }},
        {"vehicle 5 (unused)", [] { return VehiclePicture(5); }},
        {"vehicle 7", [] { return VehiclePicture(7); }},
        {"vehicle -1", [] { return VehiclePicture(-1); }},
        {"kit 7", [] { return KitPicture(7); }},
        {"kit -1", [] { return KitPicture(-1); }},
        {"map 104", [] { return MapPicture(104); }},
        {"map 7", [] { return MapPicture(7); }},
        {"map 13", [] { return MapPicture(13); }},
        {"map 603", [] { return MapPicture(603); }},
        {"map -1", [] { return MapPicture(-1); }},
        {"army 10", [] { return ArmyKitPicture(10, 0); }},
        {"army -1", [] { return ArmyKitPicture(-1, 0); }},
        {"army kit 7", [] { return ArmyKitPicture(0, 7); }},
        {"army kit -1", [] { return ArmyKitPicture(0, -1); }},
        {"rank 23", [] { return RankPicture(23, 30); }},
        {"rank -1", [] { return RankPicture(-1, 60); }},
        {"rank of size 0", [] { return RankPicture(5, 0); }},
        {"rank of negative size", [] { return RankPicture(5, -30); }},
        {"status 6", [] { return StatusIcon(6); }},
        {"status -1", [] { return StatusIcon(-1); }},
    };
    for (const auto& [label, picture] : cases) EXPECT_TRUE(picture().isNull()) << label;
}

TEST(PicturesTest, PictureListsServeRanksAndStatusIcons) {
    EXPECT_EQ(PictureListCount("IL_Ranksimagessmall"), 23);
    EXPECT_EQ(PictureListCount("IL_Ranksimages"), 23);
    EXPECT_EQ(PictureListCount("IL_reqstatus"), 6);
    // List names are case-sensitive: with a small r the list is unknown and counts as empty.
    EXPECT_EQ(PictureListCount("IL_ranksimages"), 0);
    for (int i = 0; i < 23; ++i) {
        SCOPED_TRACE(i);
        // The list name alone picks the size: 30 for the small list, 60 for the other.
        EXPECT_EQ(ImageOf(PictureFromList("IL_Ranksimagessmall", i)), ImageOf(RankPicture(i, 30)));
        EXPECT_EQ(ImageOf(PictureFromList("IL_Ranksimages", i)), ImageOf(RankPicture(i, 60)));
    }
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ImageOf(PictureFromList("IL_reqstatus", i)), ImageOf(StatusIcon(i))) << i;

    // An index past the end, a negative one and an unknown list all give null instead of a
    // neighbouring picture.
    EXPECT_TRUE(PictureFromList("IL_Ranksimagessmall", 23).isNull());
    EXPECT_TRUE(PictureFromList("IL_Ranksimages", -1).isNull());
    EXPECT_TRUE(PictureFromList("IL_reqstatus", 6).isNull());
    EXPECT_TRUE(PictureFromList("IL_ranksimages", 0).isNull());
    EXPECT_TRUE(PictureFromList("", 0).isNull());
}

TEST(PicturesTest, ControlNamesFindTheFamilyPictures) {
    std::vector<std::pair<QString, QPixmap>> expected;
    for (int id = 0; id <= 12; ++id) expected.emplace_back(QString("Im_wea_%1").arg(id), WeaponPicture(id));
    for (int id : kVehicleIds) expected.emplace_back(QString("Im_veh_%1").arg(id), VehiclePicture(id));
    for (int id = 0; id <= 6; ++id) expected.emplace_back(QString("Im_kit_%1").arg(id), KitPicture(id));
    for (int id : kMapIds) expected.emplace_back(QString("Im_map_%1").arg(id), MapPicture(id));
    for (int army = 0; army <= 9; ++army)
        for (int kit = 0; kit <= 6; ++kit)
            expected.emplace_back(QString("Im_army%1_kit%2").arg(army).arg(kit), ArmyKitPicture(army, kit));
    expected.emplace_back("Im_army_unknown", ArmyUnknownPicture());

    for (const auto& [name, pixmap] : expected) {
        // The name is the only input here; the id, or army and kit, must be read back out of it to
        // reach the picture painted directly above.
        const QPixmap found = PictureForControl(name);
        ASSERT_FALSE(found.isNull()) << name.toStdString();
        EXPECT_EQ(ImageOf(found), ImageOf(pixmap)) << name.toStdString();
    }
}

TEST(PicturesTest, ControlNamesWithoutPictureGiveNull) {
    // The first six names are well formed but carry ids without a picture. 99999999999 does not
    // fit in 32 bits and must not wrap round to a valid id.
    for (const char* name :
         {"Im_wea_13", "Im_veh_5", "Im_kit_7", "Im_map_104", "Im_army10_kit0", "Im_army2_kit7",
          // not the way the controls are named
          "Im_wea_03", "Im_wea_+3", "Im_wea_-1", "Im_wea_ 3", "Im_wea_", "Im_wea_3x", "Im_army02_kit5",
          "Im_army2_kit", "Im_army2_kit-1", "Im_army_kit5", "im_wea_3", "Im_weapon_3", "Im_army_unknown2",
          "Im_wea_99999999999",
          // controls that show no favourite
          "Im_rank", "Im_descrank", "Im_favalpha1", ""})
        EXPECT_TRUE(PictureForControl(name).isNull()) << name;
}

TEST(PicturesTest, RepeatedCallsReuseThePaintedPixmapAndRepaintingGivesTheSamePicture) {
    const QPixmap first = MapPicture(300);
    // Copies of a QPixmap share their cache key, so equal keys show that the stored pixmap came
    // back, not merely an equal one.
    EXPECT_EQ(MapPicture(300).cacheKey(), first.cacheKey());
    EXPECT_EQ(PictureForControl("Im_map_300").cacheKey(), first.cacheKey());

    // Painting again from scratch draws exactly the same picture, random scenery included.
    const QImage before = ImageOf(first);
    const QImage armyBefore = ImageOf(ArmyKitPicture(2, 3));
    // The reference images are taken before this. The variable first keeps its own share of the
    // pixels and stays valid after the cache lets go.
    QPixmapCache::clear();
    const QPixmap again = MapPicture(300);
    // A new key proves that the map was really painted again; without this the pixel comparison
    // below could be looking at the old pixmap.
    EXPECT_NE(again.cacheKey(), first.cacheKey());
    EXPECT_EQ(ImageOf(again), before);
    EXPECT_EQ(ImageOf(ArmyKitPicture(2, 3)), armyBefore);
}

}  // namespace
}  // namespace kelmora
