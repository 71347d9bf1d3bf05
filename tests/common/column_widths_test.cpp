// How a list's columns share its width: what fits keeps its widths, what is too narrow is
// widened, and the spare pixels of the others pay for it.
#include "common/column_widths.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kelmora {
namespace {

TEST(ColumnWidths, WidenWhatIsTooNarrowAndTakeItFromTheSpareOfTheOthers) {
    struct Case {
        const char* what;
        std::vector<int> current;
        std::vector<int> needed;
        int available;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"a list that fits keeps its widths", {110, 80, 60, 76}, {60, 50, 40, 50}, 400, {110, 80, 60, 50}},
        {"the last column stretches: only its need counts", {110, 80, 60, 200}, {60, 50, 40, 50}, 300, {110, 80, 60, 50}},
        // "Niederlagen" needs 96 in a 60 column: the list is then 36 too wide, and the two
        // columns with spare pixels give them up in proportion to their spare (40 : 10).
        {"a caption too wide for its column", {110, 60, 60, 60}, {70, 96, 50, 60}, 290, {110 - 29, 96, 60 - 7, 60}},
        {"spare is given up down to the need, no further", {100, 60, 60}, {90, 60, 50}, 200, {90, 60, 50}},
        {"needs that cannot fit: every column its need", {100, 100, 100}, {120, 110, 90}, 200, {120, 110, 90}},
        {"a single column", {100}, {40}, 10, {40}},
        {"no column", {}, {}, 100, {}},
    };
    for (const Case& c : cases) {
        const std::vector<int> widths = FitColumnWidths(c.current, c.needed, c.available);
        EXPECT_EQ(widths, c.widths) << c.what;
        ASSERT_EQ(widths.size(), c.needed.size()) << c.what;
        for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_GE(widths[i], c.needed[i]) << c.what << " column " << i;
        const int needs = std::accumulate(c.needed.begin(), c.needed.end(), 0);
        if (needs <= c.available) {
            EXPECT_LE(std::accumulate(widths.begin(), widths.end(), 0), c.available) << c.what;
        }
    }
}

}  // namespace
}  // namespace kelmora
