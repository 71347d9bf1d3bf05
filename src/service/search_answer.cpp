/*
 * Reads player matches out of a search answer and picks the one that fits a typed nickname. A
 * search that found nothing may be repeated folded to ASCII. SearchExtra marks such a repeat with
 * a leading character, which ReadSearchExtra strips into the flag that ShouldRepeatFolded checks.
 */
#include "service/search_answer.h"

#include <QStringList>

#include "common/ascii_fold.h"
#include "service/tokeniser.h"

namespace kelmora {

std::vector<PlayerMatch> ReadPlayerMatches(const QString& answer) {
    QStringList header;
    QStringList data;
    bool inData = false;
    for (const QString& token : SplitFields(answer)) {
        if (token == QLatin1String("H")) inData = false;
        if (token == QLatin1String("D")) inData = true;
        if (inData) data.append(token);
        else if (token != QLatin1String("O")) header.append(token);
    }

    std::vector<PlayerMatch> matches;
    for (qsizetype i = 0; i < header.size(); ++i) {
        if (header[i] != QLatin1String("n")) continue;
        // The "D" token is stored too, as the first of its row's five. With header H, n, pid,
        // nick, score the "n" is at 1, so j starts at 0, and data D, 1, 42, Bob, 900 gives number
        // 1, PID 42, nickname Bob and score 900; a second row would start at 5.
        for (qsizetype j = i - 1; j >= 0 && j + 4 < data.size() && data[j] != QLatin1String("$"); j += 5) {
            // Every "n" starts a run over the same data, so a hostile answer with many of
            // them would give matches growing with the square of its size.
            if (matches.size() >= kMaxPlayerMatches) return matches;
            matches.push_back({data[j + 1], data[j + 2], data[j + 3], data[j + 4]});
        }
    }
    return matches;
}

const PlayerMatch* ExactNicknameMatch(const std::vector<PlayerMatch>& matches, const QString& typed) {
    // A whole pass without folding comes first, so a true match further down beats an earlier one
    // that is equal only after folding.
    for (const PlayerMatch& m : matches)
        if (m.nick.compare(typed, Qt::CaseInsensitive) == 0) return &m;
    const QString folded = FoldToAscii(typed);
    for (const PlayerMatch& m : matches)
        if (FoldToAscii(m.nick).compare(folded, Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

namespace {
constexpr QChar kFoldedMark = QChar(0x01);
}

QString SearchExtra(const SearchRequestText& request) {
    return request.folded ? kFoldedMark + request.typed : request.typed;
}

SearchRequestText ReadSearchExtra(const QString& extra) {
    if (extra.startsWith(kFoldedMark)) return {extra.mid(1), true};
    return {extra, false};
}

bool ShouldRepeatFolded(const SearchRequestText& request, bool foundNothing) {
    return foundNothing && !request.folded && FoldToAscii(request.typed) != request.typed;
}

}  // namespace kelmora
