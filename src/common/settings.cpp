#include "common/settings.h"

#include "common/home_folder.h"
#include "common/ini_file.h"

namespace kelmora {

namespace {

constexpr int kHistorySize = 5;

QString historyKey(int i) { return QStringLiteral("Fav%1").arg(i); }

}  // namespace

QString DefaultScrambledPassword(const IniFile& ini) {
    return ini.ReadString(QStringLiteral("General"), QStringLiteral("DefaultPassword"),
                          QString::fromLatin1(kBuiltInDefaultPassword));
}

QString SettingsPath() { return ProgramPath(QStringLiteral("Settings.ini")); }

void ReadSettings(const IniFile& ini, Settings& s) {
    if (!ini.exists()) return;

    const QString general = QStringLiteral("General");
    s.getstatsonstart = ini.ReadBool(general, QStringLiteral("getstatsonstart"), false);
    s.getstatsnick = ini.ReadString(general, QStringLiteral("getstatsnick"), QString());
    s.updatecheck = ini.ReadBool(general, QStringLiteral("updatecheck"), false);
    s.httpTimeOut = ini.ReadInteger(general, QStringLiteral("HttpTimeOut"), 15000);

    const QString leaderboard = QStringLiteral("Leaderboard");
    for (int i = 0; i < static_cast<int>(s.leaderboardNicks.size()); ++i)
        s.leaderboardNicks[static_cast<std::size_t>(i)] =
            ini.ReadString(leaderboard, QStringLiteral("Nick%1").arg(i + 1), QString());
    s.onlinestatus = ini.ReadBool(leaderboard, QStringLiteral("onlinestatus"), true);
    s.source = ini.ReadInteger(leaderboard, QStringLiteral("Source"), 2);

    s.startparameter = ini.ReadString(QStringLiteral("Login"), QStringLiteral("startparameter"), QString());
    s.lng = ini.ReadString(QStringLiteral("Languages"), QStringLiteral("lng"), QStringLiteral("english.xml"));

    const QString exportSection = QStringLiteral("Export Settings");
    s.dateasfilename = ini.ReadBool(exportSection, QStringLiteral("Dateasfilename"), false);
    s.showDirectory = ini.ReadBool(exportSection, QStringLiteral("ShowDirectory"), false);
    s.type = QString::number(ini.ReadInteger(exportSection, QStringLiteral("Type"), 0));
    s.localpath = ini.ReadString(exportSection, QStringLiteral("Localpath"),
                                 ProgramPath(QStringLiteral("upload")) + u'/');
    s.filename = ini.ReadString(exportSection, QStringLiteral("Filename"), QStringLiteral("kelmora.html"));
    s.htmlImages = ini.ReadBool(exportSection, QStringLiteral("HTMLimages"), true);
    s.htmlRatios = ini.ReadBool(exportSection, QStringLiteral("HTMLratios"), true);
    s.autogen = ini.ReadBool(exportSection, QStringLiteral("Autogen"), false);
    s.autoupl = ini.ReadBool(exportSection, QStringLiteral("Autoupl"), false);
    s.geninterv = ini.ReadInteger(exportSection, QStringLiteral("Geninterv"), 20);
    s.uplinterv = ini.ReadInteger(exportSection, QStringLiteral("Uplinterv"), 20);

    const QString defaultPassword = DefaultScrambledPassword(ini);

    const QString ftp = QStringLiteral("FTP Settings");
    s.ftpHost = ini.ReadString(ftp, QStringLiteral("Host"), QString());
    s.ftpPort = ini.ReadString(ftp, QStringLiteral("Port"), QString());
    s.ftpUsername = ini.ReadString(ftp, QStringLiteral("Username"), QString());
    s.ftpPassword = ini.ReadString(ftp, QStringLiteral("Password"), defaultPassword);
    s.ftpPath = ini.ReadString(ftp, QStringLiteral("Ftppath"), QString());
    s.ftpPassive = ini.ReadBool(ftp, QStringLiteral("Ftppassive"), true);
    s.ftpTls = ini.ReadBool(ftp, QStringLiteral("Ftptls"), false);

    const QString proxy = QStringLiteral("Proxy Settings");
    s.proxySupport = ini.ReadBool(proxy, QStringLiteral("Proxysupport"), false);
    s.proxyHost = ini.ReadString(proxy, QStringLiteral("Host"), QString());
    s.proxyPort = ini.ReadString(proxy, QStringLiteral("Port"), QString());
    s.proxyUsername = ini.ReadString(proxy, QStringLiteral("Username"), QString());
    s.proxyPassword = ini.ReadString(proxy, QStringLiteral("Password"), defaultPassword);
    s.proxyAuthentication = ini.ReadBool(proxy, QStringLiteral("Authentication"), false);

    const QString services = QStringLiteral("Services");
    s.statsBaseUrl = ini.ReadString(services, QStringLiteral("StatsBaseUrl"), QString());
    s.gameMonitorBaseUrl = ini.ReadString(services, QStringLiteral("GameMonitorBaseUrl"), QString());
    s.bf2MonitorBaseUrl = ini.ReadString(services, QStringLiteral("Bf2MonitorBaseUrl"), QString());
    s.updateBaseUrl = ini.ReadString(services, QStringLiteral("UpdateBaseUrl"), QString());
    s.serverListBaseUrl = ini.ReadString(services, QStringLiteral("ServerListBaseUrl"), QString());
}

void WriteFirstStart(IniFile& ini) {
    const QString general = QStringLiteral("General");
    ini.WriteBool(general, QStringLiteral("getstatsonstart"), false);
    ini.WriteBool(general, QStringLiteral("updatecheck"), false);
    ini.WriteInteger(general, QStringLiteral("HttpTimeOut"), 15000);
}

QStringList ReadHistory(const IniFile& ini) {
    QStringList history;
    for (int i = 1; i <= kHistorySize; ++i) {
        const QString entry = ini.ReadString(QStringLiteral("Favoriten"), historyKey(i), QString());
        if (!entry.isEmpty()) history.append(entry);
    }
    return history;
}

void WriteHistory(IniFile& ini, const QStringList& history) {
    const int n = std::min(static_cast<int>(history.size()), kHistorySize);
    for (int i = 1; i <= n; ++i) ini.WriteString(QStringLiteral("Favoriten"), historyKey(i), history[i - 1]);
}

void ClearHistory(IniFile& ini) {
    for (int i = 1; i <= kHistorySize; ++i)
        ini.WriteString(QStringLiteral("Favoriten"), historyKey(i), QString());
}

}  // namespace kelmora
