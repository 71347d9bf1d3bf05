#pragma once
// The summary the network benchmarks print of their repeated timings.
#include <algorithm>
#include <vector>

namespace kelmora::bench {

struct Figures {
    double median, p95, worst;
};

// Median, 95th percentile and worst of the timings `ms` (at least one).
inline Figures FiguresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back()};
}

}  // namespace kelmora::bench
