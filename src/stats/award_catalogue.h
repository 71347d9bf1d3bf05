#pragma once
// Every award of the game: badges (four pictures each: the grey base picture and the levels
// basic, veteran and expert), ribbons and medals, with their codes, display names and places
// on the award tabs. The window, the HTML export and kelmora-cli all read this one table.
#include <QString>
#include <array>
#include <optional>

namespace kelmora::awards {

inline constexpr int kBadgeCount = 30;
inline constexpr int kBadgeLevels = 4;  // base picture and levels 1..3
inline constexpr int kBadgeImages = kBadgeCount * kBadgeLevels;
inline constexpr int kRibbonCount = 28;
inline constexpr int kMedalCount = 25;
inline constexpr int kKitBadgeCount = 9;

enum class AwardKind { Badge, Ribbon, Medal };

struct Badge {
    const char* code;
    const char* name;  // name of the grey base picture
    // Names of levels 1..3; nullptr where the name is the level word + " " + name.
    std::array<const char*, 3> levelNames;
};
extern const std::array<Badge, kBadgeCount> kBadges;

struct Award {
    const char* code;
    const char* name;
};
extern const std::array<Award, kRibbonCount> kRibbons;
extern const std::array<Award, kMedalCount> kMedals;

// The nine kit combat badges (badge numbers) in the order their lists name them.
extern const std::array<int, kKitBadgeCount> kKitBadges;

// "Basic", "Veteran", "Expert" for levels 1..3.
QString LevelWord(int level);

// Picture index of badge b at level l (0 = base picture).
constexpr int BadgeImage(int badge, int level) { return kBadgeLevels * badge + level; }

// Display names: of badge picture `image` (0..119), ribbon r, medal m; empty out of range.
QString BadgeImageName(int image);
QString RibbonName(int ribbon);
QString MedalName(int medal);

// Control names: "Im_1031105_2" (badge picture), "Im_3040109" (coloured ribbon or medal),
// "Im_3040109_0" (its grey picture), "La_2051907" (a medal's count label).
QString BadgePictureControl(int badge, int level);
QString RibbonPictureControl(int ribbon, bool coloured);
QString MedalPictureControl(int medal, bool coloured);
QString MedalCountControl(int medal);

// The award with this code, exact text comparison.
struct AwardRef {
    AwardKind kind;
    int index;  // badge, ribbon or medal number
};
std::optional<AwardRef> FindAward(const QString& code);

// Where a picture stands on its tab: group box, row and column within the group.
struct Place {
    const char* group;
    int row;
    int column;
};
Place BadgePlace(int badge);
Place RibbonPlace(int ribbon);
Place MedalPlace(int medal);

}  // namespace kelmora::awards
