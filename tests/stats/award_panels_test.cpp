// The description panels as the core fills them: texts, pictures, gauges and the next-level
// column, the refresh on activation, and the awards answer reaching the tabs.
#include <gtest/gtest.h>

#include "common/messages.h"
#include "service/request.h"
#include "service/stats_table.h"
#include "stats/award_panels.h"
#include "session/session.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// Keeps each message text in arrival order and drops its type, so a test can count what the
// session reported.
class NoMessages : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override { messages.append(text); }
    QStringList messages;
};

// Drives the panels through a whole Session: a test sets awards, stats or an answer on s and reads
// the resulting control state from v.
class AwardPanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        s.language.arlanguage[28] = "points";
        s.language.arlanguage[34] = "Awarded on:";
        for (int i = 0; i < awards::kBadgeImages; ++i)
            for (int k = 0; k < 3; ++k) s.language.arbadesc[i][k] = QStringLiteral("badge %1 line %2").arg(i).arg(k);
        s.language.arribdesc[0][0] = "Total score: 20000";
        s.language.armeddesc[0][0] = "Total score: 20000";
        // The second entry is the goal and the third the stats column compared with it; "scor" is
        // the one lookupDone fills. The row after it names no column, which leaves the second line
        // of ribbon 0 without gauge and picture.
        s.requirements.ribbonRequirements[0] = {"p", "20000", "scor"};
        s.requirements.ribbonRequirements[1] = {"", "5", ""};
        s.requirements.medalRequirements[0] = {"p", "20000", "scor"};
        // Rows are stored three to a badge image, so the index is 3 * image + line; image 4
        // follows the Engineer's four and is the Sniper's base.
        s.requirements.badgeRequirements[3 * 1 + 0] = {"p", "10000", "scor"};  // Engineer, basic
        s.requirements.badgeRequirements[3 * 2 + 0] = {"p", "30000", "scor"};  // Engineer, veteran
        s.requirements.badgeRequirements[3 * 4 + 0] = {"p", "100", "scor"};    // Sniper, base
    }
    // The tokens are a column name and its value, giving a table with the single column scor.
    // Without this call the gauges read 0 and have no tooltip.
    void lookupDone(const QString& score) {
        s.state.mainStats = std::make_unique<TStats>(TStats::fromTokens({"H", "scor", "D", score}));
        s.state.LookupCompleted = true;
    }

    // Enters at the dispatcher and not at the award reader, so a test also covers rejection, the
    // error message and the debug log.
    void deliver(const char* body) {
        RequestResult answer;
        answer.status = 200;
        answer.body = QString::fromLatin1(body);
        s.dispatcher.RequestDone(RequestKind::Awards, {}, answer);
    }

    // Declared before s because members are built in this order and torn down in reverse: the
    // session is constructed from sink and clock, and v binds to a part of s.
    NoMessages sink;
    test::TestClock clock;
    Session s{sink, clock};
    ViewModel& v = s.view;
};

TEST_F(AwardPanelsTest, RibbonAndMedalPanelsShowPictureNameTextsAndGauges) {
    // 15000 of the required 20000 gives the 75 on the gauge; being short of the goal also selects
    // kStatusMissing.
    lookupDone("15000");
    s.awards.ribbonDates[0] = "1100000000";
    s.awards.medalCounts[0] = "x3";
    s.awards.medalShown[0] = true;
    s.awardPanels.ShowRibbon(0, true);
    EXPECT_EQ(v.picture("Im_rbdesc"), 0);
    EXPECT_TRUE(v.hint("Im_rbdesc").startsWith("Air Defense Ribbon\n\nAwarded on: "));
    EXPECT_EQ(v.text("La_ribname"), "Air Defense Ribbon");
    EXPECT_EQ(v.text("La_req1"), "Total score: 20000");
    EXPECT_EQ(v.value("PB_Reqri1"), 75);
    EXPECT_EQ(v.hint("PB_Reqri1"), "15000 / 20000 points");
    EXPECT_TRUE(v.isVisible("PB_Reqri1", false));
    EXPECT_EQ(v.picture("Im_req1"), kStatusMissing);
    EXPECT_FALSE(v.isVisible("PB_Reqri2", true));
    EXPECT_EQ(v.picture("Im_req2"), -1);  // no text, no key: no picture

    s.awardPanels.ShowRibbon(0, false);
    EXPECT_EQ(v.picture("Im_rbdesc"), awards::kRibbonCount);  // the grey picture

    s.awardPanels.ShowMedal(0, true);
    EXPECT_EQ(v.text("La_medesczahl"), "x3");
    EXPECT_EQ(v.hint("Im_medesc"), "Gold Star");
    // medalCounts[0] was set to x3 above, but a medal shown as not held reads x0.
    s.awardPanels.ShowMedal(0, false);
    EXPECT_EQ(v.text("La_medesczahl"), "x0");
    EXPECT_EQ(v.picture("Im_medesc"), awards::kMedalCount);
}

TEST_F(AwardPanelsTest, BadgePanelShowsTheNextLevelBesideTheClickedOne) {
    lookupDone("15000");
    // The next column belongs to image 1, whose goal is 10000. The score of 15000 exceeds it, and
    // the gauge stops at 100.
    s.awardPanels.ShowBadge(awards::BadgeImage(0, 0));  // base picture: next is basic
    EXPECT_EQ(v.text("La_baname1"), "Engineer Combat Badge");
    EXPECT_EQ(v.text("La_baname2"), "Basic Engineer Combat Badge");
    EXPECT_EQ(v.text("La_reqbanext1"), "badge 1 line 0");
    EXPECT_TRUE(v.isVisible("Im_badescnext", false));
    EXPECT_EQ(v.picture("Im_badescnext"), 1);
    EXPECT_EQ(v.value("PB_Reqnextba1"), 100);
    EXPECT_EQ(v.picture("Im_reqbanext1"), kStatusFulfilled);

    // The clicked level now has the goal 10000 and the next one 30000, so 15000 / 30000 gives 50.
    s.awardPanels.ShowBadge(awards::BadgeImage(0, 1));
    EXPECT_EQ(v.value("PB_Reqba1"), 100);
    EXPECT_EQ(v.value("PB_Reqnextba1"), 50);

    // The expert picture hides the next column; the next badge's base rows still show gauges.
    s.awardPanels.ShowBadge(awards::BadgeImage(0, 3));
    for (const char* hidden : {"Im_badescnext", "Be_banext", "La_Voraussetzung2", "La_baname2"})
        EXPECT_FALSE(v.isVisible(hidden, true)) << hidden;
    EXPECT_EQ(v.text("La_reqbanext1"), "");
    // Image 3 + 1 is the Sniper's base, whose goal of 100 the score exceeds, so this gauge stays
    // although the picture, name and text beside it are gone.
    EXPECT_TRUE(v.isVisible("PB_Reqnextba1", false));
    EXPECT_EQ(v.picture("Im_reqbanext1"), kStatusFulfilled);

    s.awardPanels.ShowBadge(awards::BadgeImage(0, 2));
    EXPECT_TRUE(v.isVisible("Im_badescnext", false));
}

TEST_F(AwardPanelsTest, ActivationShowsBadgeZeroAtItsLevelRibbonZeroAndMedalZero) {
    // Other selections are made first, so that showing index 0 afterwards can only come from
    // Refresh.
    s.awardPanels.ShowBadge(awards::BadgeImage(5, 2));
    s.awardPanels.ShowRibbon(7, true);
    s.awardPanels.ShowMedal(9, true);
    s.awards.shownLevels[0] = 2;
    s.awards.ribbonShown[0] = true;
    s.awardPanels.Refresh();
    EXPECT_EQ(v.picture("Im_badesc"), awards::BadgeImage(0, 2));
    EXPECT_EQ(v.picture("Im_rbdesc"), 0);
    EXPECT_EQ(v.picture("Im_medesc"), awards::kMedalCount);  // medal 0 not held: grey
    // Before the first complete lookup every gauge reads 0 without a tooltip.
    EXPECT_EQ(v.value("PB_Reqri1"), 0);
    EXPECT_EQ(v.hint("PB_Reqri1"), "");
}

TEST_F(AwardPanelsTest, AwardsAnswerReachesTheTabsAndTheDebugLog) {
    s.state.CurrentPid = "45012873";
    // The level field is a level for the badge, picking Im_1031105_2, but a count for the medal,
    // giving x3.
    deliver("O\nH\taward\tlevel\twhen\nD\t1031105\t2\t1100000000\nD\t2051907\t3\t1\n$\t1\t$");
    EXPECT_TRUE(v.isVisible("Im_1031105_2", false));
    EXPECT_TRUE(v.isVisible("Im_2051907", false));
    EXPECT_EQ(v.text("La_2051907"), "x3");
    EXPECT_TRUE(v.text("Memo1").contains("//////////////////////Awards"));

    // A level that is no number: the message, and the badge keeps its picture.
    deliver("O\nH\taward\tlevel\twhen\nD\t1031105\tx\t1\n$\t1\t$");
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(v.isVisible("Im_1031105_2", false));

    // A rejected answer changes nothing.
    deliver("$x");
    EXPECT_TRUE(v.isVisible("Im_1031105_2", false));
}

}  // namespace
}  // namespace kelmora
