#pragma once
// What the options dialog edits, without its widgets: the values of its controls, how they are
// filled from the settings, checked, taken over and written. The dialog only copies between
// its controls and an OptionsForm and runs the effects that follow an Apply.
#include <QString>
#include <QStringList>
#include <optional>

#include "common/named_texts.h"
#include "common/settings.h"

namespace kelmora {

class IniFile;

// The controls' values. Fields the user types numbers into stay texts until they are checked.
struct OptionsForm {
    // General
    bool getStatsOnStart = false;
    QString startStatsName;  // Ed_startstatsname
    bool updateCheckOnStart = false;
    QStringList nicks;  // LB_plnicks, in list order
    bool onlineStatus = true;
    int source = 0;  // RG_plossource item index
    bool watch = false;    // CB_watch
    int watchMinutes = 3;  // Ed_watchminutes
    bool notify = true;    // CB_notify
    QString startParameters;
    QString gameFolder;
    QString launchCommand;
    // Connection
    bool proxy = false;
    QString proxyHost;
    QString proxyPort;
    bool proxyAuthentication = false;
    QString proxyUsername;
    QString proxyPassword;  // as typed, not scrambled; empty while none of the user's is stored
    bool proxyPasswordStored = false;  // the user stored one (an empty one too)
    QString timeOutSeconds;  // Ed_TimeOut
    int service = 0;         // CB_statsservice: an index of `services`, kServiceCustom or kServiceGiven
    QList<StatsServiceEntry> services;  // LV_statsservices: the list the service is chosen from
    bool servicesEdited = false;        // an entry was added, changed or removed
    int servicesStored = 0;             // the entries the file held (emptied beyond a shorter list)
    QString customServiceUrl;  // the user's own address (kept while another choice is shown)
    QString givenServiceUrl;   // the address given on the command line while it is in use
    // Languages: the selected file name, empty when none is selected
    QString language;
    // Export
    int exportType = 0;
    QString localPath;
    QString filename;
    bool dateAsFilename = false;
    bool showDirectory = false;
    bool htmlImages = true;
    bool htmlRatios = true;
    bool banner = false;
    bool autoGeneration = false;
    QString generationInterval;
    bool autoUpload = false;
    QString uploadInterval;
    // FTP
    QString ftpHost;
    QString ftpPort;
    QString ftpUsername;
    QString ftpPassword;  // as typed, not scrambled; empty while none of the user's is stored
    bool ftpPasswordStored = false;  // the user stored one (an empty one too)
    QString ftpPath;
    bool ftpPassive = true;
    bool ftpTls = false;
    // Saved data: the career history
    bool historyEnabled = true;
    bool historyKeepLimited = false;  // stored lookups are deleted after historyKeepDays
    int historyKeepDays = 365;
};

// The friend list holds as many names as the leaderboard has places.
inline constexpr int kOptionsNickLimit = kLeaderboardSize;
// Ed_watchminutes' range: the watch refreshes at most once a minute, at least once a day.
inline constexpr int kWatchMinMinutes = 1;
inline constexpr int kWatchMaxMinutes = 1440;
// Ed_historykeep's range, in days, and what it shows while the history is kept for ever.
inline constexpr int kHistoryKeepMinDays = 1;
inline constexpr int kHistoryKeepMaxDays = 36500;
inline constexpr int kHistoryKeepShownDays = 365;
// Ed_TimeOut's range, in seconds.
inline constexpr int kTimeOutMinSeconds = 1;
inline constexpr int kTimeOutMaxSeconds = 3600;

// OptionsForm::service besides the indices of OptionsForm::services: the user's own address, and the
// address given on the command line (in use until the user chooses another).
inline constexpr int kServiceCustom = -1;
inline constexpr int kServiceGiven = -2;

// What the dialog shows beside the settings.
struct OptionsContext {
    // The statistics address given on the command line while it is the one in use; empty
    // otherwise.
    QString givenStatsUrl;
    // What the settings reader gives for a missing password key (DefaultScrambledPassword): a
    // stored password equal to it is no password of the user's own.
    QString defaultPassword = QString::fromLatin1(kBuiltInDefaultPassword);
};

// The controls as activation fills them: the non-empty friend slots in slot order, the
// time-out in whole seconds, the passwords unscrambled (empty while only the default is
// stored), the statistics service recognised, or the given address while it is in use.
OptionsForm FormFromSettings(const Settings& settings, const OptionsContext& context = {});

// Whether Add takes `text` into `nicks`: not empty, fewer than kOptionsNickLimit entries (so
// the tenth name is taken and the eleventh is not), and not yet listed (letter case ignored).
bool CanAddNick(const QStringList& nicks, const QString& text);

// The save path as stored: one trailing separator removed, then one added when the path does
// not end with one ("" gives "/").
QString NormalisedSavePath(const QString& path);

// A field whose value cannot be taken over. `control` is the objectName of the offending
// field, `label` that of its caption; `group`, when not empty, that of the group whose
// caption tells it apart from a field of the same caption (the two "Port:" fields);
// `problem` says what is wrong, with `arguments` for its placeholders.
struct OptionsRefusal {
    QString control;
    QString label;
    QString group;
    Txt problem;
    QStringList arguments;
};

// The interval fields take whole minutes from this on.
inline constexpr int kIntervalMinMinutes = 1;

// Checks every field that Apply converts: the time-out (a whole number of seconds in range),
// the two intervals (whole numbers of at least kIntervalMinMinutes), both ports (a whole
// number 1..65535 or empty), the proxy host and port (both needed while proxy support is on)
// and a custom statistics service address (http or https). The first refusal, or nothing.
std::optional<OptionsRefusal> CheckOptionsForm(const OptionsForm& form);

// The settings after Apply, for a form that passed CheckOptionsForm: `current` with every
// value of the form taken over (passwords scrambled, the time-out in milliseconds). An empty
// start name keeps the stored one; a start name of several words keeps its first. The
// language stays as it was when none is selected, the statistics address while the given
// one is chosen, and a password while its field is empty and none of the user's is stored.
Settings SettingsFromForm(const OptionsForm& form, const Settings& current);

// Every key Apply writes, in its order, from the settings SettingsFromForm gave. `form`
// decides what is written only when the form says so (an empty start name is not written,
// nor a language when none is selected, nor the statistics address while the given one is
// chosen, nor a password while SettingsFromForm keeps it).
SettingsWriter OptionsWrites(const OptionsForm& form, const Settings& applied);

}  // namespace kelmora
