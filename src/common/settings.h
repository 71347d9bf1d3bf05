#pragma once
// The settings record: the values of Settings.ini that the main window holds in memory.
// Reading and writing the file is in settings.cpp (settings reader, first-start writer);
// the file format itself is IniFile (ini_file.h).
#include <QString>
#include <QStringList>
#include <array>

namespace kelmora {

class IniFile;

struct Settings {
    // General
    bool getstatsonstart = false;
    QString getstatsnick;
    bool updatecheck = false;
    int httpTimeOut = 15000;  // milliseconds
    // Leaderboard
    std::array<QString, 10> leaderboardNicks{};  // LeaderboardNicks: "Nick1".."Nick10"
    bool onlinestatus = true;
    // 0 Game-Monitor, 1 BF2Monitor, 2 the live server list, other none. A file without the
    // key reads 2: both monitor sites are gone, the live list is where players look today.
    int source = 2;
    // Login
    QString startparameter;
    // Languages
    QString lng = QStringLiteral("english.xml");
    // Export Settings
    bool dateasfilename = false;
    bool showDirectory = false;
    QString type = QStringLiteral("0");  // held as its decimal text
    QString localpath;                   // default: program folder + "upload" + separator
    QString filename = QStringLiteral("kelmora.html");
    bool htmlImages = true;
    bool htmlRatios = true;
    bool autogen = false;
    bool autoupl = false;
    int geninterv = 20;
    int uplinterv = 20;
    // FTP Settings
    QString ftpHost;
    QString ftpPort;
    QString ftpUsername;
    QString ftpPassword;  // scrambled
    QString ftpPath;
    bool ftpPassive = true;
    bool ftpTls = false;  // explicit TLS (AUTH TLS) required, the server's certificate checked
    // Proxy Settings
    bool proxySupport = false;
    QString proxyHost;
    QString proxyPort;
    QString proxyUsername;
    QString proxyPassword;  // scrambled
    bool proxyAuthentication = false;
    // Services (optional; empty means the built-in default address)
    QString statsBaseUrl;
    QString gameMonitorBaseUrl;
    QString bf2MonitorBaseUrl;
    QString updateBaseUrl;
    QString serverListBaseUrl;
};

}  // namespace kelmora

namespace kelmora {

// Built-in default of the two scrambled "Password" keys ("FTP Settings" and "Proxy Settings")
// when they are missing: Scramble("pass") with the built-in scramble key.
inline constexpr char kBuiltInDefaultPassword[] = "CC3E0264";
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
// First start: "General" getstatsonstart=0, updatecheck=0, HttpTimeOut=15000 (creates the file).
void WriteFirstStart(IniFile& ini);
// Lookup history: "Favoriten" "Fav1".."Fav5", non-empty ones in order.
QStringList ReadHistory(const IniFile& ini);
// Writes "Fav1".."FavN" for the first N entries given (N <= 5).
void WriteHistory(IniFile& ini, const QStringList& history);
// Writes all five "Fav" keys empty (the keys stay in the file).
void ClearHistory(IniFile& ini);

}  // namespace kelmora
