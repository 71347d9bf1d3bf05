#pragma once
// The player search of the sample service ("/ASP/searchforplayers.aspx") and the ways it can
// be told to behave like the different statistics services found in the wild: the order of
// the matches, and a service that strips every letter outside ASCII from the search text and
// compares against nicknames folded to ASCII.
#include <string>
#include <string_view>

namespace kelmora::sample {

struct ParsedTarget;
struct SampleAnswer;
struct AnswerContext;

struct SearchBehaviour {
    enum class Order {
        ExactFirst,  // the nickname equal to the text first, the others by score (the default)
        Score,       // by score only, best first
        Nickname,    // by nickname, letter case ignored
    };
    Order order = Order::ExactFirst;
    // "Jürgen" is searched as "Jrgen" and finds nothing; "Jurgen" finds "Jürgen".
    bool asciiOnly = false;
    bool operator==(const SearchBehaviour&) const = default;
};

// "exact-first", "score" or "nickname"; false for anything else.
bool ParseSearchOrder(std::string_view text, SearchBehaviour::Order& order);

// Letters with diacritics folded to their ASCII base letters ("ü" → "u", "ß" → "ss");
// characters without an ASCII base are kept.
std::string FoldedToAscii(const std::string& utf8);

SampleAnswer SearchPlayersAnswer(const ParsedTarget& target, const AnswerContext& context);

}  // namespace kelmora::sample
