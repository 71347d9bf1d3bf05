// The state dump: what each kind of control reports and how names are keyed.
#include "app/state_dump.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "common/ui/captions.h"
#include "common/ui/password_field.h"
#include "common/ui/report_list.h"
#include "common/ui/view_binder.h"
#include "stats/table_layout.h"

namespace kelmora {
namespace {

// Each argument is one cell in column order. Rows are compared whole, so a cell that was never
// filled must be written out as an empty string, as in Row({"Country", ""}).
QJsonArray Row(std::initializer_list<const char*> cells) {
    QJsonArray out;
    for (const char* c : cells) out.append(QString::fromUtf8(c));
    return out;
}

// None of the windows is ever shown, yet the tests expect "visible" to be true for every control
// that was not hidden by hand. The reported state therefore has to come from a control's own
// hide() and not from whether it is on screen.
class StateDumpTest : public ::testing::Test {
protected:
    StateDumpTest() {
        main.setObjectName("MainForm");
        main.setWindowTitle("Kelmora 0.96");
        second.setObjectName("Load");
        second.setWindowTitle("Receiving Data");

        // Two labels in different windows share one object name on purpose. This is the clash that
        // makes the dump prefix both keys with the window's name.
        auto* shared = new QLabel("12", &main);
        shared->setObjectName("La_status");
        auto* other = new QLabel("Loading", &second);
        other->setObjectName("La_status");

        auto* hidden = new QLabel("debug", &main);
        hidden->setObjectName("Memo1");
        hidden->hide();

        auto* gauge = new QProgressBar(&main);
        gauge->setObjectName("PB_rank");
        gauge->setRange(0, 100);
        gauge->setValue(60);
        gauge->setToolTip("Sergeant");

        // The leading space and the shortcut mark are part of the test: the dump must report the
        // raw text, not the caption as it appears on screen.
        auto* box = new QCheckBox(" &Don't show", &main);
        box->setObjectName("RB_windowsshow");
        box->setChecked(true);

        // A combo box filled from empty selects entry 0 by itself, so choosing 1 shows that the
        // real selection is reported and not the default.
        auto* combo = new QComboBox(&main);
        combo->setObjectName("CB_Topten");
        combo->addItems({"Overall", "Commander"});
        combo->setCurrentIndex(1);

        // Unlike the combo box, a list widget has no current row (-1) until one is set, hence the
        // explicit setCurrentRow(0).
        auto* listBox = new QListWidget(&main);
        listBox->setObjectName("LB_files");
        listBox->addItems({"english.xml", "deutsch.xml"});
        listBox->setCurrentRow(0);

        // No object name is set here, although the tests look the list up as "LV_misc", so
        // MakeReportList has to name it after its layout. The layout is dereferenced unchecked and
        // must exist.
        QTreeWidget* list = MakeReportList(*FindListLayout("LV_misc"), &main);
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{"PID", "43891204"}));
        // This row gets one cell for two columns. The dump must pad it, giving "Country" and "" so
        // that all rows have the width of the header.
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{"Country"}));
        list->sortItems(0, Qt::AscendingOrder);  // display order: Country, PID

        // Qt reads a single ampersand in a group box title as a shortcut mark, so the caption goes
        // through GroupTitleFromCaption first. The dump must give the caption back with its one
        // plain ampersand.
        auto* group = new QGroupBox(GroupTitleFromCaption("Scores & Times"), &main);
        group->setObjectName("GB_Scores");

        // The label holds no pixmap. Its picture is known only through these two dynamic
        // properties, which the dump reports as "pictureList" and "picture".
        auto* picture = new QLabel(&main);
        picture->setObjectName("Im_rank");
        picture->setProperty(ViewBinder::kPictureListProperty, "IL_Ranksimagessmall");
        picture->setProperty(ViewBinder::kPictureIndexProperty, 22);

        auto* menu = new QMenu("E&xport", &main);
        menu->setObjectName("MI_Export");
        // The action belongs to the menu and not directly to the window, so it is dumped only if
        // the search goes below the window's direct children and covers actions as well as
        // widgets.
        QAction* item = menu->addAction("&HTML Export");
        item->setObjectName("MI_HTMLExport");
        item->setEnabled(false);

        // Qt's own named children stay out of the dump.
        auto* internal = new QWidget(&main);
        // Qt gives its inner widgets names with this prefix, for example the
        // qt_scrollarea_viewport inside the list and the tree above.
        internal->setObjectName("qt_internal_thing");
    }

    // Every call reads the widgets afresh, so a control that a test adds after construction is
    // included. The two messages are fixed.
    QJsonObject Dump() {
        return DumpState({&main, &second}, {{MessageType::Information, "No language directory found."},
                                            {MessageType::Error, "'abc' is not a valid integer value"}});
    }

    // The windows own everything created with them as parent, which is why the raw pointers in the
    // constructor and the tests need no delete.
    QWidget main;
    QWidget second;
};

TEST_F(StateDumpTest, WindowsAndMessagesInOrder) {
    const QJsonObject dump = Dump();
    EXPECT_EQ(dump["windows"].toArray(), QJsonArray({"QWidget", "QWidget"}));
    const QJsonArray messages = dump["messages"].toArray();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].toObject(),
              QJsonObject({{"type", "information"}, {"text", "No language directory found."}}));
    EXPECT_EQ(messages[1].toObject(),
              QJsonObject({{"type", "error"}, {"text", "'abc' is not a valid integer value"}}));
}

TEST_F(StateDumpTest, NamesInSeveralWindowsArePrefixedWithTheirWindow) {
    const QJsonObject widgets = Dump()["widgets"].toObject();
    // Once a name occurs in two windows, neither label keeps the plain key; otherwise one would
    // silently overwrite the other in the JSON object.
    EXPECT_FALSE(widgets.contains("La_status"));
    EXPECT_EQ(widgets["MainForm/La_status"].toObject()["text"], "12");
    EXPECT_EQ(widgets["Load/La_status"].toObject()["text"], "Loading");
    EXPECT_EQ(widgets["MainForm"].toObject()["caption"], "Kelmora 0.96");
    EXPECT_EQ(widgets["Load"].toObject()["caption"], "Receiving Data");
    EXPECT_TRUE(widgets.contains("PB_rank")) << "a name of one window alone stays plain";
    EXPECT_FALSE(widgets.contains("qt_internal_thing"));
}

TEST_F(StateDumpTest, EachKindOfControlReportsItsState) {
    const QJsonObject w = Dump()["widgets"].toObject();
    EXPECT_EQ(w["Memo1"].toObject()["visible"], false);
    // Comparing the whole object also fails on extra fields, so a new field in the dump of a
    // progress bar has to be added here.
    EXPECT_EQ(w["PB_rank"].toObject(), QJsonObject({{"class", "QProgressBar"},
                                                    {"visible", true},
                                                    {"enabled", true},
                                                    {"toolTip", "Sergeant"},
                                                    {"value", 60},
                                                    {"maximum", 100}}));
    EXPECT_EQ(w["RB_windowsshow"].toObject()["checked"], true);
    EXPECT_EQ(w["RB_windowsshow"].toObject()["text"], " &Don't show");
    EXPECT_EQ(w["CB_Topten"].toObject()["items"].toArray(), QJsonArray({"Overall", "Commander"}));
    EXPECT_EQ(w["CB_Topten"].toObject()["currentIndex"], 1);
    EXPECT_EQ(w["LB_files"].toObject()["items"].toArray(), QJsonArray({"english.xml", "deutsch.xml"}));
    EXPECT_EQ(w["LB_files"].toObject()["currentIndex"], 0);
    const QJsonObject misc = w["LV_misc"].toObject();
    EXPECT_EQ(misc["headers"].toArray(), QJsonArray({"Type", "Para"}));
    EXPECT_EQ(misc["headerVisible"], false);
    // The rows are expected in display order after sorting, the reverse of the order in which they
    // were inserted.
    EXPECT_EQ(misc["rows"].toArray(), QJsonArray({Row({"Country", ""}), Row({"PID", "43891204"})}));
    EXPECT_EQ(w["GB_Scores"].toObject()["text"], "Scores & Times");
    EXPECT_EQ(w["Im_rank"].toObject()["pictureList"], "IL_Ranksimagessmall");
    EXPECT_EQ(w["Im_rank"].toObject()["picture"], 22);
    EXPECT_EQ(w["MI_Export"].toObject()["text"], "E&xport");
    // No "toolTip" is expected, although QAction::toolTip() falls back to the action's text when
    // none was set.
    EXPECT_EQ(
        w["MI_HTMLExport"].toObject(),
        QJsonObject({{"class", "QAction"}, {"visible", true}, {"enabled", false}, {"text", "&HTML Export"}}));
}

TEST_F(StateDumpTest, PasswordFieldsAreNotDumpedInTheClear) {
    auto* pass = new QLineEdit("s3cret", &main);
    pass->setObjectName("Ed_ProxyPass");
    MakePasswordField(*pass);
    const QJsonObject dump = Dump();
    EXPECT_EQ(dump["widgets"].toObject()["Ed_ProxyPass"].toObject()["password"], true);
    // The search runs over the complete JSON text, so the password is found under whatever key or
    // control it might turn up.
    EXPECT_FALSE(QJsonDocument(dump).toJson().contains("s3cret"));
}

TEST_F(StateDumpTest, WritesJsonAndReportsAFileThatCannotBeWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("state.json");
    QString error;
    ASSERT_TRUE(WriteStateDump(path, Dump(), &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Nothing changes the widgets between the two calls, so a second dump must equal the one read
    // back from the file.
    EXPECT_EQ(QJsonDocument::fromJson(f.readAll()).object(), Dump());

    // The folder "missing" does not exist in the temporary directory. The write has to fail and
    // explain itself in the error text instead of creating the folder.
    EXPECT_FALSE(WriteStateDump(dir.filePath("missing/state.json"), Dump(), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace kelmora
