// Comparing two players from the main window, against the sample service: the menu item
// opens the compare window with the shown player as player A, a comparison fills the list
// with the better values marked, and a failure is told in the status line and empties the list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "app/main_form.h"
#include "common/ui/style.h"
#include "common/view_model.h"
#include "session/session.h"
#include "support/program_fixture.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

using test::WaitFor;

class CompareFromMainWindow : public test::ProgramFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        startProgram();
        main().FormActivate();
    }

    QWidget* openCompare() {
        auto* item = main().findChild<QAction*>("MI_Compare");
        EXPECT_NE(item, nullptr);
        if (!item) return nullptr;
        item->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "Compare" && w->isVisible()) return w;
        return nullptr;
    }
};

QTreeWidgetItem* RowOf(QTreeWidget* list, const QString& key) {
    for (int s = 0; s < list->topLevelItemCount(); ++s) {
        QTreeWidgetItem* section = list->topLevelItem(s);
        for (int r = 0; r < section->childCount(); ++r)
            if (section->child(r)->data(0, Qt::UserRole).toString() == key) return section->child(r);
    }
    return nullptr;
}

TEST_F(CompareFromMainWindow, OpensFromTheMenuAndComparesTheShownPlayer) {
    main().findChild<QComboBox*>("Ed_Username")->setEditText("Havoc_Ranger");
    main().Ed_EingabeClick();
    ASSERT_TRUE(WaitFor([&] { return main().session().state.LookupCompleted; }));

    EXPECT_EQ(main().findChild<QAction*>("MI_Compare")->text(), "Compare Players\u2026");
    QWidget* window = openCompare();
    ASSERT_NE(window, nullptr);
    auto* a = window->findChild<QLineEdit*>("Ed_compareA");
    auto* b = window->findChild<QLineEdit*>("Ed_compareB");
    auto* go = window->findChild<QPushButton*>("Bu_compare");
    auto* list = window->findChild<QTreeWidget*>("LV_compare");
    auto* status = window->findChild<QLabel*>("La_comparestatus");
    ASSERT_TRUE(a && b && go && list && status && window->findChild<QCheckBox*>("CB_comparestored"));
    EXPECT_EQ(a->text(), "Havoc_Ranger");

    b->setText("Rookie_Ranger");
    go->click();
    EXPECT_FALSE(go->isEnabled()) << "one comparison at a time";
    ASSERT_TRUE(WaitFor([&] { return list->topLevelItemCount() > 0; }));
    EXPECT_TRUE(go->isEnabled());
    EXPECT_EQ(status->text(), "");
    EXPECT_EQ(list->headerItem()->text(1), "Havoc_Ranger");
    EXPECT_EQ(list->headerItem()->text(2), "Rookie_Ranger");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Scores & Times");

    // Player A holds the higher rank: bold in the good colour, B plain.
    QTreeWidgetItem* rank = RowOf(list, "rank");
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->text(1), "Brigadier General");
    EXPECT_EQ(rank->text(3), "+18");
    EXPECT_TRUE(rank->font(1).bold());
    EXPECT_EQ(rank->foreground(1).color(), StatusTextColor(int(StatusColor::Lime)));
    EXPECT_FALSE(rank->font(2).bold());
    // Neutral rows mark nobody.
    QTreeWidgetItem* time = RowOf(list, "timeTotal");
    ASSERT_NE(time, nullptr);
    EXPECT_FALSE(time->font(1).bold() || time->font(2).bold());
    // The main window still shows its own player.
    EXPECT_EQ(main().session().state.CurrentNick, "Havoc_Ranger");

    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty())
        window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/compare.png"));

    // A failed comparison clears the table: nothing of the previous pair stays under the note
    // about the new one.
    auto* stored = window->findChild<QCheckBox*>("CB_comparestored");
    const struct {
        const char* b;
        bool stored;
        const char* status;
    } failures[] = {
        {"Nobody_Here", false, "Nobody_Here: answer rejected: "},
        {"GeneralHavoc", true, "GeneralHavoc: no stored lookups of GeneralHavoc"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.b);
        stored->setChecked(false);
        b->setText("Rookie_Ranger");
        go->click();
        ASSERT_TRUE(WaitFor([&] { return go->isEnabled(); }));
        ASSERT_GT(list->topLevelItemCount(), 0);
        ASSERT_EQ(list->headerItem()->text(2), "Rookie_Ranger");

        stored->setChecked(f.stored);
        b->setText(f.b);
        go->click();
        ASSERT_TRUE(WaitFor([&] { return go->isEnabled(); }));
        EXPECT_TRUE(status->text().startsWith(f.status)) << status->text().toStdString();
        EXPECT_EQ(list->topLevelItemCount(), 0);
        EXPECT_EQ(list->headerItem()->text(1), "Player A");
        EXPECT_EQ(list->headerItem()->text(2), "Player B");
    }
}

// Player A is the main window's player for as long as the user leaves the field alone: a
// lookup completed while the window is open or hidden reaches it, and so does opening the
// window again. Once the user typed a player there, that player stays.
TEST_F(CompareFromMainWindow, PlayerAFollowsTheMainWindowUntilTheUserTypesThere) {
    int completed = 0;
    QObject::connect(&main().session().lookup, &LookupController::finished, [&](const LookupResult& r) { completed += r.completed(); });
    auto lookUp = [&](const QString& nick) {
        const int before = completed;
        main().findChild<QComboBox*>("Ed_Username")->setEditText(nick);
        main().Ed_EingabeClick();
        return WaitFor([&] { return completed > before; }) && main().session().state.CurrentNick == nick;
    };

    ASSERT_TRUE(lookUp("Havoc_Ranger"));
    QWidget* window = openCompare();
    ASSERT_NE(window, nullptr);
    auto* a = window->findChild<QLineEdit*>("Ed_compareA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), "Havoc_Ranger");

    ASSERT_TRUE(lookUp("Rookie_Ranger"));
    EXPECT_EQ(a->text(), "Rookie_Ranger") << "a lookup while the window is open reaches it";

    window->close();
    ASSERT_TRUE(lookUp("GeneralHavoc"));
    ASSERT_EQ(openCompare(), window);
    EXPECT_EQ(a->text(), "GeneralHavoc");

    // The user types another player over the one filled in.
    a->setFocus();
    a->selectAll();
    for (QChar c : QStringLiteral("RangerDanger")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(a, &press);
    }
    ASSERT_EQ(a->text(), "RangerDanger");

    ASSERT_TRUE(lookUp("Havoc_Ranger"));
    EXPECT_EQ(a->text(), "RangerDanger") << "a lookup in the main window leaves what the user typed";
    ASSERT_EQ(openCompare(), window);
    EXPECT_EQ(a->text(), "RangerDanger") << "opening the window again leaves what the user typed";

    // The comparison is of the typed player.
    window->findChild<QLineEdit*>("Ed_compareB")->setText("Rookie_Ranger");
    auto* list = window->findChild<QTreeWidget*>("LV_compare");
    window->findChild<QPushButton*>("Bu_compare")->click();
    ASSERT_TRUE(WaitFor([&] { return list->topLevelItemCount() > 0; }));
    EXPECT_EQ(list->headerItem()->text(1), "RangerDanger");
}

// The window is made at first use, after the language was applied to the others: it takes
// the chosen language's texts when it is made.
TEST_F(CompareFromMainWindow, TheWindowSpeaksTheChosenLanguage) {
    program_.reset();
    ASSERT_NO_FATAL_FAILURE(useLanguage("deutsch.xml"));
    startProgram();
    main().FormActivate();
    EXPECT_EQ(main().findChild<QAction*>("MI_Compare")->text(), "Spieler vergleichen\u2026");
    QWidget* window = openCompare();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Spieler vergleichen");
    EXPECT_EQ(window->findChild<QPushButton*>("Bu_compare")->text(), "&Vergleichen");
    EXPECT_EQ(window->findChild<QTreeWidget*>("LV_compare")->headerItem()->text(3), "Differenz");

    // What a comparison builds speaks it too: the status line, the rank row, and the captions
    // the main window shows for the figures, the groups and the list columns.
    auto* list = window->findChild<QTreeWidget*>("LV_compare");
    auto* status = window->findChild<QLabel*>("La_comparestatus");
    auto* go = window->findChild<QPushButton*>("Bu_compare");
    window->findChild<QLineEdit*>("Ed_compareA")->setText("Havoc_Ranger");
    window->findChild<QLineEdit*>("Ed_compareB")->setText("Rookie_Ranger");
    go->click();
    EXPECT_EQ(status->text(), "Vergleiche Havoc_Ranger und Rookie_Ranger ...");
    ASSERT_TRUE(WaitFor([&] { return list->topLevelItemCount() > 0; }));
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Punkte & Zeiten");
    const struct {
        const char* key;
        const char* caption;
    } rows[] = {
        {"rank", "Rang"},
        {"killDeathRatio", "K/D-Verh\u00e4ltnis"},
        {"deathsWorstStreak", "Tode / Serie"},
        {"kits.0.death", ": Tode"},
    };
    for (const auto& r : rows) {
        QTreeWidgetItem* row = RowOf(list, r.key);
        ASSERT_NE(row, nullptr) << r.key;
        EXPECT_TRUE(row->text(0).endsWith(QString::fromUtf8(r.caption))) << r.key << ": " << row->text(0).toStdString();
    }
    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty())
        window->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/compare_german.png"));

    window->findChild<QLineEdit*>("Ed_compareB")->setText("Nobody_Here");
    go->click();
    ASSERT_TRUE(WaitFor([&] { return go->isEnabled(); }));
    EXPECT_TRUE(status->text().startsWith("Nobody_Here: Antwort abgelehnt: ")) << status->text().toStdString();
}

}  // namespace
}  // namespace kelmora
