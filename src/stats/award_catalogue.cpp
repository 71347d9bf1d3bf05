/*
 * Holds the fixed award tables and turns award numbers into names, control names and tab
 * positions. An award's number is its position in its table, so the name and control functions
 * index the tables directly, and a badge picture number packs badge and level together as 4 ×
 * badge + level. FindAward goes the other way, from a code to a kind and number, through a hash
 * built from the same tables. The name functions answer an out-of-range number with an empty
 * string, while the control-name functions use at(), which throws std::out_of_range.
 */
#include "stats/award_catalogue.h"

#include <QHash>

namespace kelmora::awards {

// The order is part of the data: the position is the badge number that kKitBadges, BadgePlace and
// the picture numbers rely on. The first 20 entries fill the first group box and the last 10 the
// second. An empty {} sets all three level names to nullptr, which makes BadgeImageName compose
// them.
const std::array<Badge, kBadgeCount> kBadges{{
    {"1031105", "Engineer Combat Badge", {}},
    {"1031109", "Sniper Combat Badge", {}},
    {"1031113", "Medic Combat Badge", {}},
    {"1031115", "Spec Ops Combat Badge", {}},
    {"1031119", "Assault Combat Badge", {}},
    {"1031120", "Anti-Tank Combat Badge", {}},
    {"1031121", "Support Combat Badge", {}},
    {"1031406", "Knife Combat Badge", {}},
    {"1031619", "Pistol Combat Badge", {}},
    {"1031923", "Ground Defense Badge", {}},
    {"1032415", "Explosives Ordinance Badge", {}},
    {"1190304", "Command Badge", {}},
    {"1190507", "Engineer Badge", {}},
    {"1190601", "First Aid Badge", {}},
    {"1191819", "Resupply Badge", {}},
    {"1220104", "Air Defense Badge", {}},
    {"1220118", "Armor Badge", {}},
    {"1220122", "Aviator Badge", {}},
    {"1220803", "Helicopter Badge", {}},
    {"1222016", "Transport Badge", {}},
    {"1261105",
     "Engineer Combat Badge (SF)",
     {"Basic Engineer Combat Specialist Badge (SF)", "Veteran Engineer Combat  Specialist Badge (SF)",
      "Expert Engineer Combat Specialist Badge (SF)"}},
    {"1261109",
     "Sniper Combat  Specialist Badge (SF)",
     {"Basic Sniper Combat Specialist Badge (SF)", "Veteran Sniper Combat Specialist Badge (SF)",
      "Expert Sniper Combat Specialist Badge (SF)"}},
    {"1261113", "Medic Combat Specialist Badge (SF)", {}},
    {"1261115", "Spec Ops Combat Specialist Badge (SF)", {}},
    {"1261119", "Assault Combat Specialist Badge (SF)", {}},
    {"1261120", "Anti-Tank Combat Specialist Badge (SF)", {}},
    {"1261121", "Support Combat Specialist Badge (SF)", {}},
    {"1260602", "Tactical Support Weaponry (SF)", {}},
    {"1260708", "Grappling Hook Specialist (SF", {}},
    {"1262612", "Zip Line Specialist (SF) ", {}},
}};

// Positions 0..9, 10..17 and 18..27 are the blocks RibbonPlace lays out, so an entry moved here
// also moves on the tab. The requirement rows and language texts are looked up by the same
// position. The order does not follow the codes: 3191305 stands before 3190803.
const std::array<Award, kRibbonCount> kRibbons{{
    {"3040109", "Air Defense Ribbon"},
    {"3040718", "Ground Defense Ribbon"},
    {"3150914", "Infantry Officer Ribbon"},
    {"3151920", "Staff Officer Ribbon"},
    {"3190105", "Aerial Service Ribbon"},
    {"3190118", "Armored Service Ribbon"},
    {"3190318", "Crew Service Ribbon"},
    {"3190409", "Distinguished Service Ribbon"},
    {"3190605", "Far East Service Ribbon"},
    {"3191305", "Middle East Service Ribbon"},
    {"3190803", "Helicopter Service Ribbon"},
    {"3211305", "Meritorious Unit Ribbon"},
    {"3212201", "Valorous Merit Ribbon"},
    {"3240102", "Airborne Ribbon"},
    {"3240301", "Combat Action Ribbon"},
    {"3240703", "Good Conduct Ribbon"},
    {"3241213", "Legion of Merit Ribbon"},
    {"3242303", "War College Ribbon"},
    {"3261919", "U.S. Navy Seals Service Ribbon (SF)"},
    {"3261901", "British SAS Service Ribbon (SF)"},
    {"3261819", "Russian Spetsnaz Service Ribbon (SF)"},
    {"3261319", "MEC Special Forces Service Ribbon (SF)"},
    {"3261805", "Rebels Service Ribbon (SF)"},
    {"3260914", "Insurgent Forces Service Ribbon (SF)"},
    {"3260318", "Crew Specialist Ribbon (SF)"},
    {"3260118", "Armored Transport Specialist Ribbon (SF)"},
    {"3271401", "North American Service Ribbon (AF)"},
    {"3260803", "Helo Specialist Ribbon (SF)"},
}};

// MedalPlace splits this table at 9 and 18. A shorter list would still compile, leaving null codes
// and names at the end, so kMedalCount has to change together with the entries.
const std::array<Award, kMedalCount> kMedals{{
    {"2051907", "Gold Star"},
    {"2051919", "Silver Star"},
    {"2051902", "Bronze Star"},
    {"2191608", "Purple Heart"},
    {"2020419", "Distinguished Service Medal"},
    {"2020903", "Combat Infantry Medal"},
    {"2020913", "Marksman Infantry Medal"},
    {"2020919", "Sharpshooter Infantry Medal"},
    {"2021403", "Navy Cross"},
    {"2020719", "Golden Scimitar"},
    {"2021613", "People's Medallion"},
    {"2021322", "Medal of Valor"},
    {"2190303", "Combat Action Medal"},
    {"2190308", "Helicopter Medal"},
    {"2190309", "Air Combat Medal"},
    {"2190318", "Armor Combat Medal"},
    {"2190703", "Good Conduct Medal"},
    {"2191319", "Meritorious Service Medal"},
    {"2261913", "U.S. Navy Seals Special Service Medal (SF)"},
    {"2261919", "British SAS Special Service Medal (SF)"},
    {"2261613", "Russian Spetsnaz Special Service Medal (SF)"},
    {"2261303", "MEC SF Special Service Medal (SF)"},
    {"2261802", "Rebels Special Service Medal (SF)"},
    {"2260914", "Insurgent Forces Special Service Medal (SF)"},
    {"2270521", "Euro Special Service Medal (EF)"},
}};

// Engineer, Medic, Sniper, Spec Ops, Assault, Anti-Tank, Support, Knife, Pistol.
const std::array<int, kKitBadgeCount> kKitBadges{{0, 2, 1, 3, 4, 5, 6, 7, 8}};

// Level 0 has no word and falls into the default with every other value. BadgeImageName handles
// the base picture before it calls this.
QString LevelWord(int level) {
    switch (level) {
        case 1: return QStringLiteral("Basic");
        case 2: return QStringLiteral("Veteran");
        case 3: return QStringLiteral("Expert");
        default: return QString();
    }
}

// Division gives the badge and the remainder the level. Image 6 is badge 1 at level 2, "Veteran
// Sniper Combat Badge"; image 81 is badge 20 at level 1, which has a level name of its own.
QString BadgeImageName(int image) {
    if (image < 0 || image >= kBadgeImages) return QString();
    const Badge& badge = kBadges[image / kBadgeLevels];
    const int level = image % kBadgeLevels;
    if (level == 0) return QString::fromLatin1(badge.name);
    // levelNames has no entry for the base picture, so level 1 is at position 0. Level 0 must have
    // returned before this line, or the index would be -1.
    if (const char* own = badge.levelNames[level - 1]) return QString::fromLatin1(own);
    return LevelWord(level) + u' ' + QString::fromLatin1(badge.name);
}

// The range is tested before the table is indexed, because operator[] of std::array does no check
// itself.
QString RibbonName(int ribbon) {
    return ribbon >= 0 && ribbon < kRibbonCount ? QString::fromLatin1(kRibbons[ribbon].name) : QString();
}

QString MedalName(int medal) {
    return medal >= 0 && medal < kMedalCount ? QString::fromLatin1(kMedals[medal].name) : QString();
}

// Badge 1 at level 3 gives "Im_1031109_3". Only the badge is range-checked, by at(); the level
// goes into the text as it is.
QString BadgePictureControl(int badge, int level) {
    return QStringLiteral("Im_%1_%2").arg(QLatin1String(kBadges.at(badge).code)).arg(level);
}

namespace {
// Shared by ribbons and medals, whose coloured picture has the bare code and whose grey one ends
// in "_0", the same ending a badge has at level 0.
QString ColouredOrGrey(const char* code, bool coloured) {
    return QStringLiteral("Im_") + QLatin1String(code) + (coloured ? QString() : QStringLiteral("_0"));
}
}  // namespace

QString RibbonPictureControl(int ribbon, bool coloured) {
    return ColouredOrGrey(kRibbons.at(ribbon).code, coloured);
}

QString MedalPictureControl(int medal, bool coloured) { return ColouredOrGrey(kMedals.at(medal).code, coloured); }

QString MedalCountControl(int medal) { return QStringLiteral("La_") + QLatin1String(kMedals.at(medal).code); }

// Returns nullopt for a text that is no code, which lets ReadAwardsAnswer try every token of an
// answer without knowing beforehand which ones are codes.
std::optional<AwardRef> FindAward(const QString& code) {
    // Built on the first call and kept for the rest of the run; C++ guarantees that concurrent
    // first calls build it only once.
    static const QHash<QString, AwardRef> byCode = [] {
        QHash<QString, AwardRef> h;
        // insert replaces the value of an equal key, so codes must be unique across all three
        // tables; otherwise the later entry would hide the earlier one.
        for (int b = 0; b < kBadgeCount; ++b) h.insert(QLatin1String(kBadges[b].code), {AwardKind::Badge, b});
        for (int r = 0; r < kRibbonCount; ++r) h.insert(QLatin1String(kRibbons[r].code), {AwardKind::Ribbon, r});
        for (int m = 0; m < kMedalCount; ++m) h.insert(QLatin1String(kMedals[m].code), {AwardKind::Medal, m});
        return h;
    }();
    auto it = byCode.constFind(code);
    if (it == byCode.constEnd()) return std::nullopt;
    return *it;
}

// The first group has two rows of ten: badge 13 stands in row 1, column 3. Badges from 20 on share
// a single row, so badge 29 is in column 9. The number is not range-checked.
Place BadgePlace(int badge) {
    if (badge < 20) return {"GB_bf2badges", badge / 10, badge % 10};
    return {"GB_sfbadges", 0, badge - 20};
}

Place RibbonPlace(int ribbon) {
    if (ribbon < 10) return {"GB_bf2ribbons", 0, ribbon};
    if (ribbon < 18) return {"GB_bf2ribbons", 1, ribbon - 10};
    // The second group stands in the order 18..25, 27, 26.
    if (ribbon == 27) return {"GB_sfribbons", 0, 8};
    // Plain subtraction would put 26 in column 8 and 27 in column 9; these two cases swap them,
    // and both must come before the general return.
    if (ribbon == 26) return {"GB_sfribbons", 0, 9};
    return {"GB_sfribbons", 0, ribbon - 18};
}

// Two rows of nine, then one row for the rest: medal 17 is in row 1, column 8, and medal 24 in
// column 6 of the second group.
Place MedalPlace(int medal) {
    if (medal < 9) return {"GB_bf2medals", 0, medal};
    if (medal < 18) return {"GB_bf2medals", 1, medal - 9};
    return {"GB_sfmedals", 0, medal - 18};
}

}  // namespace kelmora::awards
