// The player search answer reader and the nickname match on its result.
#include "fuzz_support.h"
#include "service/search_answer.h"
#include "service/text_decoding.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString answer = DecodeAnswer(fuzz::bytes(data, size));
    const std::vector<PlayerMatch> matches = ReadPlayerMatches(answer);
    // Every header "n" starts its own run of five-token rows over the data list, so runs may
    // overlap: each run holds at most a fifth of the tokens.
    const qsizetype runs = answer.count(u'n');
    FUZZ_CHECK(qsizetype(matches.size()) <= runs * (answer.size() / 5 + 1));
    const QString typed = matches.empty() ? answer.left(16) : matches.back().nick.toUpper();
    const PlayerMatch* exact = ExactNicknameMatch(matches, typed);
    if (exact) FUZZ_CHECK(exact >= matches.data() && exact < matches.data() + matches.size());
    if (!matches.empty()) FUZZ_CHECK(exact != nullptr);
    const SearchRequestText folded = ReadSearchExtra(SearchExtra({typed, true}));
    FUZZ_CHECK(folded.folded && folded.typed == typed);
    return 0;
}
