#pragma once
// The settings record: the values of Settings.ini that the main window holds in memory.
// Reading and writing the file is in settings.cpp (settings reader, first-start writer);
// the file format itself is IniFile (ini_file.h).
#include <QString>
#include <QStringList>
#include <array>

#include "common/settings_keys.h"

namespace kelmora {

class IniFile;

// One entry of the list of statistics services as the file holds it.
struct StatsServiceEntry {
    QString name;
    QString url;
    bool operator==(const StatsServiceEntry&) const = default;
};

struct Settings {
    // Defaults come from the key table (settings_keys.h).
    // General
    bool getstatsonstart = keys::getstatsonstart.boolDefault();
    QString getstatsnick;
    bool updatecheck = keys::updatecheck.boolDefault();
    int httpTimeOut = keys::HttpTimeOut.number;  // milliseconds
    // Leaderboard
    std::array<QString, kLeaderboardSize> leaderboardNicks{};  // LeaderboardNicks: "Nick1".."Nick10"
    bool onlinestatus = keys::onlinestatus.boolDefault();
    int source = keys::Source.number;  // 0 Game-Monitor, 1 BF2Monitor, 2 the live server list
    bool watch = keys::Watch.boolDefault();
    int watchMinutes = keys::WatchMinutes.number;  // as read; the watch takes at least 1
    bool notify = keys::Notify.boolDefault();
    // Login
    QString startparameter;
    // Languages
    QString lng = keys::lng.textDefault();
    // Export Settings
    bool dateasfilename = keys::Dateasfilename.boolDefault();
    bool showDirectory = keys::ShowDirectory.boolDefault();
    QString type = QString::number(keys::Type.number);  // held as its decimal text
    QString localpath;                                  // default: program folder + "upload" + separator
    QString filename = keys::Filename.textDefault();
    bool htmlImages = keys::HTMLimages.boolDefault();
    bool htmlRatios = keys::HTMLratios.boolDefault();
    bool autogen = keys::Autogen.boolDefault();
    bool autoupl = keys::Autoupl.boolDefault();
    int geninterv = keys::Geninterv.number;
    int uplinterv = keys::Uplinterv.number;
    bool banner = keys::Banner.boolDefault();
    QString bannerStyle = keys::BannerStyle.textDefault();
    QString bannerSize;
    // FTP Settings
    QString ftpHost;
    QString ftpPort;
    QString ftpUsername;
    QString ftpPassword;  // scrambled
    QString ftpPath;
    bool ftpPassive = keys::Ftppassive.boolDefault();
    bool ftpTls = keys::Ftptls.boolDefault();  // explicit TLS (AUTH TLS) required, the server's certificate checked
    // Proxy Settings
    bool proxySupport = keys::Proxysupport.boolDefault();
    QString proxyHost;
    QString proxyPort;
    QString proxyUsername;
    QString proxyPassword;  // scrambled
    bool proxyAuthentication = keys::Authentication.boolDefault();
    // Services (optional; empty means the built-in default address)
    QString statsBaseUrl;
    QString gameMonitorBaseUrl;
    QString bf2MonitorBaseUrl;
    QString updateBaseUrl;
    QString serverListBaseUrl;
    // Login: the game's folder (empty: from the Wine registry) and the program that runs it
    QString gameFolder;
    QString launchCommand = keys::LaunchCommand.textDefault();
    // General: shown at first activation; read with the others, written by their windows
    bool showpaypalform = keys::showpaypalform.boolDefault();
    // Statistics Services: the entries as stored (at most kMaxStatsServices); `statsServicesListed`
    // is false when the file holds no list, which then is the known services (StatsServiceList).
    bool statsServicesListed = false;
    QList<StatsServiceEntry> statsServices;
    // History: whether completed lookups are stored, and for how many days (0: for ever)
    bool historyEnabled = keys::HistoryEnabled.boolDefault();
    int historyKeep = keys::HistoryKeep.number;
};

}  // namespace kelmora

namespace kelmora {

// Built-in default of the two scrambled "Password" keys ("FTP Settings" and "Proxy Settings")
// when they are missing: Scramble("pass") with the built-in scramble key.
inline constexpr const char* kBuiltInDefaultPassword = keys::DefaultPassword.text;
// "General"/"DefaultPassword" replaces that default: a scrambled text (Scramble of the
// wanted password), read each time the settings are read. Its own default is the built-in
// value above, so files written without it read as before. Set it when KELMORA_SCRAMBLE_KEY
// is set, since the built-in value only unscrambles with the built-in key.
QString DefaultScrambledPassword(const IniFile& ini);

// ProgramPath("Settings.ini").
QString SettingsPath();
// Reads every key of the record with its default; does nothing when the file is missing.
// A missing "Localpath" gives ProgramPath("upload") + "/".
void ReadSettings(const IniFile& ini, Settings& settings);
// Reads only the fields of the record that `keys` name (a numbered key by its stem).
void ReadSettingsKeys(const IniFile& ini, Settings& settings, const QList<const SettingKey*>& keys);
// First start: "General" getstatsonstart=0, updatecheck=0, HttpTimeOut=15000 (creates the file).
SettingsWriter FirstStartWrites();
void WriteFirstStart(IniFile& ini);
// Lookup history: "Favoriten" "Fav1".."Fav5", non-empty ones in order.
QStringList ReadHistory(const IniFile& ini);
// Writes "Fav1".."FavN" for the first N entries given (N <= 5).
SettingsWriter HistoryWrites(const QStringList& history);
void WriteHistory(IniFile& ini, const QStringList& history);
// Writes all five "Fav" keys empty (the keys stay in the file).
SettingsWriter ClearHistoryWrites();
void ClearHistory(IniFile& ini);
// The list of statistics services: Count, then Name1/Url1 .. NameN/UrlN; the entries of a
// longer list stored before (up to `previousCount`) are emptied.
SettingsWriter StatsServicesWrites(const QList<StatsServiceEntry>& services, int previousCount);
// The same values put into `w`, beside others written at once.
void PutStatsServices(SettingsWriter& w, const QList<StatsServiceEntry>& services, int previousCount);
// Forgets the remembered game account: "Nickname" and "Password" empty, "savedata" off.
SettingsWriter ClearGameAccountWrites();
void ClearGameAccount(IniFile& ini);

}  // namespace kelmora
