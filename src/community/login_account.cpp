/*
 * Carries the login window's remembered account between the settings file and memory. Scramble is
 * applied to the password on the way out and Unscramble on the way in.
 */
#include "community/login_account.h"

#include "common/config.h"
#include "common/helpers.h"

namespace kelmora {

std::optional<GameAccount> ReadGameAccount(const Config& config) {
    if (!config.exists()) return std::nullopt;
    GameAccount account;
    account.save = config.readBool(keys::savedata);
    // With save off the two texts are not read at all, so a leftover malformed password cannot
    // raise ConversionError.
    if (account.save) {
        account.nickname = config.readText(keys::Nickname);
        account.password = Unscramble(config.readText(keys::Password));
    }
    return account;
}

void StoreGameAccount(Config& config, const GameAccount& account) {
    SettingsWriter w;
    w.putBool(keys::savedata, account.save);
    w.putText(keys::Nickname, account.save ? account.nickname : QString());
    w.putText(keys::Password, account.save ? Scramble(account.password) : QString());
    config.write(std::move(w));
}

}  // namespace kelmora
