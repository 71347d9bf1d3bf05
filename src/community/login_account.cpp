#include "community/login_account.h"

#include "common/helpers.h"
#include "common/ini_file.h"

namespace kelmora {

namespace {
const QString kGeneral = QStringLiteral("General");
}

std::optional<GameAccount> ReadGameAccount(const IniFile& ini) {
    if (!ini.exists()) return std::nullopt;
    GameAccount account;
    account.save = ini.ReadBool(kGeneral, QStringLiteral("savedata"), false);
    if (account.save) {
        account.nickname = ini.ReadString(kGeneral, QStringLiteral("Nickname"), QString());
        account.password = Unscramble(ini.ReadString(kGeneral, QStringLiteral("Password"), QString()));
    }
    return account;
}

void StoreGameAccount(IniFile& ini, const GameAccount& account) {
    ini.WriteBool(kGeneral, QStringLiteral("savedata"), account.save);
    ini.WriteString(kGeneral, QStringLiteral("Nickname"), account.save ? account.nickname : QString());
    ini.WriteString(kGeneral, QStringLiteral("Password"), account.save ? Scramble(account.password) : QString());
}

}  // namespace kelmora
