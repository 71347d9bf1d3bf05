/*
 * Checks the fixed lists of maps, armies, theatres, vehicles, weapons and kits against the view
 * and against each other. The first test lets RefreshReferenceTables write into a ViewModel and
 * reads the cells back. The second asks for favourite pictures and their hints by name. The third
 * walks the map, group and theatre tables, which refer to each other by map id and by position, so
 * reordering one table can break another.
 */
#include "stats/reference_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common/view_model.h"
#include "stats/table_layout.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

using namespace ref;

TEST(ReferenceTables, RefreshRestoresBuiltInCaptionsAndLeavesCellsAlone) {
    ViewModel view;
    view.replaceRows(kListMaps, {});
    view.setCell(kListMaps, 2, 0, "Clean Sweep (translated)");
    view.setCell(kListMaps, 2, 1, "01:02:03");
    view.setCell(kListTheatres, 6, 0, "Theatre 6");
    view.setCell(kListTheatres, 6, 2, "17");

    // The refresh must overwrite column 0, even a caption that was set before, and keep the values
    // in the later columns.
    RefreshReferenceTables(view);
    EXPECT_EQ(view.cell(kListMaps, 2, 0), "Operation Cleansweep");
    EXPECT_EQ(view.cell(kListMaps, 2, 1), "01:02:03");
    EXPECT_EQ(view.cell(kListMaps, 28, 0), "Operation Harvest");
    EXPECT_EQ(view.cell(kListTheatres, 6, 2), "17");
    EXPECT_EQ(view.cell(kListVehicles, 5, 0), "Ground Defense");
    EXPECT_EQ(view.cell(kListWeapons, 13, 0), "Zipline");
    EXPECT_EQ(view.cell(kListKits, 4, 0), "Special Ops");
    // An army's id doubles as its row number in both the army list and the theatre list.
    for (const Army& a : kArmies) {
        EXPECT_EQ(view.cell(kListArmy, a.id, 0), a.name);
        EXPECT_EQ(view.cell(kListTheatres, a.id, 0), a.name);
    }
}

TEST(ReferenceTables, PicturesExistOnlyForIdsThatHaveOne) {
    // The last term, 70, is ten armies (0 to 9) times seven kits (0 to 6), so army10 and kit-1
    // fall just outside.
    EXPECT_EQ(FavouritePictures().size(), 13 + 6 + 7 + 29 + 70);
    EXPECT_TRUE(FavouritePictureExists("Im_wea_12"));
    EXPECT_FALSE(FavouritePictureExists("Im_wea_13"));  // the zipline
    EXPECT_TRUE(FavouritePictureExists("Im_veh_6"));
    EXPECT_FALSE(FavouritePictureExists("Im_veh_5"));
    EXPECT_TRUE(FavouritePictureExists("Im_map_602"));
    EXPECT_FALSE(FavouritePictureExists("Im_map_104"));
    EXPECT_FALSE(FavouritePictureExists("Im_army10_kit0"));
    EXPECT_FALSE(FavouritePictureExists("Im_army3_kit-1"));
    // Hints have their own spellings: map 2 reads "Operation Cleansweep" as a list caption but
    // "Operation Clean Sweep" here.
    EXPECT_EQ(FavouritePictureHint("Im_map_2"), "Operation Clean Sweep");
    EXPECT_EQ(FavouritePictureHint("Im_kit_4"), "Spec-ops");
    EXPECT_EQ(FavouritePictureHint("Im_army0_kit0"), "USA / Anti-Tank");
    EXPECT_EQ(FavouritePictureHint("Im_army8_kit6"), "Insurgents / Sniper");
    EXPECT_EQ(FavouritePictureHint("Im_wea_13"), "");
}

TEST(ReferenceTables, MapGroupsAndTheatreTimesAgreeWithTheMapList) {
    // Rows are positions; every map id once; the 28 numbered maps are all but Highway Tampa.
    std::set<int> ids;
    std::vector<int> numbered;
    for (std::size_t i = 0; i < kMaps.size(); ++i) {
        EXPECT_EQ(kMaps[i].row, int(i));
        ids.insert(kMaps[i].id);
        if (kMaps[i].row != kRemainderMapRow) numbered.push_back(kMaps[i].id);
    }
    // The set drops duplicates, so equal sizes prove that no map id occurs twice.
    EXPECT_EQ(ids.size(), kMaps.size());
    EXPECT_TRUE(std::ranges::equal(NumberedMaps(), numbered));

    // The expansion groups split the numbered maps as the map list's expansions say.
    const Expansion groups[] = {Expansion::Bf2, Expansion::SF, Expansion::EF, Expansion::AF};
    std::size_t grouped = 0;
    // Groups are paired with expansions by index, so both arrays must keep the same order.
    for (std::size_t g = 0; g < kMapGroups.size(); ++g) {
        for (int id : kMapGroups[g].maps) {
            auto m = std::ranges::find(kMaps, id, &Map::id);
            // Stops the test before the end iterator is dereferenced.
            ASSERT_NE(m, kMaps.end()) << id;
            EXPECT_EQ(m->expansion, groups[g]) << id;
        }
        grouped += kMapGroups[g].maps.size();
    }
    EXPECT_EQ(grouped, numbered.size());

    // Theatre time entries 1 to 6 are completed from theatre rows 3 to 8.
    for (std::size_t e = 1; e < kTheatreTimes.size(); ++e) {
        EXPECT_TRUE(std::ranges::equal(kTheatreTimes[e].maps, kTheatres[e + 2].maps))
            << kTheatreTimes[e].name;
    }
    // Entry 0 has no theatre row of its own and follows the fourth map group, the AF one.
    EXPECT_TRUE(std::ranges::equal(kTheatreTimes[0].maps, kMapGroups[3].maps));
}

}  // namespace
}  // namespace kelmora
