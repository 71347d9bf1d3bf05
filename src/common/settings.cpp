/*
 * Moves values between the settings file and the settings record, with one table pairing each
 * single key with the record field it fills. A full read walks that table and then reads the
 * numbered nicknames and the service list, while a partial read does the same for chosen keys
 * only. Writes go through a SettingsWriter, which gathers texts and hands them to the file in one
 * call. The functions ending in "Writes" only build such a writer, so a caller can inspect it or
 * add to it before committing.
 */
#include "common/settings.h"

#include <variant>

#include "common/home_folder.h"
#include "common/ini_file.h"

namespace kelmora {

namespace {

// Which field of the settings record each single key fills. The record holds the "Type"
// key as its decimal text; the numbered "Nick" keys are read separately.
struct TextAsNumber {
    // A type of its own, because a bare QString member pointer would be taken for an ordinary text
    // key and read with the text default.
    QString Settings::*field;
};
using Field = std::variant<bool Settings::*, int Settings::*, QString Settings::*, TextAsNumber>;

// Holds the key by reference, so its address stays that of the entry in the key table;
// ReadSettingsKeys finds bindings by that address.
struct Binding {
    const SettingKey& key;
    Field field;
};

// The field's C++ type, not the key's SettingType, selects the reader, so both must agree when a
// row is added. Keys without a row, such as Nickname, Password and savedata, never reach the
// record through this table.
const Binding kRecord[] = {
    {keys::getstatsonstart, &Settings::getstatsonstart},
    {keys::getstatsnick, &Settings::getstatsnick},
    {keys::updatecheck, &Settings::updatecheck},
    {keys::HttpTimeOut, &Settings::httpTimeOut},
    {keys::showpaypalform, &Settings::showpaypalform},
    {keys::onlinestatus, &Settings::onlinestatus},
    {keys::Source, &Settings::source},
    {keys::Watch, &Settings::watch},
    {keys::WatchMinutes, &Settings::watchMinutes},
    {keys::Notify, &Settings::notify},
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
    {keys::Banner, &Settings::banner},
    {keys::BannerStyle, &Settings::bannerStyle},
    {keys::BannerSize, &Settings::bannerSize},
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

// Merges several lambdas into one callable, as std::visit needs; overload resolution then picks
// the lambda for the member pointer held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void readBinding(const IniFile& ini, Settings& s, const Binding& b) {
    std::visit(Overloaded{
                   [&](bool Settings::*f) { s.*f = ReadBoolSetting(ini, b.key); },
                   [&](int Settings::*f) { s.*f = ReadIntSetting(ini, b.key); },
                   [&](QString Settings::*f) { s.*f = ReadTextSetting(ini, b.key); },
                   [&](TextAsNumber f) { s.*(f.field) = QString::number(ReadIntSetting(ini, b.key)); },
               },
               b.field);
}

// Key numbers start at 1 and array slots at 0, so "Nick1" fills slot 0 and "Nick10" slot 9.
void readLeaderboardNicks(const IniFile& ini, Settings& s) {
    for (int i = 1; i <= kLeaderboardSize; ++i)
        s.leaderboardNicks[static_cast<std::size_t>(i - 1)] = ReadTextSetting(ini, keys::Nick, i);
}

// A missing Count reads as -1, which means no list is stored, while 0 means a stored list that is
// empty. A Count of 20 reads only 16 entries.
void readStatsServices(const IniFile& ini, Settings& s) {
    const int count = ReadIntSetting(ini, keys::StatsServiceCount);
    s.statsServicesListed = count >= 0;
    // The same record may be read again, and without this the entries would be appended to the
    // earlier ones.
    s.statsServices.clear();
    for (int i = 1; i <= std::min(count, kMaxStatsServices); ++i)
        s.statsServices.append({ReadTextSetting(ini, keys::StatsServiceName, i).trimmed(),
                                ReadTextSetting(ini, keys::StatsServiceUrl, i).trimmed()});
}

}  // namespace

QString SettingKey::keyName(int index) const {
    const QString name = QString::fromLatin1(key);
    return count > 0 ? name + QString::number(index) : name;
}

// Computed defaults are worked out at each call, so a changed "DefaultPassword" takes effect at
// the next read of a password key.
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
    // The default is an argument and so is evaluated even when the key is present; for a scrambled
    // password that means a second read of `ini`.
    return ini.ReadString(key.sectionName(), key.keyName(index), TextSettingDefault(ini, key));
}

void SettingsWriter::put(const SettingKey& key, int index, QString text) {
    values_.append({key.sectionName(), key.keyName(index), std::move(text)});
    // Compared by address, so "Fav1" to "Fav5" leave one entry for the stem; callers must pass the
    // table's own keys, not copies.
    if (!keys_.contains(&key)) keys_.append(&key);
}

void SettingsWriter::putBool(const SettingKey& key, bool value, int index) {
    put(key, index, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsWriter::putInt(const SettingKey& key, int value, int index) {
    put(key, index, QString::number(value));
}

void SettingsWriter::putText(const SettingKey& key, const QString& value, int index) {
    put(key, index, value);
}

// An empty writer does not touch the file. The lists are cleared only after WriteValues returns,
// so an exception from it leaves them filled.
void SettingsWriter::commit(IniFile& ini) {
    if (!values_.isEmpty()) ini.WriteValues(values_);
    values_.clear();
    keys_.clear();
}

QString DefaultScrambledPassword(const IniFile& ini) {
    return ini.ReadString(keys::DefaultPassword.sectionName(), keys::DefaultPassword.keyName(),
                          keys::DefaultPassword.textDefault());
}

QString SettingsPath() { return ProgramPath(QStringLiteral("Settings.ini")); }

void ReadSettings(const IniFile& ini, Settings& s) {
    // The record then keeps what it held, and computed defaults such as the upload folder are not
    // filled in.
    if (!ini.exists()) return;
    for (const Binding& b : kRecord) readBinding(ini, s, b);
    readLeaderboardNicks(ini, s);
    readStatsServices(ini, s);
}

void ReadSettingsKeys(const IniFile& ini, Settings& s, const QList<const SettingKey*>& keys) {
    for (const Binding& b : kRecord)
        if (keys.contains(&b.key)) readBinding(ini, s, b);
    if (keys.contains(&keys::Nick)) readLeaderboardNicks(ini, s);
    // Any one of the three keys rereads the whole list, since Count decides how many names and
    // addresses belong to it.
    if (keys.contains(&keys::StatsServiceCount) || keys.contains(&keys::StatsServiceName) ||
        keys.contains(&keys::StatsServiceUrl))
        readStatsServices(ini, s);
}

SettingsWriter FirstStartWrites() {
    SettingsWriter w;
    w.putBool(keys::getstatsonstart, keys::getstatsonstart.boolDefault());
    w.putBool(keys::updatecheck, keys::updatecheck.boolDefault());
    w.putInt(keys::HttpTimeOut, keys::HttpTimeOut.number);
    return w;
}

void WriteFirstStart(IniFile& ini) {
    SettingsWriter w = FirstStartWrites();
    w.commit(ini);
}

// Gaps close up: with "Fav1" and "Fav3" set and "Fav2" empty, the result has two entries.
QStringList ReadHistory(const IniFile& ini) {
    QStringList history;
    for (int i = 1; i <= kHistorySize; ++i) {
        const QString entry = ReadTextSetting(ini, keys::Fav, i);
        if (!entry.isEmpty()) history.append(entry);
    }
    return history;
}

// Seven entries are cut to the first five. With two, only "Fav1" and "Fav2" are written and the
// later keys keep their values.
SettingsWriter HistoryWrites(const QStringList& history) {
    const int n = std::min(static_cast<int>(history.size()), kHistorySize);
    SettingsWriter w;
    for (int i = 1; i <= n; ++i) w.putText(keys::Fav, history[i - 1], i);
    return w;
}

void WriteHistory(IniFile& ini, const QStringList& history) {
    SettingsWriter w = HistoryWrites(history);
    w.commit(ini);
}

SettingsWriter ClearHistoryWrites() {
    SettingsWriter w;
    for (int i = 1; i <= kHistorySize; ++i) w.putText(keys::Fav, QString(), i);
    return w;
}

void ClearHistory(IniFile& ini) {
    SettingsWriter w = ClearHistoryWrites();
    w.commit(ini);
}

SettingsWriter StatsServicesWrites(const QList<StatsServiceEntry>& services, int previousCount) {
    SettingsWriter w;
    PutStatsServices(w, services, previousCount);
    return w;
}

// With two services and a previousCount of 5, this puts Count 2, fills entries 1 and 2 and empties
// 3 to 5. A previousCount of -1, for no earlier list, empties nothing.
void PutStatsServices(SettingsWriter& w, const QList<StatsServiceEntry>& services, int previousCount) {
    const int n = std::min(static_cast<int>(services.size()), kMaxStatsServices);
    w.putInt(keys::StatsServiceCount, n);
    for (int i = 1; i <= n; ++i) {
        w.putText(keys::StatsServiceName, services[i - 1].name, i);
        w.putText(keys::StatsServiceUrl, services[i - 1].url, i);
    }
    for (int i = n + 1; i <= std::min(previousCount, kMaxStatsServices); ++i) {
        w.putText(keys::StatsServiceName, QString(), i);
        w.putText(keys::StatsServiceUrl, QString(), i);
    }
}

SettingsWriter ClearGameAccountWrites() {
    SettingsWriter w;
    w.putText(keys::Nickname, QString());
    w.putText(keys::Password, QString());
    w.putBool(keys::savedata, false);
    return w;
}

void ClearGameAccount(IniFile& ini) {
    SettingsWriter w = ClearGameAccountWrites();
    w.commit(ini);
}

}  // namespace kelmora
