/*
 * Holds the fixed lists of weapons, kits, vehicles, armies and maps, and builds from them the
 * picture names, picture hints and first-column captions of the detail lists. The map ids are also
 * grouped by expansion and by theatre, and those groups share the same id arrays. The picture
 * catalogue is derived from the lists on first use and answers the FavouritePicture functions.
 * RefreshReferenceTables writes the captions into the view model, using the row or id of an entry
 * as its row number.
 */
#include "stats/reference_tables.h"

#include <QHash>

#include "common/view_model.h"
#include "stats/table_layout.h"

namespace kelmora::ref {

// Joins a key stem and a number without a separator: the stem "abc-" and 7 give "abc-7".
QString Key(const char* stem, int id) { return QLatin1String(stem) + QString::number(id); }

// The id is also the row in the weapons list. A null hint means there is no picture: Zipline has a
// row, but the catalogue leaves it out.
const std::array<Weapon, 14> kWeapons{{
    {0, "Assault Rifles", "Assault Rifles"},
    {1, "Grenade Launcher", "Grenade Launcher"},
    {2, "Carbines", "Carbines"},
    {3, "Light Machine Guns", "Light Machine Guns"},
    {4, "Sniper Rifles", "Sniper Rifles"},
    {5, "Pistols", "Pistols"},
    {6, "AT/AA", "AT/AA"},
    {7, "Submachine Guns", "Submachine Guns"},
    {8, "Shotguns", "Shotguns"},
    {9, "Knife", "Knife"},
    {10, "Defibrillator", "Defibrillator"},
    {11, "Explosives", "Explosives (C4, Claymore, AT Mine)"},
    {12, "Hand Grenade", "Hand Grenade"},
    {13, "Zipline", nullptr},
}};

// Ids must equal the position in the array, because ArmyKitHint indexes by kit id. Special Ops is
// spelled differently for the list, the picture hint and the army-and-kit hint, so the texts are
// not interchangeable.
const std::array<Kit, 7> kKits{{
    {0, "Anti-tank", "Anti-Tank", "Anti-Tank"},
    {1, "Assault", "Assault", "Assault"},
    {2, "Engineer", "Engineer", "Engineer"},
    {3, "Medic", "Medic", "Medic"},
    {4, "Special Ops", "Spec-ops", "Spec Ops"},
    {5, "Support", "Support", "Support"},
    {6, "Sniper", "Sniper", "Sniper"},
}};

// Row and id agree up to Transport and differ for Ground Defense (5 and 6). The row places the
// caption in the list, while the id makes the picture name.
const std::array<Vehicle, 6> kVehicles{{
    {0, 0, "Armor"},
    {1, 1, "Aviator"},
    {2, 2, "Air Defense"},
    {3, 3, "Helicopter"},
    {4, 4, "Transport"},
    {5, 6, "Ground Defense"},
}};

// As with the kits, id and position must agree: ArmyKitHint indexes this array directly, and the
// id also serves as the row in the army and theatre lists.
const std::array<Army, 10> kArmies{{
    {0, "USMC", "USA"},
    {1, "MEC", "MEC"},
    {2, "PLA", "PLA"},
    {3, "SEALs", "SEALs"},
    {4, "SAS", "SAS"},
    {5, "SPEZNAS", "SPEZNAS"},
    {6, "MECSF", "MECSF"},
    {7, "Rebel", "Rebels"},
    {8, "Insurgent", "Insurgents"},
    {9, "Euro Forces", "Euro Forces"},
}};

// The row is the place in the maps list and the id is the number used in picture names and map
// groups: Daqing Oilfields is row 7 but id 100. Highway Tampa (602) belongs to no expansion and is
// missing from the id arrays below.
const std::array<Map, 29> kMaps{{
    {0, 0, "Kubra Dam", "Kubra Dam", Expansion::Bf2},
    {1, 1, "Mashtuur City", "Mashtuur City", Expansion::Bf2},
    {2, 2, "Operation Cleansweep", "Operation Clean Sweep", Expansion::Bf2},
    {3, 3, "Zatar Wetlands", "Zatar Wetlands", Expansion::Bf2},
    {4, 4, "Strike at Karkand", "Strike at Karkand", Expansion::Bf2},
    {5, 5, "Sharqi Peninsula", "Sharqi Peninsula", Expansion::Bf2},
    {6, 6, "Gulf of Oman", "Gulf Of Oman", Expansion::Bf2},
    {7, 100, "Daqing Oilfields", "Daqing Oilfields", Expansion::Bf2},
    {8, 101, "Dalian Plant", "Dalian Plant", Expansion::Bf2},
    {9, 102, "Dragon Valley", "Dragon Valley", Expansion::Bf2},
    {10, 103, "FuShe Pass", "FuShe Pass", Expansion::Bf2},
    {11, 105, "Songhua Stalemate", "Songhua Stalemate", Expansion::Bf2},
    {12, 601, "Wake Island 2007", "Wake Island 2007", Expansion::Bf2},
    {13, 12, "Road to Jalalabad", "Road to Jalalabad", Expansion::Bf2},
    {14, 602, "Highway Tampa", "Highway Tampa", Expansion::None},
    {15, 300, "Devils Perch", "Devil's Perch", Expansion::SF},
    {16, 301, "The Iron Gator", "The Iron Gator", Expansion::SF},
    {17, 302, "Night Flight", "Night Flight", Expansion::SF},
    {18, 303, "Warlord", "Warlord", Expansion::SF},
    {19, 304, "Leviathan", "Leviathan", Expansion::SF},
    {20, 305, "Mass Destruction", "Mass Destruction", Expansion::SF},
    {21, 306, "Surge", "Surge", Expansion::SF},
    {22, 307, "Ghost Town", "Ghost Town", Expansion::SF},
    {23, 10, "Operation Smoke Screen", "Operation Smoke Screen", Expansion::EF},
    {24, 11, "Taraba Quarry", "Taraba Quarry", Expansion::EF},
    {25, 110, "The Great Wall of China", "The Great Wall of China", Expansion::EF},
    {26, 200, "Midnight Sun", "Midnight Sun", Expansion::AF},
    {27, 201, "Operation Road Rage", "Operation Road Rage", Expansion::AF},
    {28, 202, "Operation Harvest", "Operation Harvest", Expansion::AF},
}};

namespace {

// Holds the ids of kMaps in the same order, without 602, which makes 28. The four expansion arrays
// that follow, put one after another, give the same sequence, so a new map has to be added in both
// places.
constexpr int kNumbered[] = {0,   1,   2,   3,   4,   5,   6,   100, 101, 102, 103, 105, 601, 12,
                             300, 301, 302, 303, 304, 305, 306, 307, 10,  11,  110, 200, 201, 202};

constexpr int kBf2[] = {0, 1, 2, 3, 4, 5, 6, 100, 101, 102, 103, 105, 601, 12};
constexpr int kSF[] = {300, 301, 302, 303, 304, 305, 306, 307};
constexpr int kEF[] = {10, 11, 110};
constexpr int kAF[] = {200, 201, 202};

// The ten army arrays overlap: each numbered map stands in exactly two of them, 56 entries for 28
// maps. Map 307, for example, is in kSas and kSpeznas. Adding up figures over all theatres
// therefore counts a map twice.
constexpr int kUsmc[] = {0, 1, 2, 3, 4, 5, 6, 100, 101, 102, 103, 105, 601, 200, 201, 202, 12};
constexpr int kMec[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 201, 202, 12};
constexpr int kPla[] = {100, 101, 102, 103, 105, 601, 110, 200};
constexpr int kSeals[] = {300, 301, 304};
constexpr int kSas[] = {302, 303, 307};
constexpr int kSpeznas[] = {305, 306, 307};
constexpr int kMecsf[] = {300, 301, 304};
constexpr int kRebel[] = {305, 306};
constexpr int kInsurgent[] = {302, 303};
constexpr int kEuro[] = {10, 11, 110};

}  // namespace

// The span refers to a constant array with static lifetime, so callers may keep it.
std::span<const int> NumberedMaps() { return kNumbered; }

// These ids are a numbering of their own and not weapon ids: Zipline is 8 here but 13 in kWeapons,
// where 8 is Shotguns.
const std::array<Deployable, 3> kDeployables{{{8, "Zipline"}, {7, "Grappling hook"}, {6, "Flash & Gas"}}};

const std::array<MapGroup, 4> kMapGroups{{{"Bf2", kBf2}, {"SF", kSF}, {"EF", kEF}, {"AF", kAF}}};

const std::array<Theatre, 10> kTheatres{{
    {0, kUsmc, true},
    {1, kMec, true},
    {2, kPla, false},
    {3, kSeals, false},
    {4, kSas, false},
    {5, kSpeznas, false},
    {6, kMecsf, false},
    {7, kRebel, false},
    {8, kInsurgent, false},
    {9, kEuro, false},
}};

// Unlike kTheatres, this list is keyed by text, and its first entry is an expansion, not an army.
// "Spetznas" differs from the "SPEZNAS" in kArmies, so neither text can be used to look up the
// other.
const std::array<TheatreTimeDef, 7> kTheatreTimes{{
    {"AF", kAF},
    {"Seals", kSeals},
    {"SAS", kSas},
    {"Spetznas", kSpeznas},
    {"MECSF", kMecsf},
    {"Rebel", kRebel},
    {"Insurgent", kInsurgent},
}};

QString WeaponPicture(int id) { return QStringLiteral("Im_wea_%1").arg(id); }
QString VehiclePicture(int id) { return QStringLiteral("Im_veh_%1").arg(id); }
QString KitPicture(int id) { return QStringLiteral("Im_kit_%1").arg(id); }
QString MapPicture(int id) { return QStringLiteral("Im_map_%1").arg(id); }
// Army comes first, then kit: army 0 with kit 3 gives "Im_army0_kit3".
QString ArmyKitPicture(int army, int kit) { return QStringLiteral("Im_army%1_kit%2").arg(army).arg(kit); }

// Army 0 with kit 3 gives "USA / Medic". Ids outside the two lists give an empty string instead of
// reading past the arrays.
QString ArmyKitHint(int army, int kit) {
    if (army < 0 || army >= static_cast<int>(kArmies.size()) || kit < 0 ||
        kit >= static_cast<int>(kKits.size())) {
        return QString();
    }
    // The US army calls its kit "Special Ops"; every other army "Spec Ops".
    const char* kitName = (army == 0 && kit == 4) ? "Special Ops" : kKits[kit].armyKitName;
    return QLatin1String(kArmies[army].hintName) + QLatin1String(" / ") + QLatin1String(kitName);
}

namespace {

// Picture name → hint, in the order the pictures are listed.
struct PictureCatalogue {
    QStringList names;
    QHash<QString, QString> hints;
    // Names and hints must be filled together: the list keeps the order, which a QHash does not,
    // and the hash answers the lookups.
    void add(const QString& name, const QString& hint) {
        names.append(name);
        hints.insert(name, hint);
    }
};

// Built once, on the first call, and constant from then on. It holds 125 pictures: 13 weapons, 6
// vehicles, 7 kits, 29 maps and 70 pairs of army and kit.
const PictureCatalogue& Catalogue() {
    static const PictureCatalogue catalogue = [] {
        PictureCatalogue c;
        for (const Weapon& w : kWeapons) {
            if (w.hint) c.add(WeaponPicture(w.id), QLatin1String(w.hint));
        }
        for (const Vehicle& v : kVehicles) c.add(VehiclePicture(v.id), QLatin1String(v.name));
        for (const Kit& k : kKits) c.add(KitPicture(k.id), QLatin1String(k.hint));
        for (const Map& m : kMaps) c.add(MapPicture(m.id), QLatin1String(m.hint));
        for (const Army& a : kArmies) {
            for (const Kit& k : kKits) c.add(ArmyKitPicture(a.id, k.id), ArmyKitHint(a.id, k.id));
        }
        return c;
    }();
    return catalogue;
}

}  // namespace

const QStringList& FavouritePictures() { return Catalogue().names; }

bool FavouritePictureExists(const QString& picture) { return Catalogue().hints.contains(picture); }

// An unknown picture gives an empty string; FavouritePictureExists tells whether the name is known
// at all.
QString FavouritePictureHint(const QString& picture) { return Catalogue().hints.value(picture); }

// Writes column 0 only. Maps and vehicles must use their row here, since an id such as 601 would
// land far below the 29 map rows.
void RefreshReferenceTables(ViewModel& view) {
    for (const Weapon& w : kWeapons) view.setCell(kListWeapons, w.id, 0, QLatin1String(w.name));
    for (const Kit& k : kKits) view.setCell(kListKits, k.id, 0, QLatin1String(k.name));
    for (const Vehicle& v : kVehicles) view.setCell(kListVehicles, v.row, 0, QLatin1String(v.name));
    for (const Map& m : kMaps) view.setCell(kListMaps, m.row, 0, QLatin1String(m.name));
    for (const Army& a : kArmies) view.setCell(kListArmy, a.id, 0, QLatin1String(a.name));
    for (const Army& a : kArmies) view.setCell(kListTheatres, a.id, 0, QLatin1String(a.name));
}

}  // namespace kelmora::ref
