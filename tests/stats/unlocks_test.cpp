// The unlocks answer and the weapon description panel, on the view model.
#include <gtest/gtest.h>

#include "common/language_tables.h"
#include "common/view_model.h"
#include "service/debug_log.h"
#include "stats/unlocks.h"
#include "support/qstring_printer.h"

namespace kelmora {
namespace {

// An unlocks answer as the service writes it: a line per listed code with its state.
QString UnlocksAnswer(const std::vector<std::pair<const char*, const char*>>& codes) {
    // Two other header and data blocks come before the list of codes, so the parser meets D rows,
    // with 45 and 0, that are not weapons. The pair {"11", "s"} becomes the row D, 11, s,
    // separated by tabs.
    QString text = QStringLiteral("O\nH\tpid\tnick\tasof\nD\t45\tFoo\t1700000000\nH\tenlisted\tofficer\nD\t0\t0\nH\tid\tstate\n");
    for (const auto& [code, state] : codes) text += QStringLiteral("D\t%1\t%2\n").arg(QLatin1String(code), QLatin1String(state));
    return text + QStringLiteral("$\t99\t$");
}

// Collects codes in the order of the UnlockWeapons() table, not of the answer. Expected lists must
// therefore follow the table: an answer listing 22 before 11 would still give 11, 22.
QStringList VisibleUnlocked(const ViewModel& view) {
    QStringList out;
    for (const UnlockWeapon& w : UnlockWeapons())
        if (view.isVisible(QString::fromLatin1(w.unlocked), true)) out.append(QString::fromLatin1(w.code));
    return out;
}

TEST(ShowUnlocks, ShowsExactlyTheCodesMarkedUnlocked) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> answer;
        QStringList visible;
    };
    // The state must be exactly s: S, ss and x all leave the weapon locked. Codes must match in
    // full too, so 5555 does not unlock 555 and 1 does not unlock 11, while 111 counts only as
    // itself.
    const Case cases[] = {
        // A second-tier unlock is only listed once its parent is unlocked: the G3 (22) has its
        // F2000 (88) listed and taken; the PKM (66) is locked and its MG-36 (333) not listed.
        {"second tier listed under its parent",
         {{"11", "s"}, {"22", "s"}, {"33", "n"}, {"44", "n"}, {"55", "n"}, {"66", "n"}, {"77", "n"}, {"88", "s"}},
         {"11", "22", "88"}},
        {"a state other than s keeps the weapon locked", {{"22", "x"}, {"11", "S"}, {"33", "ss"}}, {}},
        {"codes compare as whole tokens", {{"111", "s"}, {"5555", "s"}, {"1", "s"}}, {"111"}},
        {"unknown codes are ignored", {{"999", "s"}, {"0", "s"}, {"77", "s"}}, {"77"}},
        {"every code", {{"11", "s"}, {"22", "s"}, {"33", "s"}, {"44", "s"}, {"55", "s"}, {"66", "s"}, {"77", "s"},
                         {"88", "s"}, {"99", "s"}, {"111", "s"}, {"222", "s"}, {"333", "s"}, {"444", "s"}, {"555", "s"}},
         {"11", "22", "33", "44", "55", "66", "77", "88", "99", "111", "222", "333", "444", "555"}},
    };
    // Each case gets a fresh view, so a weapon shown by one case cannot satisfy the next.
    // InitUnlocks comes first because it puts the unlocked pictures into their hidden starting
    // state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewModel view;
        InitUnlocks(view);
        ShowUnlocks(UnlocksAnswer(c.answer), view);
        EXPECT_EQ(VisibleUnlocked(view), c.visible);
        for (const UnlockWeapon& w : UnlockWeapons())  // the locked pictures are never hidden
            EXPECT_TRUE(view.isVisible(QString::fromLatin1(w.locked), true));
    }
}

TEST(ShowUnlocks, ASecondAnswerHidesThePreviousPlayersUnlocks) {
    ViewModel view;
    InitUnlocks(view);
    EXPECT_TRUE(VisibleUnlocked(view).isEmpty());
    // The return value lists the unlocked codes, here 11, 22 and 555. It is the same list that
    // ShowDefaultWeaponDescription takes to choose between the locked and the unlocked picture.
    const std::vector<QString> first = ShowUnlocks(UnlocksAnswer({{"11", "s"}, {"22", "s"}, {"555", "s"}}), view);
    EXPECT_EQ(first, (std::vector<QString>{"11", "22", "555"}));
    // This answer marks 11 as n and does not mention 555 at all, yet both must disappear.
    // ShowUnlocks therefore has to reset every weapon, not just those listed, or the earlier
    // player's 555 would stay visible.
    ShowUnlocks(UnlocksAnswer({{"11", "n"}, {"22", "s"}}), view);
    EXPECT_EQ(VisibleUnlocked(view), QStringList{"22"});
}

TEST(ShowUnlocks, LogsEveryTokenWithItsPosition) {
    ViewModel view;
    view.setText(kDebugLog, QStringLiteral("earlier"));
    ShowUnlocks(QStringLiteral("O\nH\tid\tstate\nD\t11\ts\n$\t7\t$"), view);
    const QStringList lines = view.text(kDebugLog).split(u'\n', Qt::SkipEmptyParts);
    // One earlier line, one heading and ten tokens make 12. Tabs and line ends both separate
    // tokens, which are numbered from 0: O, H, id, state, D, 11, s, $, 7, $. Token n is on line n
    // + 2, so 11 at position 5 is lines[7]. Blank lines were dropped by the split. The ASSERT
    // protects the indexing that follows.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "earlier");
    EXPECT_EQ(lines[1], QString(22, u'/') + "Unlocks" + QString(24, u'\\'));
    EXPECT_EQ(lines[2], "0  O");
    EXPECT_EQ(lines[7], "5  11");
    EXPECT_EQ(lines[11], "9  $");
}

class Description : public ::testing::Test {
protected:
    // Each text names its own place, so a wrong row or column shows up in the failure message:
    // w12t3 is text 3 of weapon 12. Text 0 goes into the title and texts 1 to 16 into the values.
    void SetUp() override {
        for (int w = 0; w < 14; ++w)
            for (int k = 0; k < 17; ++k) language_.arweadesc[w][k] = QStringLiteral("w%1t%2").arg(w).arg(k);
        InitUnlocks(view_);
    }
    ViewModel view_;
    LanguageTables language_;
};

TEST_F(Description, FillsTitlePictureAndSixteenValues) {
    // Rows of texts and picture numbers are counted separately: this weapon has row 12 but picture
    // weapon 9, and the DAO-12 has row 6 but picture weapon 0. The second argument of
    // UnlockPictureIndex selects the locked picture when true.
    ShowWeaponDescription(view_, language_, 12, UnlockPictureIndex(9, true), QStringLiteral("G36E (SF)"));
    EXPECT_EQ(view_.text(QString::fromLatin1(kWeaponName)), "G36E (SF) (w12t0)");
    EXPECT_EQ(view_.hint(QString::fromLatin1(kWeaponPicture)), "G36E (SF)");
    EXPECT_EQ(view_.picture(QString::fromLatin1(kWeaponPicture)), 19);
    for (int n = 1; n <= kWeaponProperties; ++n) EXPECT_EQ(view_.text(WeaponValueLabel(n)), QStringLiteral("w12t%1").arg(n));

    // The rows run from 0 to 13, so 14 is the first index out of range. The call must leave the
    // panel as it was, not clear it.
    ShowWeaponDescription(view_, language_, 14, 0, QStringLiteral("nothing"));  // no such weapon
    EXPECT_EQ(view_.text(QString::fromLatin1(kWeaponName)), "G36E (SF) (w12t0)");
}

TEST_F(Description, DefaultIsTheDao12LockedOrUnlockedAsThePlayerHasIt) {
    // With an empty list of unlocked codes the DAO-12 counts as locked, so its greyed picture is
    // expected.
    ShowDefaultWeaponDescription(view_, language_, QStringLiteral("DAO-12"), {});
    EXPECT_EQ(view_.text(QString::fromLatin1(kWeaponName)), "DAO-12 (w6t0)");
    EXPECT_EQ(view_.text(WeaponValueLabel(16)), "w6t16");
    EXPECT_EQ(view_.picture(QString::fromLatin1(kWeaponPicture)), UnlockPictureIndex(0, true));

    const std::vector<QString> unlocked = ShowUnlocks(UnlocksAnswer({{"11", "s"}}), view_);
    // Puts another weapon in the panel first. Without this the title check below would pass even
    // if the second default call did nothing, because the DAO-12's title was already there.
    ShowWeaponDescription(view_, language_, 1, UnlockPictureIndex(6, true), QStringLiteral("M95"));
    ShowDefaultWeaponDescription(view_, language_, QStringLiteral("DAO-12"), unlocked);
    EXPECT_EQ(view_.text(QString::fromLatin1(kWeaponName)), "DAO-12 (w6t0)");
    EXPECT_EQ(view_.picture(QString::fromLatin1(kWeaponPicture)), UnlockPictureIndex(0, false));
}

}  // namespace
}  // namespace kelmora
