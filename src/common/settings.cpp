#include "common/settings.h"

#include <variant>

#include "common/home_folder.h"
#include "common/ini_file.h"

namespace kelmora {

namespace {

// Which field of the settings record each single key fills. The record holds the "Type"
// key as its decimal text; the numbered "Nick" keys are read separately.
struct TextAsNumber {
    QString Settings::*field;
};
using Field = std::variant<bool Settings::*, int Settings::*, QString Settings::*, TextAsNumber>;

struct Binding {
    const SettingKey& key;
    Field field;
};

const Binding kRecord[] = {
    {keys::getstatsonstart, &Settings::getstatsonstart},
    {keys::getstatsnick, &Settings::getstatsnick},
    {keys::updatecheck, &Settings::updatecheck},
    {keys::HttpTimeOut, &Settings::httpTimeOut},
    {keys::showpaypalform, &Settings::showpaypalform},
    {keys::onlinestatus, &Settings::onlinestatus},
    {keys::Source, &Settings::source},
    {keys::startparameter, &Settings::startparameter},
    {keys::GameFolder, &Settings::gameFolder},
    {keys::LaunchCommand, &Settings::launchCommand},
    {keys::lng, &Settings::lng},
    {keys::Dateasfilename, &Settings::dateasfilename},
    {keys::ShowDirectory, &Settings::showDirectory},
    {keys::Type, TextAsNumber{&Settings::type}},
    {keys::Localpath, &Settings::localpath},
    {keys::Filename, &Settings::filename},
    {keys::HTMLimages, &Settings::htmlImages},
    {keys::HTMLratios, &Settings::htmlRatios},
    {keys::Autogen, &Settings::autogen},
    {keys::Autoupl, &Settings::autoupl},
    {keys::Geninterv, &Settings::geninterv},
    {keys::Uplinterv, &Settings::uplinterv},
    {keys::FtpHost, &Settings::ftpHost},
    {keys::FtpPort, &Settings::ftpPort},
    {keys::FtpUsername, &Settings::ftpUsername},
    {keys::FtpPassword, &Settings::ftpPassword},
    {keys::Ftppath, &Settings::ftpPath},
    {keys::Ftppassive, &Settings::ftpPassive},
    {keys::Ftptls, &Settings::ftpTls},
    {keys::Proxysupport, &Settings::proxySupport},
    {keys::ProxyHost, &Settings::proxyHost},
    {keys::ProxyPort, &Settings::proxyPort},
    {keys::ProxyUsername, &Settings::proxyUsername},
    {keys::ProxyPassword, &Settings::proxyPassword},
    {keys::Authentication, &Settings::proxyAuthentication},
    {keys::StatsBaseUrl, &Settings::statsBaseUrl},
    {keys::GameMonitorBaseUrl, &Settings::gameMonitorBaseUrl},
    {keys::Bf2MonitorBaseUrl, &Settings::bf2MonitorBaseUrl},
    {keys::UpdateBaseUrl, &Settings::updateBaseUrl},
    {keys::ServerListBaseUrl, &Settings::serverListBaseUrl},
    {keys::HistoryEnabled, &Settings::historyEnabled},
    {keys::HistoryKeep, &Settings::historyKeep},
};

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

QString SettingKey::keyName(int index) const {
    const QString name = QString::fromLatin1(key);
    return count > 0 ? name + QString::number(index) : name;
}

QString TextSettingDefault(const IniFile& ini, const SettingKey& key) {
    switch (key.rule) {
        case SettingDefault::UploadFolder:
            return ProgramPath(QStringLiteral("upload")) + u'/';
        case SettingDefault::ScrambledPassword:
            return DefaultScrambledPassword(ini);
        case SettingDefault::Fixed:
            break;
    }
    return key.textDefault();
}

bool ReadBoolSetting(const IniFile& ini, const SettingKey& key, int index) {
    return ini.ReadBool(key.sectionName(), key.keyName(index), key.boolDefault());
}

int ReadIntSetting(const IniFile& ini, const SettingKey& key, int index) {
    return ini.ReadInteger(key.sectionName(), key.keyName(index), key.number);
}

QString ReadTextSetting(const IniFile& ini, const SettingKey& key, int index) {
    return ini.ReadString(key.sectionName(), key.keyName(index), TextSettingDefault(ini, key));
}

void SettingsWriter::putBool(const SettingKey& key, bool value, int index) {
    values_.append({key.sectionName(), key.keyName(index), value ? QStringLiteral("1") : QStringLiteral("0")});
}

void SettingsWriter::putInt(const SettingKey& key, int value, int index) {
    values_.append({key.sectionName(), key.keyName(index), QString::number(value)});
}

void SettingsWriter::putText(const SettingKey& key, const QString& value, int index) {
    values_.append({key.sectionName(), key.keyName(index), value});
}

void SettingsWriter::commit(IniFile& ini) {
    if (!values_.isEmpty()) ini.WriteValues(values_);
    values_.clear();
}

QString DefaultScrambledPassword(const IniFile& ini) {
    return ini.ReadString(keys::DefaultPassword.sectionName(), keys::DefaultPassword.keyName(),
                          keys::DefaultPassword.textDefault());
}

QString SettingsPath() { return ProgramPath(QStringLiteral("Settings.ini")); }

void ReadSettings(const IniFile& ini, Settings& s) {
    if (!ini.exists()) return;
    for (const Binding& b : kRecord) {
        std::visit(Overloaded{
                       [&](bool Settings::*f) { s.*f = ReadBoolSetting(ini, b.key); },
                       [&](int Settings::*f) { s.*f = ReadIntSetting(ini, b.key); },
                       [&](QString Settings::*f) { s.*f = ReadTextSetting(ini, b.key); },
                       [&](TextAsNumber f) { s.*(f.field) = QString::number(ReadIntSetting(ini, b.key)); },
                   },
                   b.field);
    }
    for (int i = 1; i <= kLeaderboardSize; ++i)
        s.leaderboardNicks[static_cast<std::size_t>(i - 1)] = ReadTextSetting(ini, keys::Nick, i);
}

void WriteFirstStart(IniFile& ini) {
    SettingsWriter w;
    w.putBool(keys::getstatsonstart, keys::getstatsonstart.boolDefault());
    w.putBool(keys::updatecheck, keys::updatecheck.boolDefault());
    w.putInt(keys::HttpTimeOut, keys::HttpTimeOut.number);
    w.commit(ini);
}

QStringList ReadHistory(const IniFile& ini) {
    QStringList history;
    for (int i = 1; i <= kHistorySize; ++i) {
        const QString entry = ReadTextSetting(ini, keys::Fav, i);
        if (!entry.isEmpty()) history.append(entry);
    }
    return history;
}

void WriteHistory(IniFile& ini, const QStringList& history) {
    const int n = std::min(static_cast<int>(history.size()), kHistorySize);
    SettingsWriter w;
    for (int i = 1; i <= n; ++i) w.putText(keys::Fav, history[i - 1], i);
    w.commit(ini);
}

void ClearHistory(IniFile& ini) {
    SettingsWriter w;
    for (int i = 1; i <= kHistorySize; ++i) w.putText(keys::Fav, QString(), i);
    w.commit(ini);
}

void ClearGameAccount(IniFile& ini) {
    SettingsWriter w;
    w.putText(keys::Nickname, QString());
    w.putText(keys::Password, QString());
    w.putBool(keys::savedata, false);
    w.commit(ini);
}

}  // namespace kelmora
