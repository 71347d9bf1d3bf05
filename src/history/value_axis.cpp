#include "history/value_axis.h"

#include <algorithm>
#include <cmath>

namespace kelmora {

namespace {

// A little slack for values that are a step multiple but came out of a division.
constexpr double kSlack = 1e-9;

}  // namespace

int ValueAxisLayout::intervals() const { return std::max(1, int(std::lround((hi - lo) / step))); }

QString ValueAxisLayout::labelFormat() const { return QStringLiteral("%.") + QString::number(decimals) + u'f'; }

ValueAxisLayout LayoutValueAxis(double lo, double hi, int maxIntervals) {
    if (!std::isfinite(lo)) lo = 0;
    if (!std::isfinite(hi) || hi <= lo) hi = lo + 1;
    maxIntervals = std::max(1, maxIntervals);

    ValueAxisLayout layout;
    // The decade of the smallest step that could do, then 1, 2, 5 of it and of the next ones.
    int exponent = int(std::floor(std::log10((hi - lo) / maxIntervals)));
    for (int tries = 0; tries < 4; ++tries, ++exponent) {
        const double decade = std::pow(10.0, exponent);
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * decade;
            const double first = std::floor(lo / step + kSlack) * step;
            const double last = std::ceil(hi / step - kSlack) * step;
            if (std::lround((last - first) / step) > maxIntervals) continue;
            layout.lo = first;
            layout.hi = last;
            layout.step = step;
            layout.decimals = std::max(0, -exponent);
            if (layout.hi <= layout.lo) layout.hi = layout.lo + step;
            return layout;
        }
    }
    // Not reached for finite values; a plain axis all the same.
    layout.lo = lo;
    layout.hi = hi;
    layout.step = (hi - lo) / maxIntervals;
    return layout;
}

}  // namespace kelmora
