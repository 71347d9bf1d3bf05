#pragma once
// Config: the one owner of Settings.ini. It holds the settings record the program reads, reads
// the keys kept outside the record (lookup history, game account, ...) and writes every change:
// a group of keys changed together goes to the file in one atomic replacement, after which the
// record holds the written values and `changed` names the keys. The parts of the program that
// follow a setting (timers, proxy, language, ...) connect to `changed`; nothing else opens the
// file.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "common/settings.h"

namespace kelmora {

using SettingKeyList = QList<const SettingKey*>;

class Config : public QObject {
    Q_OBJECT
public:
    // The program's Settings.ini (SettingsPath(), taken when the file is used, so a program
    // folder chosen after construction counts).
    explicit Config(QObject* parent = nullptr);
    // Another file (a test's, a tool's).
    explicit Config(QString path, QObject* parent = nullptr);

    QString path() const;
    bool exists() const;

    // The record: every key of Settings.ini the program reads while it runs.
    const Settings& values() const { return values_; }

    // Reads every key of the record from the file again; a missing file leaves the record as it
    // is. Emits nothing: what was read is what the file held when the program took it over, or
    // what another program put there meanwhile, and is shown rather than applied.
    void reload();

    // One key as the file holds it now, with its default from the key table (also the keys
    // outside the record). `index` is 1..count for numbered keys.
    bool readBool(const SettingKey& key, int index = 0) const;
    int readInt(const SettingKey& key, int index = 0) const;
    QString readText(const SettingKey& key, int index = 0) const;
    // Whether the file holds the key with exactly this text (a missing key holds none).
    bool holds(const SettingKey& key, const QString& text, int index = 0) const;
    // What a missing password key reads as (DefaultScrambledPassword).
    QString defaultPassword() const;
    // The lookup history, most recent first (ReadHistory).
    QStringList history() const;

    // Writes the collected values at once. On success the record takes the written keys from the
    // file and `changed` names every key written (also one whose value stayed the same); when the
    // file cannot be written IniWriteError is raised and neither the file nor the record changes.
    void write(SettingsWriter writes);
    void setBool(const SettingKey& key, bool value, int index = 0);
    void setInt(const SettingKey& key, int value, int index = 0);
    void setText(const SettingKey& key, const QString& value, int index = 0);

    // Changes the record for this run only, without writing the file (a value given on the
    // command line, an interval raised to its minimum, a copy of another record). Emits
    // nothing: such a value is taken over where it is read, and no stored setting changed.
    template <class Edit>
    void changeUnsaved(Edit&& edit) {
        Settings next = values_;
        std::forward<Edit>(edit)(next);
        replaceUnsaved(next);
    }
    void replaceUnsaved(const Settings& values);

    // Whether `keys` (what `changed` named) has any of `wanted`.
    static bool containsAny(const SettingKeyList& keys, std::initializer_list<const SettingKey*> wanted) {
        return std::any_of(wanted.begin(), wanted.end(),
                           [&keys](const SettingKey* k) { return keys.contains(k); });
    }

Q_SIGNALS:
    void changed(const QList<const kelmora::SettingKey*>& keys);

private:
    QString path_;
    Settings values_;
};

}  // namespace kelmora
