// Round ticks on the value axes of the history charts.
#include <gtest/gtest.h>

#include <cmath>

#include "history/value_axis.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

TEST(ValueAxis, TicksAreRoundNumbersCoveringTheValues) {
    const struct {
        const char* name;
        double lo, hi;
        double wantLo, wantHi, wantStep;
        int decimals;
    } cases[] = {
        // The empty hours chart used to read 0.0 to 1.1 in uneven steps.
        {"one unit with headroom", 0, 1.05, 0, 1.5, 0.5, 1},
        {"a single score", 0, 12962.25, 0, 15000, 5000, 0},
        {"scores far from zero", 48210, 51377, 48000, 52000, 1000, 0},
        {"a ratio", 0, 1.7325, 0, 2, 0.5, 1},
        {"accuracy in percent", 0, 27.3, 0, 30, 10, 0},
        {"small spm figures", 0.43, 0.49, 0.42, 0.50, 0.02, 2},
        {"an empty range", 5, 5, 5, 6, 0.2, 1},
        {"a reversed range", 3, 1, 3, 4, 0.2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ValueAxisLayout a = LayoutValueAxis(c.lo, c.hi, 5);
        EXPECT_NEAR(a.lo, c.wantLo, 1e-9);
        EXPECT_NEAR(a.hi, c.wantHi, 1e-9);
        EXPECT_NEAR(a.step, c.wantStep, 1e-12);
        EXPECT_EQ(a.decimals, c.decimals);
        EXPECT_LE(a.intervals(), 5);
        // The values are inside the axis (an empty or reversed range as one unit above lo).
        EXPECT_LE(a.lo, c.lo);
        EXPECT_GE(a.hi, c.hi > c.lo ? c.hi : c.lo + 1);
        // Each tick, written with the axis's decimals, is the tick itself.
        for (int i = 0; i <= a.intervals(); ++i) {
            const double tick = a.lo + i * a.step;
            const QString label = QString::asprintf(a.labelFormat().toLatin1().constData(), tick);
            EXPECT_NEAR(label.toDouble(), tick, 1e-9) << qPrintable(label);
        }
    }
}

}  // namespace
}  // namespace kelmora
