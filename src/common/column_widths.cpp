#include "common/column_widths.h"

#include <algorithm>
#include <cstddef>

namespace kelmora {

std::vector<int> FitColumnWidths(const std::vector<int>& current, const std::vector<int>& needed, int available) {
    const std::size_t n = std::min(current.size(), needed.size());
    std::vector<int> widths(n);
    if (n == 0) return widths;
    long long total = 0;
    for (std::size_t c = 0; c < n; ++c) {
        widths[c] = c + 1 == n ? needed[c] : std::max(current[c], needed[c]);
        total += widths[c];
    }
    long long excess = total - available;
    // Each round takes from every column with spare pixels in proportion to its spare
    // (rounded up, so a round always takes something); a column never goes below its need.
    while (excess > 0) {
        long long spare = 0;
        for (std::size_t c = 0; c + 1 < n; ++c) spare += widths[c] - needed[c];
        if (spare <= 0) break;
        const long long wanted = std::min(excess, spare);
        for (std::size_t c = 0; c + 1 < n && excess > 0; ++c) {
            const long long own = widths[c] - needed[c];
            if (own <= 0) continue;
            const long long take = std::min({own, excess, (wanted * own + spare - 1) / spare});
            widths[c] -= static_cast<int>(take);
            excess -= take;
        }
    }
    return widths;
}

}  // namespace kelmora
