#pragma once
// The value axis of a history chart: round ticks. The axis runs from a multiple of a round
// step (1, 2 or 5 times a power of ten) to another, so every tick reads as a round number
// and the labels carry just the decimals the step needs.
#include <QString>

namespace kelmora {

struct ValueAxisLayout {
    double lo = 0;
    double hi = 1;
    double step = 1;
    int decimals = 0;  // of the labels: enough to tell the ticks apart, no more
    int intervals() const;
    // The label of a tick, as the axis writes it ("%.<decimals>f").
    QString labelFormat() const;
};

// The axis for values from `lo` to `hi`: the smallest round step that covers them in at most
// `maxIntervals` steps, with both ends moved outwards to multiples of it. An empty or
// reversed range is widened to one unit above `lo`.
ValueAxisLayout LayoutValueAxis(double lo, double hi, int maxIntervals = 5);

}  // namespace kelmora
