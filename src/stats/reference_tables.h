#pragma once
// The game's fixed catalogue: the small numbers the statistics service uses inside its column
// keys for armies, kits, vehicles, weapons, deployables and maps, the order in which the
// lists show them, the names shown for them and the names and hints of their pictures.
// Everything else refers to these tables instead of repeating ids or names.
#include <QString>
#include <QStringList>
#include <array>
#include <span>

namespace kelmora {

class ViewModel;

namespace ref {

// Column key stems; a full key is the stem followed by the decimal id ("atm-" + "3").
inline constexpr char kArmyTime[] = "atm-";
inline constexpr char kArmyWins[] = "awn-";
inline constexpr char kArmyLosses[] = "alo-";
inline constexpr char kArmyBestRound[] = "abr-";
inline constexpr char kKitTime[] = "ktm-";
inline constexpr char kKitKills[] = "kkl-";
inline constexpr char kKitDeaths[] = "kdt-";
inline constexpr char kVehicleTime[] = "vtm-";
inline constexpr char kVehicleKills[] = "vkl-";
inline constexpr char kVehicleDeaths[] = "vdt-";
inline constexpr char kVehicleRoadKills[] = "vkr-";
inline constexpr char kWeaponTime[] = "wtm-";
inline constexpr char kWeaponKills[] = "wkl-";
inline constexpr char kWeaponDeaths[] = "wdt-";
inline constexpr char kWeaponAccuracy[] = "wac-";
inline constexpr char kMapTime[] = "mtm-";
inline constexpr char kMapWins[] = "mwn-";
inline constexpr char kMapLosses[] = "mls-";
inline constexpr char kDeployable[] = "de-";
// Favourite ids; a negative id means none.
inline constexpr char kFavouriteKit[] = "fkit";
inline constexpr char kFavouriteMap[] = "fmap";
inline constexpr char kFavouriteVehicle[] = "fveh";
inline constexpr char kFavouriteWeapon[] = "fwea";

// The key stem followed by the id.
QString Key(const char* stem, int id);

// Weapon classes, listed in id order (row = id). hint is nullptr where there is no picture.
struct Weapon {
    int id;
    const char* name;
    const char* hint;
};
extern const std::array<Weapon, 14> kWeapons;

// Kits, listed in id order. armyKitName is the kit's name in the army-and-kit pictures' hints.
struct Kit {
    int id;
    const char* name;
    const char* hint;
    const char* armyKitName;
};
extern const std::array<Kit, 7> kKits;

// Vehicle classes: six rows, the sixth is class 6 (class 5 is never shown). Hint = name.
struct Vehicle {
    int row;
    int id;
    const char* name;
};
extern const std::array<Vehicle, 6> kVehicles;

// Armies, listed in id order; they also name the rows of the theatre list.
struct Army {
    int id;
    const char* name;
    const char* hintName;  // the army's name in the army-and-kit pictures' hints
};
extern const std::array<Army, 10> kArmies;

enum class Expansion { None, Bf2, SF, EF, AF };

// Maps in list order. Highway Tampa (row 14) has no keys of its own: its figures are what the
// player's totals leave after all other maps.
struct Map {
    int row;
    int id;
    const char* name;
    const char* hint;
    Expansion expansion;
};
extern const std::array<Map, 29> kMaps;
inline constexpr int kRemainderMapRow = 14;

// The 28 maps whose keys the map answer carries (every map except the remainder row), in
// list order.
std::span<const int> NumberedMaps();

// Deployables, in the column order of the "Deployments" row.
struct Deployable {
    int id;
    const char* name;
};
extern const std::array<Deployable, 3> kDeployables;

// Expansion groups in the column order of the times list ("Bf2", "SF", "EF", "AF").
struct MapGroup {
    const char* name;
    std::span<const int> maps;
};
extern const std::array<MapGroup, 4> kMapGroups;

// Theatres of war, one per army in army order; plusRemainder adds the remainder map's figures.
struct Theatre {
    int army;
    std::span<const int> maps;
    bool plusRemainder;
};
extern const std::array<Theatre, 10> kTheatres;

// Seconds played per theatre, as read by the award criteria: name and the maps whose time
// adds up to it.
struct TheatreTimeDef {
    const char* name;
    std::span<const int> maps;
};
extern const std::array<TheatreTimeDef, 7> kTheatreTimes;

// Picture control names ("Im_wea_3", "Im_army4_kit2"); whether the control exists is
// FavouritePictureExists.
QString WeaponPicture(int id);
QString VehiclePicture(int id);
QString KitPicture(int id);
QString MapPicture(int id);
QString ArmyKitPicture(int army, int kit);
inline constexpr char kArmyUnknownPicture[] = "Im_army_unknown";
// Army name " / " kit name, for example "USA / Anti-Tank".
QString ArmyKitHint(int army, int kit);

// Every favourite picture (weapons, vehicles, kits, maps, army-and-kit), without
// Im_army_unknown.
const QStringList& FavouritePictures();
bool FavouritePictureExists(const QString& picture);
// The hint of a favourite picture; empty for a name without a picture.
QString FavouritePictureHint(const QString& picture);

// Writes the built-in row captions of the weapon, kit, vehicle, map, army and theatre lists,
// leaving their other columns alone.
void RefreshReferenceTables(ViewModel& view);

}  // namespace ref

using ref::RefreshReferenceTables;

}  // namespace kelmora
