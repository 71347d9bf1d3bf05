#pragma once
// Keeps every completed lookup in the history and notices when a failed lookup's player has
// a stored state to offer instead.
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>

#include "service/request.h"
#include "stats/lookup_result.h"

namespace kelmora {

class HistoryStore;
class Clock;
class LookupController;
struct MainState;
struct ServiceAddresses;

// What the recorder follows and reads; they outlive it.
struct HistoryRecorderParts {
    LookupController& lookup;
    MainState& state;
    const ServiceAddresses& addresses;
    const Clock& clock;

    // The parts of anything that holds them under these names (a session).
    template <class Whole>
    static HistoryRecorderParts Of(Whole& w) {
        return {w.lookup, w.state, w.addresses, w.clock};
    }
};
struct Settings;

// Whether completed lookups are stored, and the days a stored lookup is kept (0: for ever).
struct HistorySettings {
    bool enabled = true;
    int keepDays = 0;
};
// From the settings record; a negative number of days counts as for ever.
HistorySettings HistorySettingsFrom(const Settings& settings);

class HistoryRecorder : public QObject {
    Q_OBJECT
public:
    // `store` must be open and outlive the recorder. A completed lookup is stored with the time
    // of the session's clock.
    // The lookup learns from the store which player a nickname named before, while the
    // recorder lives.
    HistoryRecorder(HistoryRecorderParts parts, HistoryStore& store, QObject* parent = nullptr);
    ~HistoryRecorder() override;

    HistorySettings settings;

Q_SIGNALS:
    void stored(qint64 id);
    // The answers equal the player's last stored ones: nothing was written.
    void unchanged();
    void storeFailed(const QString& error);
    // The running lookup failed and the history holds the player: `id` is its last stored
    // lookup, `lookedUp` when it was made. Sent at most once per lookup.
    void storedStateAvailable(qint64 id, const QDateTime& lookedUp);

private:
    void onCompleted(const LookupResult& result);
    void onFailed();

    HistoryRecorderParts session_;
    HistoryStore& store_;
    QPointer<LookupController> knownTo_;  // the lookup that asks the store, while it lives
    QString typed_;                     // what the running lookup was started with
    std::map<RequestKind, QString> answers_;    // kind -> answer of the running lookup
    quint64 lookupId_ = 0;              // the id of the live lookup seen starting
    bool offered_ = false;
};

}  // namespace kelmora
