// The awards answer walk: every award code with its level and date, into the award state.
#include "common/view_model.h"
#include "fuzz_support.h"
#include "service/text_decoding.h"
#include "stats/award_state.h"

using namespace kelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString body = DecodeAnswer(fuzz::bytes(data, size));
    AwardState state;
    QStringList log;
    ReadAwardsAnswer(body, state, &log);
    // A level outside 0..3 is left out, so the shown picture is always one the badge has.
    for (int badge = 0; badge < awards::kBadgeCount; ++badge) {
        FUZZ_CHECK(state.shownLevels[badge] >= 0 && state.shownLevels[badge] <= 3);
    }
    for (const QString& count : state.medalCounts) FUZZ_CHECK(count.startsWith(u'x'));
    ViewModel view;
    PublishAwards(state, view);
    return 0;
}
