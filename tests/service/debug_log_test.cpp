// The debug log: the lines an answer handler appends, and the bound that keeps a day of
// timed lookups from growing it without end.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/view_model.h"
#include "service/debug_log.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

TEST(DebugLog, TokensAreAppendedOnALineOfTheirOwn) {
    ViewModel view;
    view.setText(kDebugLog, QStringLiteral("earlier"));  // a log whose last line is open
    AppendTokenLog(view, QStringLiteral("Unlocks"), {QStringLiteral("O"), QStringLiteral("pid")});
    EXPECT_EQ(view.text(kDebugLog), QStringLiteral("earlier\n") + QString(22, u'/') + QStringLiteral("Unlocks") +
                                        QString(24, u'\\') + QStringLiteral("\n0  O\n1  pid\n"));
}

TEST(DebugLog, KeepsOnlyItsNewestLines) {
    ViewModel view;
    QStringList tokens;
    for (int i = 0; i < 300; ++i) tokens << QStringLiteral("token");
    // A day's worth of answers, each 301 lines.
    for (int answer = 0; answer < 100; ++answer)
        AppendTokenLog(view, QStringLiteral("Answer %1").arg(answer), tokens);
    const QString log = view.text(kDebugLog);
    EXPECT_EQ(log.count(u'\n'), kDebugLogMaxLines);
    EXPECT_TRUE(log.endsWith(QStringLiteral("299  token\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("Answer 99")));
    EXPECT_FALSE(log.contains(QStringLiteral("Answer 90")));

    // One append longer than the whole bound keeps its own last lines.
    tokens.clear();
    for (int i = 0; i < kDebugLogMaxLines + 10; ++i) tokens << QString::number(i);
    AppendTokenLog(view, QStringLiteral("Long"), tokens);
    const QString longLog = view.text(kDebugLog);
    EXPECT_EQ(longLog.count(u'\n'), kDebugLogMaxLines);
    EXPECT_TRUE(longLog.startsWith(QStringLiteral("10  10\n")));
}

TEST(DebugLog, ItsMemoryStaysBoundedWhenTheOldestLinesAreDropped) {
    // Not only the text but the memory behind it: the room of dropped lines must not be kept
    // and carried into every later append.
    ViewModel view;
    QStringList tokens;
    for (int i = 0; i < 300; ++i) tokens << QStringLiteral("token");
    qsizetype mostKept = 0;
    for (int answer = 0; answer < 200; ++answer) {
        AppendTokenLog(view, QStringLiteral("Answer %1").arg(answer), tokens);
        const QString log = view.text(kDebugLog);
        mostKept = std::max(mostKept, log.capacity());
    }
    const qsizetype size = view.text(kDebugLog).size();
    EXPECT_LE(mostKept, 3 * size) << "room for " << mostKept << " characters behind a log of " << size;
}

}  // namespace
}  // namespace kelmora
