// Language files on widgets: a small window of standard Qt widgets named like the program's
// controls receives language texts through the property mapping.
#include "common/ui/language_apply.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "common/ini_file.h"

namespace kelmora {
namespace {

// Sets the object name and hands back the same pointer with its own type, so a control can be
// created, named and stored in one expression. The XML elements in these tests find their controls
// by that name. Ownership stays as it was.
template <class T>
T* Named(T* object, const char* name) {
    object->setObjectName(QLatin1String(name));
    return object;
}

// A main window with one control of every kind the mapping handles.
struct TestWindow {
    // Builds the window without showing it. Widgets created without a parent get one when they are
    // added to a layout or as a tab, so in the end everything hangs below the window.
    TestWindow() {
        window = std::make_unique<QMainWindow>();
        window->setObjectName(QStringLiteral("MainForm"));
        window->setWindowTitle(QStringLiteral("Kelmora 0.96"));
        auto* menuBar = new QMenuBar(window.get());
        window->setMenuBar(menuBar);
        // The menu bar is given as parent because addMenu does not take ownership of a menu passed
        // to it. The exit action has the window as parent for the same reason.
        fileMenu = Named(new QMenu(QStringLiteral("&File"), menuBar), "MI_file");
        menuBar->addMenu(fileMenu);
        exitAction = Named(new QAction(QStringLiteral("&Exit"), window.get()), "Ende2");
        fileMenu->addAction(exitAction);
        optionsAction =
            Named(fileMenu->addAction(QStringLiteral("&Options")), "Einstellungen2");  // owned by the menu

        auto* central = new QWidget(window.get());
        window->setCentralWidget(central);
        auto* layout = new QVBoxLayout(central);
        tabs = Named(new QTabWidget(central), "Tabmain");
        layout->addWidget(tabs);
        // A tab page has no caption of its own: the text given to addTab belongs to the tab
        // widget, so a Caption for the page has to end up there.
        overview = Named(new QWidget, "TabOverview");
        tabs->addTab(overview, QStringLiteral("Overview"));
        tabs->addTab(Named(new QWidget, "TabData"), QStringLiteral("Data"));
        auto* pageLayout = new QVBoxLayout(overview);

        // The start text is the name without its first five characters, so "La_ovglobal" shows
        // "global". Tests rely on it to recognise a label that was not touched, and reach the
        // labels by position: 0 global, 1 commander, 2 team, 3 combat.
        for (const char* name : {"La_ovglobal", "La_ovcommander", "La_ovteam", "La_ovcombat"}) {
            QLabel* l = Named(new QLabel(QString::fromLatin1(name + 5)), name);
            pageLayout->addWidget(l);
            labels << l;
        }
        topTenBox = Named(new QGroupBox(QStringLiteral("Top Ten")), "GB_Topten");
        pageLayout->addWidget(topTenBox);
        auto* boxLayout = new QVBoxLayout(topTenBox);
        topTen = Named(new QComboBox, "CB_Topten");
        topTen->addItems({"Overall", "Commander", "Teamwork", "Combat"});
        boxLayout->addWidget(topTen);
        refresh = Named(new QPushButton(QStringLiteral(" &Refresh")), "Bu_RefreshTT");
        boxLayout->addWidget(refresh);
        list = Named(new QTreeWidget, "LV_Topten");
        list->setRootIsDecorated(false);
        list->setHeaderLabels({"#", "Nickname", "PID", "Score", "Time", "Country"});
        // Row n - 1 shows n in column 0 and "N/A" in column 1, so a cell written by mistake stands
        // out: row 4, for example, must still read "5".
        for (int n = 1; n <= 10; ++n)
            list->addTopLevelItem(
                new QTreeWidgetItem({QString::number(n), "N/A", "0", "0", "00:00:00", "N/A"}));
        boxLayout->addWidget(list);

        nick = Named(new QLineEdit, "Ed_Username");
        layout->addWidget(nick);
        check = Named(new QCheckBox(QStringLiteral("Check")), "CB_check");
        layout->addWidget(check);
        memo = Named(new QPlainTextEdit(QStringLiteral("one\ntwo\nthree")), "Memo1");
        layout->addWidget(memo);
        names = Named(new QListWidget, "LB_names");
        names->addItems({"a", "b"});
        layout->addWidget(names);
        radioGroup = Named(new QGroupBox(QStringLiteral("Source")), "RG_plossource");
        auto* radioLayout = new QVBoxLayout(radioGroup);
        // The buttons become children of the group box in this order, which is the order in which
        // findChildren returns them later.
        for (const char* text : {"Game-Monitor", "Bf2Monitor"})
            radioLayout->addWidget(new QRadioButton(text));
        layout->addWidget(radioGroup);
        // Three nodes on two levels. Counted depth first they are root 0, child 1 and second root
        // 2, which differs from counting the top level alone.
        tree = Named(new QTreeWidget, "TV_tree");
        auto* root = new QTreeWidgetItem(tree, {"root"});
        new QTreeWidgetItem(root, {"child"});
        new QTreeWidgetItem(tree, {"second root"});
        layout->addWidget(tree);
    }

    // The outermost element of the XML is applied straight to this window, so no window is looked
    // up by name here. A failed ASSERT leaves only this method; the calling test goes on with its
    // own checks.
    void apply(const char* xml) {
        const auto element = ParseLanguageText(QByteArray(xml));
        ASSERT_TRUE(element) << xml;
        ApplyLanguageToWindow(window.get(), *element);
    }

    QStringList items() const {
        QStringList l;
        for (int i = 0; i < topTen->count(); ++i) l << topTen->itemText(i);
        return l;
    }

    // The only owner: destroying it deletes every control, and the plain pointers below are valid
    // just as long as it lives.
    std::unique_ptr<QMainWindow> window;
    QMenu* fileMenu;
    QAction* exitAction;
    QAction* optionsAction;
    QTabWidget* tabs;
    QWidget* overview;
    QList<QLabel*> labels;
    QGroupBox* topTenBox;
    QComboBox* topTen;
    QPushButton* refresh;
    QTreeWidget* list;
    QLineEdit* nick;
    QCheckBox* check;
    QPlainTextEdit* memo;
    QListWidget* names;
    QGroupBox* radioGroup;
    QTreeWidget* tree;
};

// One element for each kind of control, with names in differing case, an element without a control
// and Name attributes that must not rename anything. All of it is applied in one pass, so a
// skipped part must not stop the others.
TEST(LanguageApply, CaptionsAndHintsReachEveryKindOfControl) {
    TestWindow w;
    w.apply(R"(<MainForm Caption="Kelmora Deutsch" Name="Renamed">
        <la_OVGLOBAL Caption="Gesamt" Hint="Punkte insgesamt"/>
        <GB_Topten Caption="Die besten Zehn"/>
        <Bu_RefreshTT Caption="&amp;Aktualisieren" Name="Other"/>
        <TabOverview Caption="&#220;bersicht"/>
        <MI_file Caption="&amp;Datei"/>
        <Ende2 Caption="&amp;Beenden" Hint="Programm beenden" ShortCut="Ctrl+Q"/>
        <CB_check Caption="Pr&#252;fen" Checked="True"/>
        <Ed_Username Text="Nick" placeholderText="Name oder PID"/>
        <NoSuchControl Caption="ignored"/>
    </MainForm>)");

    EXPECT_EQ(w.window->windowTitle(), "Kelmora Deutsch");
    // Name is refused: the object name is the key by which elements find their control, so a file
    // that changed it would cut the control off from the next language.
    EXPECT_EQ(w.window->objectName(), "MainForm");
    EXPECT_EQ(w.labels[0]->text(), "Gesamt");
    EXPECT_EQ(w.labels[0]->toolTip(), "Punkte insgesamt");
    // One Hint fills two properties, the tooltip and the status tip. The action further down gets
    // its status tip the same way.
    EXPECT_EQ(w.labels[0]->statusTip(), "Punkte insgesamt");
    EXPECT_EQ(w.topTenBox->title(), "Die besten Zehn");
    EXPECT_EQ(w.refresh->text(), "&Aktualisieren");
    EXPECT_EQ(w.refresh->objectName(), "Bu_RefreshTT");
    // The page's Caption arrives as the text of its tab, and the neighbouring tab, which has no
    // element, keeps its text.
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("\u00dcbersicht"));
    EXPECT_EQ(w.tabs->tabText(1), "Data");
    EXPECT_EQ(w.fileMenu->title(), "&Datei");
    EXPECT_EQ(w.fileMenu->menuAction()->text(), "&Datei");
    EXPECT_EQ(w.exitAction->text(), "&Beenden");
    EXPECT_EQ(w.exitAction->statusTip(), "Programm beenden");
    EXPECT_EQ(w.exitAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(w.check->text(), QStringLiteral("Pr\u00fcfen"));
    EXPECT_TRUE(w.check->isChecked());
    EXPECT_EQ(w.nick->text(), "Nick");
    EXPECT_EQ(w.nick->placeholderText(), "Name oder PID");
    // CaptionOf is the way back: for a page it gives the text of the tab, for a group box the
    // title.
    EXPECT_EQ(CaptionOf(w.overview), QStringLiteral("\u00dcbersicht"));
    EXPECT_EQ(CaptionOf(w.topTenBox), "Die besten Zehn");
}

// The XML parser turns &amp; into a plain ampersand first; the rule applies to what is left. A
// single ampersand before a blank or at the end is doubled so that Qt draws it, one before a
// letter stays an accelerator, and a pair is already escaped and must not grow to four.
TEST(LanguageApply, AmpersandBeforeABlankIsPlainTextNotAnAccelerator) {
    const struct {
        const char* caption;
        const char* title;  // what Qt is given
    } cases[] = {
        {"Scores &amp; Times", "Scores && Times"},
        {"&amp;Refresh", "&Refresh"},
        {"Fish &amp;&amp; Chips", "Fish && Chips"},
        {"Rock &amp;", "Rock &&"},
    };
    for (const auto& c : cases) {
        TestWindow w;
        // arg replaces both %1 marks, so a group box and a button are checked with the same
        // caption. The temporary byte array behind constData lives until apply has returned.
        w.apply(QStringLiteral("<MainForm><GB_Topten Caption=\"%1\"/><Bu_RefreshTT Caption=\"%1\"/></MainForm>")
                    .arg(QString::fromUtf8(c.caption))
                    .toUtf8()
                    .constData());
        EXPECT_EQ(w.topTenBox->title(), QString::fromUtf8(c.title)) << c.caption;
        EXPECT_EQ(w.refresh->text(), QString::fromUtf8(c.title)) << c.caption;
    }
}

// In a raw string the backslash and the n are two characters, just as in a language file. Captions
// and hints turn them into a line break; an entry of a combo box or a list view must keep them, as
// it stands for one line.
TEST(LanguageApply, BackslashNBreaksTextPropertiesButNotListEntries) {
    TestWindow w;
    QLabel oneLine(QStringLiteral("First"));
    w.apply(R"(<MainForm>
        <La_ovteam Caption="First\nSecond" Hint="a\nb"/>
        <CB_Topten><Items><I Index="0" Value="x\ny"/></Items></CB_Topten>
        <LV_Topten><Items><I Index="0" Column="1" Value="p\nq"/></Items></LV_Topten>
    </MainForm>)");
    QLabel* label = w.labels[2];
    EXPECT_EQ(label->text(), "First\nSecond");
    EXPECT_EQ(label->toolTip(), "a\nb");
    // Checks that the label really lays out two lines. With a text height of 16 and a one-line
    // hint of 16 the border is 24: a single line stays below it, two lines reach 32.
    EXPECT_GT(label->sizeHint().height(), oneLine.sizeHint().height() + label->fontMetrics().height() / 2);
    EXPECT_EQ(w.topTen->itemText(0), "x\\ny");
    EXPECT_EQ(w.list->topLevelItem(0)->text(1), "p\\nq");
}

// Good and bad values are mixed within the same element, so the test shows that each attribute is
// judged alone: a refused one keeps the old state and those after it still apply.
TEST(LanguageApply, ValueThatDoesNotFitIsSkippedAndTheRestApplies) {
    TestWindow w;
    // A known size and alignment to start from: the refused Width must leave 100 while Height goes
    // from 20 to 40.
    w.labels[1]->resize(100, 20);
    w.labels[1]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    w.apply(R"(<MainForm>
        <La_ovcommander Width="abc" Height="40" Alignment="taNowhere" Enabled="maybe" Tag="7" Caption="Kommandant"/>
        <Bu_RefreshTT ShortCut="Ctrl+Nonsense" Left="12.5" Visible="0" Caption="Neu"/>
        <Ende2 ShortCut="Ctrl+S" Checked="yes" Enabled="False"/>
    </MainForm>)");
    QLabel* label = w.labels[1];
    EXPECT_EQ(label->width(), 100);
    EXPECT_EQ(label->height(), 40);
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignBottom);
    EXPECT_TRUE(label->isEnabled());
    // QLabel has no property called Tag, so the value can only be read back as a dynamic property.
    EXPECT_EQ(label->property("Tag").toInt(), 7);
    EXPECT_EQ(label->text(), "Kommandant");
    EXPECT_TRUE(w.refresh->shortcut().isEmpty());
    // Visible="0" counts as false. isHidden is asked and not isVisible, because the window is
    // never shown and isVisible would be false in either case.
    EXPECT_TRUE(w.refresh->isHidden());
    EXPECT_EQ(w.refresh->text(), "Neu");
    EXPECT_EQ(w.exitAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_FALSE(w.exitAction->isChecked());
    EXPECT_FALSE(w.exitAction->isEnabled());
}

// Enumeration numbers count the names from 0, so 1 means taRightJustify, and 3 lies past the last
// one and changes nothing. A classic shortcut number is a key code plus modifier bits: 8308 is
// 0x2074, that is 0x2000 for Shift and 0x74 for F5.
TEST(LanguageApply, EnumerationsByNameOrNumberAndClassicShortCuts) {
    const struct {
        const char* attribute;
        Qt::Alignment alignment;  // of the label; 0: see shortcut
        QKeySequence shortcut;    // of the action
    } cases[] = {
        {R"(Alignment="taCenter")", Qt::AlignHCenter | Qt::AlignBottom, {}},
        {R"(Alignment="TARIGHTJUSTIFY")", Qt::AlignRight | Qt::AlignBottom, {}},
        {R"(Alignment="1")", Qt::AlignRight | Qt::AlignBottom, {}},
        {R"(Alignment="3")", Qt::AlignLeft | Qt::AlignBottom, {}},
        {R"(Layout="tlCenter")", Qt::AlignLeft | Qt::AlignVCenter, {}},
        {R"(ShortCut="16467")", {}, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {R"(ShortCut="Shift+Ctrl+Del")", {}, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Delete)},
        {R"(ShortCut="8308")", {}, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
        {R"(ShortCut="Alt+BkSp")", {}, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {R"(ShortCut="")", {}, QKeySequence()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        TestWindow w;
        // Both start values differ from what most rows expect, so a change can be seen. The bottom
        // alignment shows that a horizontal value leaves the vertical half alone, and F1 shows
        // that an empty ShortCut clears the key.
        w.labels[0]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        w.exitAction->setShortcut(QKeySequence(Qt::Key_F1));
        // The same attribute goes to the label and to the action, although each row fits only one
        // of them; the other control has to ignore it.
        const QByteArray xml =
            QByteArray("<MainForm><La_ovglobal ") + c.attribute + "/><Ende2 " + c.attribute + "/></MainForm>";
        w.apply(xml.constData());
        // A non-zero alignment marks a row about the label, and there the action must still have
        // F1. In the other rows only the shortcut is compared.
        if (c.alignment) {
            EXPECT_EQ(w.labels[0]->alignment(), c.alignment);
            EXPECT_EQ(w.exitAction->shortcut(), QKeySequence(Qt::Key_F1));
        } else {
            EXPECT_EQ(w.exitAction->shortcut(), c.shortcut);
        }
    }
}

// Child elements with an Index replace single entries, while plain text inside Items replaces the
// whole list. An index that is negative, past the end, missing or not a number drops just that
// entry.
TEST(LanguageApply, TextListsTakeEntriesByIndexOrAsAWhole) {
    TestWindow w;
    // A selection other than the first, to show below that replacing entry texts does not move it.
    w.topTen->setCurrentIndex(2);
    w.apply(R"(<MainForm>
        <CB_Topten><Items>
            <Item Index="1" Value="Kommandant"/>
            <Item Index="3" Value="Kampf"/>
            <Item Index="4" Value="past the end"/>
            <Item Index="-1" Value="negative"/>
            <Item Index="x" Value="not a number"/>
            <Item Value="no index"/>
        </Items></CB_Topten>
        <Memo1><Lines><L Index="1" Value="zwei"/></Lines></Memo1>
        <LB_names><Items>erste&#13;&#10;zweite&#13;&#10;dritte&#13;&#10;</Items></LB_names>
        <RG_plossource><Items><I Index="1" Value="BF2 Monitor"/></Items></RG_plossource>
    </MainForm>)");
    EXPECT_EQ(w.items(), (QStringList{"Overall", "Kommandant", "Teamwork", "Kampf"}));
    EXPECT_EQ(w.topTen->currentIndex(), 2);
    EXPECT_EQ(w.memo->toPlainText(), "one\nzwei\nthree");
    // The breaks are written as &#13;&#10; because an XML parser turns a literal carriage return
    // and line feed into one line feed, but keeps character references. The break after "dritte"
    // ends that entry and must not add a fourth.
    ASSERT_EQ(w.names->count(), 3);
    EXPECT_EQ(w.names->item(2)->text(), "dritte");
    const auto radios = w.radioGroup->findChildren<QRadioButton*>();
    EXPECT_EQ(radios[0]->text(), "Game-Monitor");
    EXPECT_EQ(radios[1]->text(), "BF2 Monitor");

    // Here the break inside the element is a real one. The four entries are replaced by two, so a
    // whole list may also become shorter.
    w.apply(R"(<MainForm><CB_Topten><Items>A
B</Items></CB_Topten></MainForm>)");
    EXPECT_EQ(w.items(), (QStringList{"A", "B"}));
}

// The list has rows 0 to 9 and columns 0 to 5. Index 9 and column 5 are the last that fit, 10 and
// 6 the first that must be dropped.
TEST(LanguageApply, ListViewRowsColumnsAndTreeNodes) {
    TestWindow w;
    w.apply(R"(<MainForm>
        <LV_Topten>
            <Items>
                <Item Index="0" Column="0" Value="Platz 1"/>
                <Item Index="2" Column="5" Value="DE"/>
                <Item Index="9" Column="1" Value="last row"/>
                <Item Index="10" Column="1" Value="past the rows"/>
                <Item Index="3" Column="6" Value="past the columns"/>
                <Item Index="4" Value="no column"/>
                <Item Column="1" Value="no index"/>
            </Items>
            <Columns>
                <Column Index="1" Caption="Spieler" Width="140"/>
                <Column Index="5" Caption="Land" Width="abc" Alignment="taCenter"/>
                <Column Index="6" Caption="past the columns"/>
            </Columns>
        </LV_Topten>
        <TV_tree><Items><Node Index="1" Value="Kind"/><Node Index="2" Value="zweite Wurzel"/></Items></TV_tree>
    </MainForm>)");
    EXPECT_EQ(w.list->topLevelItem(0)->text(0), "Platz 1");
    EXPECT_EQ(w.list->topLevelItem(2)->text(5), "DE");
    EXPECT_EQ(w.list->topLevelItem(9)->text(1), "last row");
    // An index past the end must not make the list longer or wider.
    EXPECT_EQ(w.list->topLevelItemCount(), 10);
    EXPECT_EQ(w.list->columnCount(), 6);
    // An item without a Column is dropped and not taken as column 0, where it would have replaced
    // the "5" of row 4.
    EXPECT_EQ(w.list->topLevelItem(4)->text(0), "5");
    // Nothing may have reached column 1 of these rows, neither the item without an Index nor the
    // one for row 10. Row 9 is left out because it was changed on purpose.
    for (int r = 0; r < 9; ++r) EXPECT_EQ(w.list->topLevelItem(r)->text(1), "N/A") << r;
    EXPECT_EQ(w.list->headerItem()->text(1), "Spieler");
    EXPECT_EQ(w.list->columnWidth(1), 140);
    // The refused Width of this column does not hold back its Caption or its Alignment.
    EXPECT_EQ(w.list->headerItem()->text(5), "Land");
    // A column's Alignment is applied to the cells of the rows. The mask leaves out vertical bits,
    // which are not what is tested.
    EXPECT_EQ(w.list->topLevelItem(0)->textAlignment(5) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Node indexes run depth first through all levels: 1 is the child of the first root, and only
    // 2 is the second root.
    EXPECT_EQ(w.tree->topLevelItem(0)->text(0), "root");
    EXPECT_EQ(w.tree->topLevelItem(0)->child(0)->text(0), "Kind");
    EXPECT_EQ(w.tree->topLevelItem(1)->text(0), "zweite Wurzel");
}

// A font may be described by attributes or by child elements with the same names, and parts that
// are not given keep their value. The colour is no part of QFont, so it is looked up in the
// label's palette.
TEST(LanguageApply, FontFromAttributesAndChildElements) {
    TestWindow w;
    w.apply(R"(<MainForm>
        <La_ovglobal><Font Name="DejaVu Serif" Size="14" Style="[fsBold,fsItalic]" Color="clRed"/></La_ovglobal>
        <La_ovteam><Font><Size>9</Size><Style>fsUnderline</Style><Color>$00FF0000</Color></Font></La_ovteam>
        <La_ovcombat><Font Size="big" Style="[fsBold,fsShiny]" Color="clNoSuchColour" Name="DejaVu Sans"/></La_ovcombat>
    </MainForm>)");
    const QFont global = w.labels[0]->font();
    EXPECT_EQ(global.family(), "DejaVu Serif");
    EXPECT_EQ(global.pointSize(), 14);
    EXPECT_TRUE(global.bold());
    EXPECT_TRUE(global.italic());
    EXPECT_EQ(w.labels[0]->palette().color(QPalette::WindowText), QColor(Qt::red));
    const QFont team = w.labels[2]->font();
    EXPECT_EQ(team.pointSize(), 9);
    EXPECT_TRUE(team.underline());
    EXPECT_FALSE(team.bold());
    // The number has its bytes in the order blue, green, red: in $00FF0000 the FF is the blue
    // part.
    EXPECT_EQ(w.labels[2]->palette().color(QPalette::WindowText), QColor(Qt::blue));
    const QFont combat = w.labels[3]->font();
    EXPECT_EQ(combat.family(), "DejaVu Sans");
    // Size="big" is refused, so the size is still that of a fresh label, while the family given in
    // the same element is taken.
    EXPECT_EQ(combat.pointSize(), QLabel().font().pointSize());
    // One unknown member refuses the whole set: fsBold is valid by itself, but next to fsShiny it
    // must not apply.
    EXPECT_FALSE(combat.bold());
}

// The loader over real windows: a program folder with two languages, switched in the settings.
class LanguageSwitch : public ::testing::Test {
protected:
    // The folder has to exist before the copies, since QFile::copy does not create directories. A
    // failed step ends the test here, before a missing file could look like a fault of the loader.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("lng"));
        for (const char* name : {"overview_de.xml", "overview_en.xml"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_FIXTURE_DIR "/lng/") + name,
                                    dir.filePath(QStringLiteral("lng/")) + name));
    }
    // Stores the name only and does not look for the file, so a test can also choose a language
    // that is not there.
    void choose(const QString& file) {
        IniFile(dir.filePath(QStringLiteral("Settings.ini")))
            .WriteString(QStringLiteral("Languages"), QStringLiteral("lng"), file);
    }
    QTemporaryDir dir;
};

// The same window and tables go through several loads, which shows what a second language replaces
// and what it leaves from the first.
TEST_F(LanguageSwitch, HookRunsAfterEachAppliedLoadAndSeesItsTexts) {
    TestWindow w;
    LanguageTables tables;
    int hookRuns = 0;
    QString captionSeenByHook;
    // The hook copies a caption while it runs. Comparing the copy afterwards proves that the texts
    // were already in the controls when it was called.
    auto hook = [&] {
        ++hookRuns;
        captionSeenByHook = w.labels[2]->text();
    };

    choose(QStringLiteral("overview_de.xml"));
    EXPECT_EQ(LoadLanguageIntoWindows(dir.path(), tables, hook), LanguageLoadResult::Applied);
    EXPECT_EQ(w.labels[2]->text(), "Teamarbeit");
    EXPECT_EQ(captionSeenByHook, "Teamarbeit");
    EXPECT_EQ(tables.arlanguage[51], "Wird geladen...");

    choose(QStringLiteral("overview_en.xml"));
    EXPECT_EQ(LoadLanguageIntoWindows(dir.path(), tables, hook), LanguageLoadResult::Applied);
    EXPECT_EQ(captionSeenByHook, "Team");
    EXPECT_EQ(w.labels[0]->text(), "Global");
    EXPECT_EQ(tables.arlanguage[51], "Wird geladen...");  // not in this file: kept

    // A language whose file is missing changes nothing and runs no hook.
    w.labels[0]->setText(QStringLiteral("changed by hand"));
    choose(QStringLiteral("francais.xml"));
    EXPECT_EQ(LoadLanguageIntoWindows(dir.path(), tables, hook), LanguageLoadResult::NoFile);
    EXPECT_EQ(w.labels[0]->text(), "changed by hand");
    // Two applied loads, two runs: the load that found no file added none.
    EXPECT_EQ(hookRuns, 2);
}

// The window is found whatever the case of its name, and a window of another name stays untouched
// even though its controls have the same names.
TEST_F(LanguageSwitch, ReachesWindowsByNameAmongThoseThatExist) {
    choose(QStringLiteral("overview_de.xml"));
    TestWindow main;
    main.window->setObjectName(QStringLiteral("MAINFORM"));
    TestWindow other;  // the same controls in a window of another name
    other.window->setObjectName(QStringLiteral("Options"));
    LanguageTables tables;

    EXPECT_EQ(LoadLanguageIntoWindows(dir.path(), tables), LanguageLoadResult::Applied);
    EXPECT_EQ(main.labels[0]->text(), "Gesamt");
    EXPECT_EQ(other.labels[0]->text(), "global");

    // A window list given up front skips the windows deleted since.
    auto gone = std::make_unique<TestWindow>();
    // The target gets its windows before one is deleted and another renamed. The deleted one must
    // be passed over, and the renamed one must be found, so names are compared when the language
    // is applied and not when the list is taken.
    WidgetLanguageTarget target({gone->window.get(), other.window.get()});
    gone.reset();
    other.window->setObjectName(QStringLiteral("MainForm"));
    EXPECT_EQ(LoadLanguage(dir.path(), tables, target), LanguageLoadResult::Applied);
    EXPECT_EQ(other.labels[0]->text(), "Gesamt");
}

// The dialog is a child of the main window in the object tree but a window of its own, so a plain
// search below the main window would find its label too. The label may change only through the
// dialog's element.
TEST(LanguageApply, ControlsOfAnOwnedWindowAnswerOnlyToThatWindow) {
    TestWindow w;
    auto* load = Named(new QDialog(w.window.get()), "Load");
    auto* status = Named(new QLabel(QStringLiteral("Receiving"), load), "La_status");
    const auto root = ParseLanguageText(R"(<Kelmora>
        <MainForm><La_status Caption="from the main window's element"/><einstellungen2 Caption="&amp;Optionen"/></MainForm>
        <Load Caption="Daten werden empfangen"><La_status Caption="Empfange"/></Load>
    </Kelmora>)");
    // The children are used by position below: 0 is the MainForm element, 1 the Load element.
    ASSERT_TRUE(root);
    WidgetLanguageTarget target;

    target.applyWindow(root->children[0]);
    EXPECT_EQ(status->text(), "Receiving");
    EXPECT_EQ(w.optionsAction->text(), "&Optionen");  // owned by a menu, which pops up as a window

    target.applyWindow(root->children[1]);
    EXPECT_EQ(status->text(), "Empfange");
    EXPECT_EQ(load->windowTitle(), "Daten werden empfangen");
}

// Of the root's attributes only Title has an effect, and on the display name alone. The
// application name is read beforehand and must be the same afterwards, although an attribute is
// spelled exactly like that Qt property.
TEST(LanguageApply, RootTitleNamesTheApplicationAndNothingElse) {
    const QString name = QCoreApplication::applicationName();
    const auto root =
        ParseLanguageText(R"(<Kelmora Title="Kelmora Test" applicationName="hijacked" Name="x"/>)");
    ASSERT_TRUE(root);
    WidgetLanguageTarget().applyApplication(*root);
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "Kelmora Test");
    EXPECT_EQ(QCoreApplication::applicationName(), name);
}

}  // namespace
}  // namespace kelmora
