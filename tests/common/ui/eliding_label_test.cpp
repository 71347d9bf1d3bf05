// The eliding label of the nickname line: a text too wide for it keeps its beginning and its
// end, and the whole text is its tooltip; a text that fits is drawn whole, without tooltip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "common/ui/eliding_label.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

TEST(ElidingLabel, CutsInTheMiddleAndOffersTheWholeTextAsTooltip) {
    const QString stored = QStringLiteral("stored 2026-12-15 18:17 \u2014 Havoc_Ranger, Brigadier General (45012873)");
    ElidingLabel label;
    label.show();
    // The tooltip follows what is drawn: each change is looked at once it has been painted.
    auto settle = [&label](const QString& text, int width) {
        label.setText(text);
        label.resize(width, 30);
        QApplication::processEvents();
    };
    const int whole = QFontMetrics(label.font()).horizontalAdvance(stored);
    const struct {
        const char* name;
        QString text;
        int width;
        bool cut;
    } cases[] = {
        {"fits", stored, whole + 10, false},
        {"a little too narrow", stored, whole - 20, true},
        {"half as wide", stored, whole / 2, true},
        {"short text", QStringLiteral("Havoc_Ranger"), whole / 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settle(c.text, c.width);
        const QString shown = label.shownText();
        EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(shown), c.width);
        if (!c.cut) {
            EXPECT_EQ(shown, c.text);
            EXPECT_EQ(label.toolTip(), QString());
            continue;
        }
        // The mark in front and the rank and PID at the end both show, the nickname gives way.
        ASSERT_TRUE(shown.contains(u'\u2026')) << qPrintable(shown);
        EXPECT_TRUE(shown.startsWith(QStringLiteral("stored 20"))) << qPrintable(shown);
        EXPECT_TRUE(shown.endsWith(QStringLiteral("(45012873)"))) << qPrintable(shown);
        EXPECT_EQ(label.toolTip(), c.text);
    }
    // Widened again, the whole text shows and the tooltip goes.
    settle(stored, whole + 10);
    EXPECT_EQ(label.shownText(), stored);
    EXPECT_EQ(label.toolTip(), QString());
}

}  // namespace
}  // namespace kelmora
