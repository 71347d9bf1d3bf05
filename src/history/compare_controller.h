#pragma once
// Gets two players for a comparison, each in a session of its own so the main window's player
// is left alone: live through the lookup chain (both lookups run at the same time), or the
// player's latest stored lookup replayed through the same handlers. A live lookup that fails
// falls back to the player's latest stored lookup when the history holds one; the comparison
// then says so.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>

#include "common/language_tables.h"
#include "common/settings.h"
#include "history/history_recorder.h"
#include "history/player_compare.h"
#include "service/request.h"

namespace kelmora {

class Clock;
class HistoryStore;
class CompareSide;

// What the sessions of a comparison start from: the settings, service addresses and language
// of the program, and the captions its rows take (the rank row's is the language's).
struct CompareSetup {
    Settings settings;
    ServiceAddresses addresses = ServiceAddresses::Defaults();
    LanguageTables language;
    CompareCaptions captions;
};

enum class CompareSource { Live, Stored };

// Why one side could not be had.
enum class CompareFailureKind {
    None,
    Rejected,    // the service answered that it has no such player (its own text in `message`)
    Request,     // an HTTP error or no answer at all
    Conversion,  // an answer could not be read as figures
    Timeout,     // no complete answer before the deadline
    Input,       // refused before anything was sent (an empty nickname, a bad setting)
    NotStored,   // the history holds no lookup of the player
};

struct CompareResult {
    bool ok = false;
    PlayerComparison comparison;  // when ok
    // When not ok: the first side that failed (0 = A, 1 = B), why, and the text for the user.
    int failedSide = -1;
    QString failedPlayer;  // as it was given
    CompareFailureKind kind = CompareFailureKind::None;
    QString message;
    // One line per side whose live lookup failed and whose stored state is compared instead.
    QStringList notes;
};

class CompareController : public QObject {
    Q_OBJECT
public:
    // `store` may be null (no history: no stored source, no fallback, nothing kept). The live
    // lookups read the time from `clock`, which must outlive the controller.
    CompareController(CompareSetup setup, HistoryStore* store, const Clock& clock, QObject* parent = nullptr);
    ~CompareController() override;

    // Starts a comparison of `a` and `b` (nicknames or PIDs); a comparison still running is
    // dropped. `finished` follows once, never from within this call.
    void start(const QString& a, const QString& b, CompareSource source);
    bool running() const { return running_; }

    CompareSetup setup;
    // Completed live lookups are kept in the history like any other lookup.
    bool storeLookups = true;
    HistorySettings historySettings;
    // Time a live lookup may take before the side fails with Timeout.
    int deadlineMs = 120000;
    // Runs at every start, before the sessions are made: the place to take over settings
    // that changed since the last comparison.
    std::function<void(CompareController&)> prepare;

Q_SIGNALS:
    void finished(const kelmora::CompareResult& result);

private:
    void sideDone();
    void startSide(int index, const QString& typed, CompareSource source);
    bool replayStored(int index, const QString& typed);

    HistoryStore* store_;
    const Clock& clock_;
    std::array<CompareSide*, 2> sides_{};
    bool running_ = false;
    quint64 run_ = 0;
};

// The text a failure kind is called by in scripts ("rejected", "request", ...).
QString CompareFailureKindName(CompareFailureKind kind);

}  // namespace kelmora

Q_DECLARE_METATYPE(kelmora::CompareResult)
