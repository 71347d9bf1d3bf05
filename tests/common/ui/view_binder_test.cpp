// The view binder: every kind of view model entry reaches the widget of that name.
#include "common/ui/view_binder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "art/pictures.h"
#include "common/ui/report_list.h"
#include "common/ui/status_panel.h"
#include "stats/table_layout.h"

namespace kelmora {
namespace {

// A main window and a second window "Other" with one control of every kind the binder
// writes to.
class ViewBinderTest : public ::testing::Test {
protected:
    // Writes entries into a view model and looks at real widgets to see what the binder made of
    // them. The fixture builds the controls first and then a binder over both windows, so in most
    // tests a write to the model shows in the widget at once. Names choose the target: a bare name
    // means the main window, a name with a slash starts with its window. The later tests leave
    // this path: unknown names, a window the binder must not write to, a binder started after the
    // writes, and a window made only when it is shown.
    ViewBinderTest() {
        main.setObjectName("MainForm");
        auto* layout = new QVBoxLayout(&main);
        // The layout hands each control to the main window as its parent, which deletes it later.
        // The result is a plain QWidget pointer, hence the casts back to the type just created.
        auto add = [&](QWidget* w, const char* name) {
            w->setObjectName(name);
            layout->addWidget(w);
            return w;
        };
        label = static_cast<QLabel*>(add(new QLabel("0"), "La_Globalpoints"));
        button = static_cast<QPushButton*>(add(new QPushButton("Go"), "Ed_Eingabe"));
        group = static_cast<QGroupBox*>(add(new QGroupBox("Combat"), "GB_Combat"));
        memo = static_cast<QPlainTextEdit*>(add(new QPlainTextEdit(), "Memo1"));
        combo = static_cast<QComboBox*>(add(new QComboBox(), "Ed_Username"));
        combo->setEditable(true);
        gauge = static_cast<QProgressBar*>(add(new QProgressBar(), "PB_rank"));
        gauge->setRange(0, 100);
        picture = static_cast<QLabel*>(add(new QLabel(), "Im_rank"));
        // An entry carries only a picture's index; this property tells which list the index counts
        // in.
        picture->setProperty(ViewBinder::kPictureListProperty, "IL_Ranksimagessmall");
        picture->setToolTip("built-in hint");
        // No object name is set here for the list or the status panel, though the tests reach them
        // as LV_Army and SB_Status.
        list = MakeReportList(*FindListLayout("LV_Army"), &main);
        layout->addWidget(list);
        status = new StatusPanel(&main);
        status->setText("Kelmora");
        layout->addWidget(status);
        tabs = new QTabWidget(&main);
        page = new QWidget();
        page->setObjectName("TabData");
        // This page comes first so that TabData sits at index 1, which the tab checks use.
        tabs->addTab(new QWidget(), "Overview");
        tabs->addTab(page, "Data");
        layout->addWidget(tabs);
        menu = new QMenu("E&xport", &main);
        menu->setObjectName("MI_Export");
        action = menu->addAction("&HTML Export");
        action->setObjectName("MI_HTMLExport");

        other.setObjectName("Other");
        otherLabel = new QLabel("Status", &other);
        otherLabel->setObjectName("La_status");
        // The same name as a label of the main window, to show that an unqualified write does not
        // reach this one.
        sameName = new QLabel("other window's", &other);
        sameName->setObjectName("La_Globalpoints");

        binder = std::make_unique<ViewBinder>(view, main);
        binder->setPictureSource(&PictureFromList);
        binder->addWindow(&other);
        binder->checkNames();
    }

    // Members are destroyed in reverse order: the binder goes first, then the windows with their
    // child controls, and the model last, so the binder never outlives what it refers to.
    ViewModel view;
    QWidget main;
    QWidget other;
    QLabel* label;
    QPushButton* button;
    QGroupBox* group;
    QPlainTextEdit* memo;
    QComboBox* combo;
    QProgressBar* gauge;
    QLabel* picture;
    QTreeWidget* list;
    StatusPanel* status;
    QTabWidget* tabs;
    QWidget* page;
    QMenu* menu;
    QAction* action;
    QLabel* otherLabel;
    QLabel* sameName;
    std::unique_ptr<ViewBinder> binder;
};

TEST_F(ViewBinderTest, TextGoesToTheTextOfEachKindOfControl) {
    view.setText("La_Globalpoints", "48211");
    view.setText("Ed_Eingabe", "Los");
    view.setText("GB_Combat", "Scores & Times");
    view.setText("Memo1", "line 1\nline 2");
    view.setText("Ed_Username", "Soldier");
    view.setText("SB_Status", "Exported");
    view.setText("TabData", "Daten");
    view.setText("MI_HTMLExport", "&HTML");
    view.setText("MI_Export", "&Ausfuhr");
    view.setText("Other", "Other window");
    view.setText("Other/La_status", "Loading");

    EXPECT_EQ(label->text(), "48211");
    EXPECT_EQ(button->text(), "Los");
    // A group box title takes a single & as a shortcut mark, so it has to be doubled to be drawn.
    // Action and menu texts keep theirs single, as the shortcut is wanted there.
    EXPECT_EQ(group->title(), "Scores && Times") << "group captions show & as it is";
    EXPECT_EQ(memo->toPlainText(), "line 1\nline 2");
    EXPECT_EQ(combo->currentText(), "Soldier");
    EXPECT_EQ(status->text(), "Exported");
    EXPECT_EQ(tabs->tabText(1), "Daten");
    EXPECT_EQ(action->text(), "&HTML");
    EXPECT_EQ(menu->title(), "&Ausfuhr");
    // A window's own name without a slash addresses the window itself, whose text is its title.
    EXPECT_EQ(other.windowTitle(), "Other window");
    EXPECT_EQ(otherLabel->text(), "Loading");
    EXPECT_EQ(sameName->text(), "other window's") << "an unqualified name is the main window's control";
}

TEST_F(ViewBinderTest, HintVisibleAndEnabledReachWidgetsActionsMenusAndPages) {
    view.setHint("La_Globalpoints", "Global score");
    view.setHint("MI_HTMLExport", "Write the page");
    EXPECT_EQ(label->toolTip(), "Global score");
    EXPECT_EQ(action->toolTip(), "Write the page");

    // (Qt disables hidden actions, so enabling is checked first.)
    view.setEnabled("Ed_Eingabe", false);
    EXPECT_FALSE(button->isEnabled());
    view.setEnabled("MI_HTMLExport", false);
    EXPECT_FALSE(action->isEnabled());
    view.setEnabled("MI_HTMLExport", true);
    EXPECT_TRUE(action->isEnabled());

    view.setVisible("Memo1", true);
    // The main window is not shown in this test, so isVisible() would be false either way;
    // isHidden() tells whether the control itself was hidden.
    EXPECT_FALSE(memo->isHidden());
    view.setVisible("Memo1", false);
    EXPECT_TRUE(memo->isHidden());
    view.setVisible("MI_HTMLExport", false);
    EXPECT_FALSE(action->isVisible());
    view.setVisible("MI_Export", false);
    // A menu's entry in its parent menu or menu bar is its menuAction(), so that is what gets
    // hidden, not the popup.
    EXPECT_FALSE(menu->menuAction()->isVisible());
    view.setVisible("TabData", false);
    // The page stays in the tab widget and keeps its index; only its tab disappears.
    EXPECT_FALSE(tabs->isTabVisible(1));
}

TEST_F(ViewBinderTest, GaugesTakeValueAndMaximum) {
    view.setValue("PB_rank", 60);
    EXPECT_EQ(gauge->value(), 60);
    view.setValue("PB_rank", 250);
    EXPECT_EQ(gauge->value(), 100) << "clamped to the maximum";
    view.setMaximum("PB_rank", 400);
    // The value is written again after the maximum: 250 was cut to 100 under the old range and
    // fits once the range ends at 400.
    view.setValue("PB_rank", 250);
    EXPECT_EQ(gauge->maximum(), 400);
    EXPECT_EQ(gauge->value(), 250);
}

TEST_F(ViewBinderTest, PicturesComeFromTheLabelsPictureList) {
    view.setPicture("Im_rank", 7);
    ASSERT_FALSE(picture->pixmap().isNull());
    // Compared as images, because QPixmap offers no comparison of its pixels.
    EXPECT_EQ(picture->pixmap().toImage(), PictureFromList("IL_Ranksimagessmall", 7).toImage());
    EXPECT_EQ(picture->property(ViewBinder::kPictureIndexProperty).toInt(), 7);
    // A negative index clears the picture, and the property records -1 rather than keeping the old
    // 7.
    view.setPicture("Im_rank", -1);
    EXPECT_TRUE(picture->pixmap().isNull());
    EXPECT_EQ(picture->property(ViewBinder::kPictureIndexProperty).toInt(), -1);
}

TEST_F(ViewBinderTest, StatusColoursAreDistinct) {
    // The comma expression sets the colour first and then reads the palette, so the value belongs
    // to this write.
    const QColor black = (view.setColor("Other/La_status", StatusColor::Black),
                          otherLabel->palette().color(QPalette::WindowText));
    view.setColor("Other/La_status", StatusColor::Lime);
    const QColor lime = otherLabel->palette().color(QPalette::WindowText);
    view.setColor("Other/La_status", StatusColor::Red);
    const QColor red = otherLabel->palette().color(QPalette::WindowText);
    EXPECT_EQ(black, QColor(Qt::black));
    // Lime and red are checked by range, so their exact shades may change as long as green or red
    // clearly dominates.
    EXPECT_GT(lime.green(), 150);
    EXPECT_LT(lime.red(), 100);
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 100);
}

TEST_F(ViewBinderTest, RowsAndCellsFillTheList) {
    view.setRows("LV_Army", 3, 3);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    view.setCell("LV_Army", 1, 0, "MEC");
    view.setCell("LV_Army", 1, 2, "17");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "MEC");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "17");
    EXPECT_EQ(list->topLevelItem(1)->textAlignment(2), int(Qt::AlignRight | Qt::AlignVCenter))
        << "figures align like their header";

    view.setCell("LV_Army", 4, 1, "01:00:00");  // grows the list
    // Row 4 was written while the list had rows 0 to 2, so rows 3 and 4 were both added.
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(4)->text(1), "01:00:00");

    // A sort replaces the rows in their new order; fewer rows remove the rest.
    view.replaceRows("LV_Army", {{"USMC", "1", "2"}, {"MEC", "", "17"}});
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "USMC");
    EXPECT_EQ(list->topLevelItem(1)->text(1), "");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "17");
}

TEST_F(ViewBinderTest, UnknownNamesChangeNothingAndAreReported) {
#ifndef NDEBUG
    // A debug build also warns, once per name.
    static QStringList warnings;
    // The list is static because a message handler is a plain function pointer and its lambda can
    // capture nothing; a static also keeps its content when the test is repeated in one process,
    // so it is emptied first.
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) warnings << text;
        });
#endif
    view.setText("La_nothing", "x");
    view.setText("Nowhere/La_status", "x");
    view.setText("Other/La_nothing", "x");
    view.setVisible("La_nothing", false);
    // The name is known but belongs to a label, so the cell is dropped without the name being
    // reported.
    view.setCell("La_Globalpoints", 0, 0, "not a list");
    view.setText("La_Globalpoints", "12");
    view.setText("LV_Army.column1", "drawn by the list");  // a part of a known control
    view.setText("LV_Nothing.column1", "x");
    EXPECT_EQ(label->text(), "12");
    EXPECT_EQ(otherLabel->text(), "Status");
    // Names stand in the order of their first use, each once: La_nothing was written twice, as
    // text and as visibility. A dotted name counts as known when the control before the dot is, so
    // LV_Army.column1 is absent and LV_Nothing.column1 is listed.
    EXPECT_EQ(binder->unknownNames(), QStringList({"La_nothing", "Nowhere/La_status", "Other/La_nothing", "LV_Nothing.column1"}));
#ifndef NDEBUG
    // The handler is global to the process and is restored before the assertion below, which
    // leaves the test when it fails.
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), 4);
    EXPECT_TRUE(warnings[1].contains("Nowhere/La_status")) << warnings[1].toStdString();
#endif
}

TEST_F(ViewBinderTest, ASelfDrawnWindowIsFoundButNotWrittenTo) {
    QWidget load;
    load.setObjectName("Load");
    auto* loadLabel = new QLabel("Loading", &load);
    loadLabel->setObjectName("La_status");
    binder->addSelfDrawnWindow(&load);
    // Shown directly, not through the model, so that the hiding entry below would have a visible
    // effect if it were applied.
    load.show();
    view.setText("Load/La_status", "written");
    view.setVisible("Load", false);
    EXPECT_EQ(loadLabel->text(), "Loading");
    EXPECT_TRUE(load.isVisible());
    // The lookup still resolves the name, which is why the ignored writes do not count as unknown.
    EXPECT_EQ(binder->find("Load/La_status"), loadLabel);
    EXPECT_TRUE(binder->unknownNames().isEmpty());
}

TEST_F(ViewBinderTest, ApplyAllWritesTheStateAlreadyHeld) {
    // Without a binder the writes below stay in the model only, and the widgets keep the state
    // they were built with.
    binder.reset();
    view.setText("La_Globalpoints", "48211");
    view.setVisible("Memo1", true);
    view.setEnabled("MI_HTMLExport", false);
    view.setValue("PB_rank", 30);
    view.setPicture("Im_rank", 22);
    view.setRows("LV_Army", 2, 3);
    view.setCell("LV_Army", 0, 0, "USMC");
    view.setText("Other/La_status", "Ready");
    view.setEnabled("Im_rank", true);  // an entry without a hint keeps the built-in hint

    ViewBinder late(view, main);
    late.setPictureSource(&PictureFromList);
    late.addWindow(&other);
    // Windows and the picture source are registered before this call, since it writes what the
    // model holds to what the binder knows by then.
    late.applyAll();
    EXPECT_EQ(label->text(), "48211");
    EXPECT_FALSE(memo->isHidden());
    EXPECT_FALSE(action->isEnabled());
    EXPECT_EQ(gauge->value(), 30);
    EXPECT_EQ(picture->property(ViewBinder::kPictureIndexProperty).toInt(), 22);
    EXPECT_EQ(picture->toolTip(), "built-in hint");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "USMC");
    EXPECT_EQ(otherLabel->text(), "Ready");
    EXPECT_FALSE(button->isHidden()) << "controls the model never touched keep their state";
}

// A window made at its first use: what is written for it waits in the view model, showing it
// makes it with all of that, later entries reach it at once, and its names are never reported
// as unknown while it is not made.
TEST_F(ViewBinderTest, ALateWindowIsMadeWhenShownWithWhatWaitedForIt) {
    std::unique_ptr<QWidget> search;
    QLabel* caption = nullptr;
    QTreeWidget* matches = nullptr;
    int made = 0;
    // The test owns the window and the binder gets a bare pointer. Each call replaces the previous
    // window and points caption and matches at the new one's controls.
    const auto make = [&]() -> QWidget* {
        ++made;
        search = std::make_unique<QWidget>();
        search->setObjectName("Playersearch");
        caption = new QLabel("none", search.get());
        caption->setObjectName("La_caption");
        matches = MakeReportList(*FindListLayout("Playersearch/LV_Players"), search.get());
        return search.get();
    };
    binder->addLateWindow("Playersearch", make);

    view.setText("Playersearch/La_caption", "3 players");
    view.setRows("Playersearch/LV_Players", 2, 4);
    view.setCell("Playersearch/LV_Players", 1, 1, "Havoc_Ranger");
    view.setVisible("Playersearch", false);
    // Neither content nor a hiding entry is a reason to make the window; only showing it is.
    EXPECT_EQ(made, 0) << "written to, hidden: not made";
    EXPECT_TRUE(binder->unknownNames().isEmpty()) << binder->unknownNames().join(", ").toStdString();

    view.setVisible("Playersearch", true);
    ASSERT_EQ(made, 1);
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(caption->text(), "3 players");
    // Both the row count and the cell written before the window existed have arrived, so the
    // waiting entries were applied in full.
    ASSERT_EQ(matches->topLevelItemCount(), 2);
    EXPECT_EQ(matches->topLevelItem(1)->text(1), "Havoc_Ranger");
    EXPECT_EQ(binder->find("Playersearch/La_caption"), caption);

    view.setText("Playersearch/La_caption", "1 player");
    view.setVisible("Playersearch", false);
    view.setVisible("Playersearch", true);
    EXPECT_EQ(caption->text(), "1 player");
    // Hiding keeps the window, so showing it again reuses it instead of calling the maker.
    EXPECT_EQ(made, 1) << "made once";

    // A binder started after the window was wanted visible makes it at once.
    search.reset();
    ViewBinder late(view, main);
    int madeLate = 0;
    // A counter of its own separates this binder's calls from those counted in made, which goes on
    // from 1.
    late.addLateWindow("Playersearch", [&]() -> QWidget* {
        ++madeLate;
        return make();
    });
    late.applyAll();
    EXPECT_EQ(madeLate, 1);
    // The model still holds the last text and the wish to be visible, so the new window starts
    // with "1 player" and not with the "none" it was built with.
    EXPECT_EQ(caption->text(), "1 player");
    EXPECT_TRUE(search->isVisible());
}

}  // namespace
}  // namespace kelmora
