#pragma once
// The artwork of the Unlocks page: a side view of each of the fourteen unlockable weapons,
// muzzle to the right, in colour while unlocked, and greyed with a padlock while locked.
#include <QPixmap>
#include <QSize>

namespace kelmora {

inline constexpr QSize kUnlockPictureSize{150, 50};

// Weapon `position` (page order of UnlockWeapons(), 0..13); null for other positions.
QPixmap UnlockPicture(int position, bool locked);
// Picture `index` of the list IL_unlocks: 2 × position unlocked, 2 × position + 1 locked.
QPixmap UnlockListPicture(int index);

}  // namespace kelmora
