#pragma once
// The Unlocks page's data: the fourteen unlockable weapons, which of them the looked-up
// player has unlocked (the unlocks answer, request kind 7) and the weapon description panel.
#include <QString>
#include <array>
#include <vector>

namespace kelmora {

class ViewModel;
struct LanguageTables;

struct UnlockWeapon {
    const char* code;      // as the answer writes it
    const char* name;      // built-in hint of both pictures
    bool specialForces;    // second panel ("Special Forces & Euro Forces")
    const char* unlocked;  // objectName of the unlocked picture, shown only while unlocked
    const char* locked;    // objectName of the locked picture, always shown beneath it
    int description;       // weapon index of the description texts (arweadesc)
};

inline constexpr int kUnlockWeapons = 14;
// The weapons in page order: the seven of the Bf2 panel, then the seven of the other one.
const std::array<UnlockWeapon, kUnlockWeapons>& UnlockWeapons();

// Picture list of the unlock artwork: picture 2 × p is weapon p's (page order) unlocked
// picture, 2 × p + 1 its locked one.
inline constexpr char kUnlockPictureList[] = "IL_unlocks";
int UnlockPictureIndex(int position, bool locked);

// The description panel's controls.
inline constexpr char kWeaponPicture[] = "Im_wedesc";
inline constexpr char kWeaponName[] = "La_Weaponname";
inline constexpr int kWeaponProperties = 16;
QString WeaponValueLabel(int n);  // "La_wedesc<n>", n = 1..16
// The weapon the panel shows whenever the main window is activated (the DAO-12).
inline constexpr int kDefaultDescription = 6;

// Hides every unlocked picture (nothing looked up yet).
void InitUnlocks(ViewModel& view);

// Reads an accepted unlocks answer: hides all unlocked pictures, then shows the picture of
// every known code that is followed by the token "s" (codes compare as whole tokens; codes
// not in the table are ignored). Logs the tokens to the debug log. Returns the unlocked codes
// in answer order.
std::vector<QString> ShowUnlocks(const QString& answer, ViewModel& view);

// Fills the description panel with weapon `description` (0..13): the picture at `picture` of
// the unlock picture list, `hint` as the picture's hint and in the title with the weapon's
// qualifier, and the sixteen values. Out-of-range indexes do nothing.
void ShowWeaponDescription(ViewModel& view, const LanguageTables& language, int description, int picture,
                           const QString& hint);
// The panel on activation: the DAO-12 with its unlocked picture when its code is among the
// player's `unlocked` codes, else its locked one; `hint` is the hint of the DAO-12's unlocked
// picture.
void ShowDefaultWeaponDescription(ViewModel& view, const LanguageTables& language, const QString& hint,
                                  const std::vector<QString>& unlocked);

}  // namespace kelmora
