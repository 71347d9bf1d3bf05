#pragma once
// Reading the statistics service's player search answer (searchforplayers.aspx), which both
// the nickname step of a lookup and the player search window receive.
#include <QString>
#include <cstddef>
#include <vector>

namespace kelmora {

struct PlayerMatch {
    QString number;  // the running number the service gives the match
    QString pid;
    QString nick;
    QString score;
};

// The matches in answer order. The tokens are walked with a flag that "D" turns on and "H"
// turns off: tokens while it is on form the data list, the others (but "O") the header list.
// Every header token "n" at position i starts a run of five-token rows at data position i - 1,
// which ends at a "$" token or where the data list ends (a row cut short is not read).
// At most kMaxPlayerMatches matches are read; the rest of the answer is ignored.
inline constexpr std::size_t kMaxPlayerMatches = 10000;
std::vector<PlayerMatch> ReadPlayerMatches(const QString& answer);

// The match whose nickname equals `typed` (letter case ignored); failing that, the one whose
// nickname folded to ASCII equals `typed` folded to ASCII; nullptr when neither exists.
const PlayerMatch* ExactNicknameMatch(const std::vector<PlayerMatch>& matches, const QString& typed);

// A search whose text has letters outside ASCII is repeated once with them folded to ASCII
// when it finds nothing. The request's extra text carries the text as typed, and marks the
// repeat so that it is not repeated again.
struct SearchRequestText {
    QString typed;
    bool folded = false;  // this is the repeat with the folded text
};
QString SearchExtra(const SearchRequestText& request);
SearchRequestText ReadSearchExtra(const QString& extra);
// True when a search for `request` that found nothing is to be repeated folded to ASCII.
bool ShouldRepeatFolded(const SearchRequestText& request, bool foundNothing);

}  // namespace kelmora
