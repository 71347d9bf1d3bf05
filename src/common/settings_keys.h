#pragma once
// Every key of Settings.ini with its section, type and default, in one table. The settings
// record, the settings reader and every writer take the names and defaults from here, so a
// default (the 15000 ms time-out, the five history places, ...) is written once.
#include <QList>
#include <QString>

#include "common/ini_file.h"

namespace kelmora {

enum class SettingType { Boolean, Integer, Text };

// Defaults that are not a fixed text: they depend on where the program lives or on another key.
enum class SettingDefault {
    Fixed,              // `number` (boolean, integer) or `text`
    UploadFolder,       // ProgramPath("upload") + "/"
    ScrambledPassword,  // DefaultScrambledPassword(): "General"/"DefaultPassword", else built in
};

struct SettingKey {
    const char* section;
    const char* key;  // for numbered keys the stem: "Nick" gives "Nick1".."Nick10"
    SettingType type;
    int number = 0;          // default of a boolean (0 or 1) or integer key
    const char* text = "";   // default of a text key
    int count = 0;           // numbered keys: how many (key stem + 1..count); 0: a single key
    SettingDefault rule = SettingDefault::Fixed;

    constexpr bool boolDefault() const { return number != 0; }
    QString sectionName() const { return QString::fromLatin1(section); }
    // The key's name; `index` (1..count) for numbered keys.
    QString keyName(int index = 0) const;
    QString textDefault() const { return QString::fromUtf8(text); }
};

// The keys, by section. Their names are the names the file uses.
namespace keys {
// General
inline constexpr SettingKey getstatsonstart{"General", "getstatsonstart", SettingType::Boolean, 0};
inline constexpr SettingKey getstatsnick{"General", "getstatsnick", SettingType::Text};
inline constexpr SettingKey updatecheck{"General", "updatecheck", SettingType::Boolean, 0};
inline constexpr SettingKey HttpTimeOut{"General", "HttpTimeOut", SettingType::Integer, 15000};  // ms
inline constexpr SettingKey showpaypalform{"General", "showpaypalform", SettingType::Boolean, 1};
inline constexpr SettingKey savedata{"General", "savedata", SettingType::Boolean, 0};
inline constexpr SettingKey Nickname{"General", "Nickname", SettingType::Text};
inline constexpr SettingKey Password{"General", "Password", SettingType::Text};  // scrambled
// Built-in value: Scramble("pass") with the built-in scramble key.
inline constexpr SettingKey DefaultPassword{"General", "DefaultPassword", SettingType::Text, 0, "CC3E0264"};
// Leaderboard
inline constexpr SettingKey Nick{"Leaderboard", "Nick", SettingType::Text, 0, "", 10};
inline constexpr SettingKey onlinestatus{"Leaderboard", "onlinestatus", SettingType::Boolean, 1};
// 0 Game-Monitor, 1 BF2Monitor, 2 the live server list, other none. A file without the key
// reads 2: both monitor sites are gone, the live list is where players look today.
inline constexpr SettingKey Source{"Leaderboard", "Source", SettingType::Integer, 2};
// The watch: the friends' online status refreshed every WatchMinutes minutes (1 or more) while
// the program runs, and a desktop notification when one of them starts playing (Notify).
inline constexpr SettingKey Watch{"Leaderboard", "Watch", SettingType::Boolean, 0};
inline constexpr SettingKey WatchMinutes{"Leaderboard", "WatchMinutes", SettingType::Integer, 3};
inline constexpr SettingKey Notify{"Leaderboard", "Notify", SettingType::Boolean, 1};
// Login
inline constexpr SettingKey startparameter{"Login", "startparameter", SettingType::Text};
inline constexpr SettingKey GameFolder{"Login", "GameFolder", SettingType::Text};  // empty: Wine registry
inline constexpr SettingKey LaunchCommand{"Login", "LaunchCommand", SettingType::Text, 0, "wine"};
// Languages
inline constexpr SettingKey lng{"Languages", "lng", SettingType::Text, 0, "english.xml"};
// Export Settings
inline constexpr SettingKey Dateasfilename{"Export Settings", "Dateasfilename", SettingType::Boolean, 0};
inline constexpr SettingKey ShowDirectory{"Export Settings", "ShowDirectory", SettingType::Boolean, 0};
inline constexpr SettingKey Type{"Export Settings", "Type", SettingType::Integer, 0};  // 0 HTML, 1 CSV
inline constexpr SettingKey Localpath{"Export Settings", "Localpath", SettingType::Text, 0, "", 0,
                                      SettingDefault::UploadFolder};
inline constexpr SettingKey Filename{"Export Settings", "Filename", SettingType::Text, 0, "kelmora.html"};
inline constexpr SettingKey HTMLimages{"Export Settings", "HTMLimages", SettingType::Boolean, 1};
inline constexpr SettingKey HTMLratios{"Export Settings", "HTMLratios", SettingType::Boolean, 1};
inline constexpr SettingKey Autogen{"Export Settings", "Autogen", SettingType::Boolean, 0};
inline constexpr SettingKey Autoupl{"Export Settings", "Autoupl", SettingType::Boolean, 0};
inline constexpr SettingKey Geninterv{"Export Settings", "Geninterv", SettingType::Integer, 20};  // minutes
inline constexpr SettingKey Uplinterv{"Export Settings", "Uplinterv", SettingType::Integer, 20};  // minutes
// The signature picture: written by the timed export and sent by the timed upload when on;
// its style ("signature" or "banner") and size ("WxH"; empty: the style's own size).
inline constexpr SettingKey Banner{"Export Settings", "Banner", SettingType::Boolean, 0};
inline constexpr SettingKey BannerStyle{"Export Settings", "BannerStyle", SettingType::Text, 0, "signature"};
inline constexpr SettingKey BannerSize{"Export Settings", "BannerSize", SettingType::Text};
// FTP Settings
inline constexpr SettingKey FtpHost{"FTP Settings", "Host", SettingType::Text};
inline constexpr SettingKey FtpPort{"FTP Settings", "Port", SettingType::Text};
inline constexpr SettingKey FtpUsername{"FTP Settings", "Username", SettingType::Text};
inline constexpr SettingKey FtpPassword{"FTP Settings", "Password", SettingType::Text, 0, "", 0,
                                        SettingDefault::ScrambledPassword};
inline constexpr SettingKey Ftppath{"FTP Settings", "Ftppath", SettingType::Text};
inline constexpr SettingKey Ftppassive{"FTP Settings", "Ftppassive", SettingType::Boolean, 1};
inline constexpr SettingKey Ftptls{"FTP Settings", "Ftptls", SettingType::Boolean, 0};  // FTP over TLS
// Proxy Settings
inline constexpr SettingKey Proxysupport{"Proxy Settings", "Proxysupport", SettingType::Boolean, 0};
inline constexpr SettingKey ProxyHost{"Proxy Settings", "Host", SettingType::Text};
inline constexpr SettingKey ProxyPort{"Proxy Settings", "Port", SettingType::Text};
inline constexpr SettingKey ProxyUsername{"Proxy Settings", "Username", SettingType::Text};
inline constexpr SettingKey ProxyPassword{"Proxy Settings", "Password", SettingType::Text, 0, "", 0,
                                          SettingDefault::ScrambledPassword};
inline constexpr SettingKey Authentication{"Proxy Settings", "Authentication", SettingType::Boolean, 0};
// Favoriten: the lookup history, most recent first
inline constexpr SettingKey Fav{"Favoriten", "Fav", SettingType::Text, 0, "", 5};
// Services: base addresses; empty means the built-in address
inline constexpr SettingKey StatsBaseUrl{"Services", "StatsBaseUrl", SettingType::Text};
inline constexpr SettingKey GameMonitorBaseUrl{"Services", "GameMonitorBaseUrl", SettingType::Text};
inline constexpr SettingKey Bf2MonitorBaseUrl{"Services", "Bf2MonitorBaseUrl", SettingType::Text};
inline constexpr SettingKey UpdateBaseUrl{"Services", "UpdateBaseUrl", SettingType::Text};
inline constexpr SettingKey ServerListBaseUrl{"Services", "ServerListBaseUrl", SettingType::Text};
// Statistics Services: the services the user can choose from and search all at once, each a
// name and a base address. A file without "Count" has the known services; the numbered keys
// beyond Count are left over from longer lists and not read.
inline constexpr SettingKey StatsServiceCount{"Statistics Services", "Count", SettingType::Integer, -1};
inline constexpr SettingKey StatsServiceName{"Statistics Services", "Name", SettingType::Text, 0, "", 16};
inline constexpr SettingKey StatsServiceUrl{"Statistics Services", "Url", SettingType::Text, 0, "", 16};
// History: every completed lookup kept on this machine, for "Keep" days (0: for ever)
inline constexpr SettingKey HistoryEnabled{"History", "Enabled", SettingType::Boolean, 1};
inline constexpr SettingKey HistoryKeep{"History", "Keep", SettingType::Integer, 0};
}  // namespace keys

// The whole table, in the order of the file's sections.
inline constexpr const SettingKey* kSettingKeys[] = {
    &keys::getstatsonstart, &keys::getstatsnick,   &keys::updatecheck,    &keys::HttpTimeOut,
    &keys::showpaypalform,  &keys::savedata,       &keys::Nickname,       &keys::Password,
    &keys::DefaultPassword, &keys::Nick,           &keys::onlinestatus,   &keys::Source,
    &keys::Watch,           &keys::WatchMinutes,   &keys::Notify,
    &keys::startparameter,  &keys::GameFolder,     &keys::LaunchCommand,  &keys::lng,
    &keys::Dateasfilename,  &keys::ShowDirectory,  &keys::Type,           &keys::Localpath,
    &keys::Filename,        &keys::HTMLimages,     &keys::HTMLratios,     &keys::Autogen,
    &keys::Autoupl,         &keys::Geninterv,      &keys::Uplinterv,      &keys::FtpHost,
    &keys::FtpPort,         &keys::FtpUsername,    &keys::FtpPassword,    &keys::Ftppath,
    &keys::Ftppassive,      &keys::Ftptls,         &keys::Proxysupport,   &keys::ProxyHost,
    &keys::ProxyPort,       &keys::ProxyUsername,  &keys::ProxyPassword,  &keys::Authentication,
    &keys::Fav,             &keys::StatsBaseUrl,   &keys::GameMonitorBaseUrl, &keys::Bf2MonitorBaseUrl,
    &keys::UpdateBaseUrl,   &keys::ServerListBaseUrl,
    &keys::HistoryEnabled,  &keys::HistoryKeep,
    &keys::Banner,          &keys::BannerStyle,    &keys::BannerSize,
    &keys::StatsServiceCount, &keys::StatsServiceName, &keys::StatsServiceUrl};

// Places of the lookup history and of the personal leaderboard.
inline constexpr int kHistorySize = keys::Fav.count;
inline constexpr int kLeaderboardSize = keys::Nick.count;
// The most entries the list of statistics services holds.
inline constexpr int kMaxStatsServices = keys::StatsServiceName.count;

// Reading one key with its default from the table (the file's reading rules, IniFile).
// `index` is 1..count for numbered keys. Text keys with a computed default need `ini` for it.
bool ReadBoolSetting(const IniFile& ini, const SettingKey& key, int index = 0);
int ReadIntSetting(const IniFile& ini, const SettingKey& key, int index = 0);
QString ReadTextSetting(const IniFile& ini, const SettingKey& key, int index = 0);
// The default of a text key, computed ones included.
QString TextSettingDefault(const IniFile& ini, const SettingKey& key);

// Collects values and writes them to the file at once (IniFile::WriteValues): either all of
// them reach the file or, when writing fails (IniWriteError), none does.
class SettingsWriter {
public:
    void putBool(const SettingKey& key, bool value, int index = 0);
    void putInt(const SettingKey& key, int value, int index = 0);
    void putText(const SettingKey& key, const QString& value, int index = 0);
    const QList<IniValue>& values() const { return values_; }
    // The keys put, each once, in the order first put (a numbered key by its stem).
    const QList<const SettingKey*>& keys() const { return keys_; }
    bool isEmpty() const { return values_.isEmpty(); }
    // Writes the collected values in the order they were put, then forgets them.
    void commit(IniFile& ini);

private:
    void put(const SettingKey& key, int index, QString text);

    QList<IniValue> values_;
    QList<const SettingKey*> keys_;
};

}  // namespace kelmora
