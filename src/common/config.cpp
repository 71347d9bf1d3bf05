/*
 * Reads and writes the settings file through an IniFile opened anew for each call. Reads of single
 * keys go to the file, while the record changes only through reload, write and replaceUnsaved, so
 * the two can differ. The setters each wrap one value in a SettingsWriter and pass it to write.
 */
#include "common/config.h"

#include "common/ini_file.h"

namespace kelmora {

Config::Config(QObject* parent) : QObject(parent) {}

Config::Config(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

QString Config::path() const { return path_.isEmpty() ? SettingsPath() : path_; }

bool Config::exists() const { return IniFile(path()).exists(); }

void Config::reload() { ReadSettings(IniFile(path()), values_); }

bool Config::readBool(const SettingKey& key, int index) const {
    return ReadBoolSetting(IniFile(path()), key, index);
}

int Config::readInt(const SettingKey& key, int index) const {
    return ReadIntSetting(IniFile(path()), key, index);
}

QString Config::readText(const SettingKey& key, int index) const {
    return ReadTextSetting(IniFile(path()), key, index);
}

bool Config::holds(const SettingKey& key, const QString& text, int index) const {
    // A missing key reads as the marker; a text equal to the marker counts as not held.
    const QString missing = QStringLiteral("\x01");
    return IniFile(path()).ReadString(key.sectionName(), key.keyName(index), missing) == text &&
           text != missing;
}

QString Config::defaultPassword() const { return DefaultScrambledPassword(IniFile(path())); }

QStringList Config::history() const { return ReadHistory(IniFile(path())); }

void Config::write(SettingsWriter writes) {
    // With nothing to write, the file is not opened and no signal goes out.
    if (writes.isEmpty()) return;
    // Taken before the commit, since both steps after it need the list.
    const SettingKeyList keys = writes.keys();
    IniFile ini(path());
    writes.commit(ini);
    // Only the written keys are read back, so values of other keys changed with replaceUnsaved
    // stay in the record. An exception from commit skips this step and the signal.
    ReadSettingsKeys(ini, values_, keys);
    // Comes last, so a slot that calls values() already sees the new values.
    Q_EMIT changed(keys);
}

void Config::setBool(const SettingKey& key, bool value, int index) {
    SettingsWriter w;
    w.putBool(key, value, index);
    write(std::move(w));
}

void Config::setInt(const SettingKey& key, int value, int index) {
    SettingsWriter w;
    w.putInt(key, value, index);
    write(std::move(w));
}

void Config::setText(const SettingKey& key, const QString& value, int index) {
    SettingsWriter w;
    w.putText(key, value, index);
    write(std::move(w));
}

void Config::replaceUnsaved(const Settings& values) { values_ = values; }

}  // namespace kelmora
