/*
 * Answers the player search from the sample players, imitating a service that may handle only
 * ASCII. The request is checked first, then matching players are collected, sorted in the
 * configured order and written out as numbered lines. In ASCII mode the search text loses its
 * other characters, while nicknames are folded, so the two sides are treated differently.
 */
#include "search_answers.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "answers.h"
#include "sample_data.h"
#include "service_answers.h"

namespace kelmora::sample {

namespace {

QString FromUtf8(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Decomposes each letter and drops the accents, so "é" becomes "e"; "ß" has no decomposition and
// is replaced by hand. Other letters without one, such as "ø", stay as they are.
QString FoldedText(const QString& text) {
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c == u'ß') out += QStringLiteral("ss");
        else out += c;
    }
    return out;
}

// Drops characters without replacing them: "Jürgen" becomes "Jrgen", which does not match the
// folded nickname "Jurgen".
QString WithoutNonAscii(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.unicode() < 128) out += c;
    return out;
}

}  // namespace

// Leaves `order` unchanged when the text is unknown.
bool ParseSearchOrder(std::string_view text, SearchBehaviour::Order& order) {
    if (text == "exact-first") order = SearchBehaviour::Order::ExactFirst;
    else if (text == "score") order = SearchBehaviour::Order::Score;
    else if (text == "nickname") order = SearchBehaviour::Order::Nickname;
    else return false;
    return true;
}

std::string FoldedToAscii(const std::string& utf8) { return FoldedText(FromUtf8(utf8)).toStdString(); }

SampleAnswer SearchPlayersAnswer(const ParsedTarget& t, const AnswerContext& c) {
    const auto nickParam = t.params.find("nick");
    if (nickParam == t.params.end()) return InvalidSyntax(c.now);
    const auto whereParam = t.params.find("where");
    // "a" matches anywhere in the nickname, "b" at its beginning and "e" the whole of it.
    const std::string where = whereParam == t.params.end() ? "a" : whereParam->second;
    if (where != "a" && where != "b" && where != "e") return InvalidSyntax(c.now);

    const bool ascii = c.search.asciiOnly;
    const QString wanted = ascii ? WithoutNonAscii(FromUtf8(nickParam->second)) : FromUtf8(nickParam->second);
    auto compared = [&](const SamplePlayer& p) { return ascii ? FoldedText(FromUtf8(p.nick)) : FromUtf8(p.nick); };

    std::vector<const SamplePlayer*> matches;
    for (const auto& p : SamplePlayers()) {
        if (!InPlayerSet(p, c.players)) continue;
        const QString nick = compared(p);
        const bool match = where == "a"   ? nick.contains(wanted, Qt::CaseInsensitive)
                           : where == "b" ? nick.startsWith(wanted, Qt::CaseInsensitive)
                                          : nick.compare(wanted, Qt::CaseInsensitive) == 0;
        // An empty text would match everybody, so it finds nobody; in ASCII mode a text with no
        // ASCII characters ends up here too. The stored pointers require that SamplePlayers()
        // returns a collection that outlives the loop.
        if (match && !wanted.isEmpty()) matches.push_back(&p);
    }
    // Stable, so players that compare equal keep their order from the sample data.
    std::stable_sort(matches.begin(), matches.end(), [&](const SamplePlayer* a, const SamplePlayer* b) {
        switch (c.search.order) {
            case SearchBehaviour::Order::ExactFirst: {
                const bool ea = compared(*a).compare(wanted, Qt::CaseInsensitive) == 0;
                const bool eb = compared(*b).compare(wanted, Qt::CaseInsensitive) == 0;
                // For "max", a player "Max" with 10 points comes before "Maxim" with 900; the
                // score decides within each group.
                if (ea != eb) return ea;
                return a->scor > b->scor;
            }
            case SearchBehaviour::Order::Score:
                return a->scor > b->scor;
            case SearchBehaviour::Order::Nickname:
                // Uses the unfolded nicknames, in ASCII mode as well.
                return FromUtf8(a->nick).compare(FromUtf8(b->nick), Qt::CaseInsensitive) < 0;
        }
        return false;
    });

    StatsText text;
    text.line("H", {"asof"}).line("D", {std::to_string(c.now)});
    text.line("H", {"n", "pid", "nick", "score"});
    // Numbered after sorting, from 1, so n is the place in the result.
    int n = 0;
    for (const SamplePlayer* p : matches)
        text.line("D", {std::to_string(++n), std::to_string(p->pid), p->nick, std::to_string(p->scor)});
    return PlainAnswer(text.finish());
}

}  // namespace kelmora::sample
