#pragma once
// Shows a stored lookup in the windows exactly as a live one, marked as stored.
#include <QDateTime>
#include <QString>

#include "history/stored_lookup.h"

namespace kelmora {

struct LanguageTables;
class LookupController;
class ViewModel;
struct MainState;

// What a stored lookup is shown with.
struct StoredViewParts {
    LookupController& lookup;
    const LanguageTables& language;
    MainState& state;
    ViewModel& view;

    // The parts of anything that holds them under these names (a session).
    template <class Whole>
    static StoredViewParts Of(Whole& w) {
        return {w.lookup, w.language, w.state, w.view};
    }
};

// The time of a stored lookup as the marks show it: local time, "yyyy-MM-dd HH:mm".
QString StoredDate(const QDateTime& lookedUp);
// "stored DATE" in the language's words.
QString StoredMark(const LanguageTables& language, const QDateTime& lookedUp);
// The nickname line of a stored lookup: the mark in front of the line as a live lookup shows it.
QString MarkedNicknameLine(const QString& line, const QString& mark);

// Runs the stored answers through the lookup's own handlers (no request is sent), then marks
// the nickname line (in front) and the status bar with StoredMark and sets state.shownStoredAt
// and state.shownStoredMark.
void ShowStoredLookup(const StoredViewParts& session, const StoredLookup& lookup);

// After a language change, while a stored lookup is shown: its mark in the words of the
// language loaded now, in front of the nickname line (in place of the old mark) and in the
// status bar while that still shows the old one.
void RenewStoredMark(const StoredViewParts& session);

}  // namespace kelmora
