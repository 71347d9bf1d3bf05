#pragma once
// The game account remembered by the login window: "General"/"savedata", "Nickname" and
// "Password" (scrambled) in Settings.ini.
#include <QString>
#include <optional>

namespace kelmora {

class Config;

struct GameAccount {
    bool save = false;
    QString nickname;
    QString password;  // plain
};

// The remembered account; an account with save off and both fields empty when savedata is
// off; nullopt when the settings file does not exist. Raises ConversionError when the stored
// password is not hexadecimal.
std::optional<GameAccount> ReadGameAccount(const Config& config);

// With save on, stores the nickname and the scrambled password; with save off, writes
// savedata off and empties both, in one write. Raises IniWriteError when the file cannot be
// written.
void StoreGameAccount(Config& config, const GameAccount& account);

}  // namespace kelmora
