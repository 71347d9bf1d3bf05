/*
 * Holds the weapon table and translates between it, the unlocks answer and the view model.
 * ShowUnlocks turns an answer into visible pictures and a list of codes;
 * ShowDefaultWeaponDescription later takes such a list to choose between the locked and unlocked
 * picture. Controls are addressed by object name through the view model, so no widget is touched
 * here.
 */
#include "stats/unlocks.h"

#include <algorithm>

#include "common/language_tables.h"
#include "common/view_model.h"
#include "service/debug_log.h"
#include "service/tokeniser.h"

namespace kelmora {

// Row order matters: a row's position gives its picture indexes. The last column is a separate
// numbering, so moving a row changes its artwork but not its texts.
const std::array<UnlockWeapon, kUnlockWeapons>& UnlockWeapons() {
    // clang-format off
    static const std::array<UnlockWeapon, kUnlockWeapons> weapons = {{
        {"11",  "DAO-12",           false, "Im_11",  "Image56", 6},
        {"22",  "G3",               false, "Im_22",  "Image58", 2},
        {"33",  "Jackhammer Mk3A1", false, "Im_33",  "Image57", 4},
        {"44",  "SA-80",            false, "Im_44",  "Image59", 5},
        {"55",  "G36C",             false, "Im_55",  "Image60", 0},
        {"66",  "PKM",              false, "Im_66",  "Image61", 3},
        {"77",  "M95",              false, "Im_77",  "Image62", 1},
        {"88",  "F2000 (SF)",       true,  "Im_88",  "Image75", 9},
        {"99",  "MP7 (SF)",         true,  "Im_99",  "Image76", 11},
        {"111", "G36E (SF)",        true,  "Im_111", "Image77", 12},
        {"222", "SCAR-L (SF)",      true,  "Im_222", "Image79", 7},
        {"333", "MG-36 (SF)",       true,  "Im_333", "Image78", 10},
        {"444", "P90 (EF)",         true,  "Im_444", "Image69", 13},
        {"555", "L96A1 (EF)",       true,  "Im_555", "Image70", 8},
    }};
    // clang-format on
    return weapons;
}

// P90 (EF) at position 12 has picture 24 unlocked and 25 locked; its description index, 13, plays
// no part.
int UnlockPictureIndex(int position, bool locked) { return 2 * position + (locked ? 1 : 0); }

QString WeaponValueLabel(int n) { return QStringLiteral("La_wedesc%1").arg(n); }

void InitUnlocks(ViewModel& view) {
    for (const UnlockWeapon& w : UnlockWeapons()) view.setVisible(QString::fromLatin1(w.unlocked), false);
}

std::vector<QString> ShowUnlocks(const QString& answer, ViewModel& view) {
    const QStringList tokens = SplitFields(answer);
    // Hiding first keeps unlocks of an earlier answer from staying visible.
    InitUnlocks(view);
    std::vector<QString> unlocked;
    // Looks at each neighbouring pair of tokens, so the last token can serve as a mark but not as
    // a code. "11", "s", "22" shows Im_11 alone. A code marked twice is returned twice.
    for (qsizetype i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i + 1] != QLatin1String("s")) continue;
        for (const UnlockWeapon& w : UnlockWeapons()) {
            if (tokens[i] != QLatin1String(w.code)) continue;
            view.setVisible(QString::fromLatin1(w.unlocked), true);
            unlocked.push_back(tokens[i]);
        }
    }
    AppendTokenLog(view, QStringLiteral("Unlocks"), tokens);
    return unlocked;
}

void ShowWeaponDescription(ViewModel& view, const LanguageTables& language, int description, int picture,
                           const QString& hint) {
    // Returning before the first write leaves the previous description whole.
    if (description < 0 || description >= static_cast<int>(language.arweadesc.size())) return;
    const auto& texts = language.arweadesc[description];
    view.setPicture(QString::fromLatin1(kWeaponPicture), picture);
    view.setHint(QString::fromLatin1(kWeaponPicture), hint);
    // Entry 0 of the texts is the qualifier in brackets; entries 1 to 16 are the values, so each
    // weapon needs seventeen entries.
    view.setText(QString::fromLatin1(kWeaponName), hint + QStringLiteral(" (") + texts[0] + u')');
    for (int n = 1; n <= kWeaponProperties; ++n) view.setText(WeaponValueLabel(n), texts[n]);
}

void ShowDefaultWeaponDescription(ViewModel& view, const LanguageTables& language, const QString& hint,
                                  const std::vector<QString>& unlockedCodes) {
    for (int p = 0; p < kUnlockWeapons; ++p) {
        const UnlockWeapon& w = UnlockWeapons()[p];
        if (w.description != kDefaultDescription) continue;
        const bool unlocked =
            std::find(unlockedCodes.begin(), unlockedCodes.end(), QLatin1String(w.code)) != unlockedCodes.end();
        ShowWeaponDescription(view, language, w.description, UnlockPictureIndex(p, !unlocked), hint);
        return;
    }
}

}  // namespace kelmora
