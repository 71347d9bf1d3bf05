// The main window: its frame, controls, lists, language and the lookups started from it,
// run against a fresh program folder per test.
#include "main_window_fixture.h"

namespace kelmora {
namespace {

// ---- Frame ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, WindowsAreCreatedInOrderWithTheirNamesAndCaptions) {
    Create();
    // The order of the rows is checked as well as the names. Another test picks the About window
    // by its index 3, so a new window in between would shift that index.
    const struct {
        const char* name;
        const char* caption;
    } expected[] = {{"MainForm", "Kelmora 0.96"},
                    {"Load", "Receiving Data"},
                    {"Updater", "Kelmora Updater"},
                    {"About", "About"},
                    {"Changelog", "Changelog"},
                    {"Options", "Options"},
                    {"Paypal", "Support Kelmora, Soldier!"},
                    {"Login", "Login"},
                    {"Serverinfo", "Server information"},
                    {"Playersearch", "Playersearch"}};
    const QList<QWidget*> windows = program_->windows();
    // ASSERT, because the loop below indexes ten entries.
    ASSERT_EQ(windows.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(windows[i]->objectName(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(windows[i]->windowTitle(), QString::fromUtf8(expected[i].caption)) << expected[i].name;
        // This holds for the main window too: Create() builds the windows but shows none of them.
        EXPECT_FALSE(windows[i]->isVisible()) << "only the main window is shown at start";
    }
    EXPECT_EQ(main().size(), QSize(1008, 687));
    // Equal minimum and maximum sizes leave the user no size to drag the window to.
    EXPECT_EQ(main().minimumSize(), main().maximumSize()) << "the main window is not resizable";
}

TEST_F(MainWindowTest, FrameControlsCarryTheirCaptionsAndHints) {
    Create();
    EXPECT_EQ(Control<QLabel>("La_Nicknamecapt")->text(), "Nickname/PID");
    EXPECT_EQ(Control<QLabel>("La_Nickrank")->text(), "-");
    EXPECT_EQ(Control<QLabel>("La_rankprogress")->text(), "Rank progress:");
    EXPECT_EQ(Control<QAbstractButton>("Ed_Eingabe")->text(), "Go");
    EXPECT_EQ(Control<QWidget>("Bu_Playersearch")->toolTip(), "Search");
    EXPECT_EQ(Control<QWidget>("SBu_leadadd")->toolTip(), "Add Nick to the Leaderboard");
    EXPECT_EQ(Control<QWidget>("SBu_leaddel")->toolTip(), "Delete Nick from the Leaderboard");
    EXPECT_TRUE(Control<QComboBox>("Ed_Username")->isEditable());
    // isHidden() and not isVisible(): before the window is shown, isVisible() is false for every
    // child, while isHidden() is true only for those that were hidden explicitly.
    EXPECT_TRUE(Control<QWidget>("Ed_Usernamefkt")->isHidden());
    EXPECT_TRUE(Control<QWidget>("Memo1")->isHidden());
    EXPECT_EQ(Control<StatusPanel>("SB_Status")->text(), "Kelmora");

    auto* tabs = Control<QTabWidget>("Tabmain");
    const QStringList pages{"TabOverview", "TabData",   "TabData2",  "TabBadges",
                            "TabRibbons",  "TabMedals", "TabUnlocks"};
    const QStringList captions{"Overview", "Data", "Data 2", "Badges", "Ribbons", "Medals", "Unlocks"};
    // ASSERT, since widget(i) gives a null pointer beyond the last page and the loop would
    // dereference it.
    ASSERT_EQ(tabs->count(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), pages[i]);
        EXPECT_EQ(tabs->tabText(i), captions[i]);
    }

    // Menus: name, title, then the items' names and texts in order ("-" a separator).
    const struct {
        const char* menu;
        const char* title;
        QStringList items;
    } menus[] = {
        {"MI_File", "&File", {"Ende2=&Exit"}},
        {"MI_Edit", "&Edit", {"Einstellungen2=&Options"}},
        {"MI_Export",
         "E&xport",
         {"MI_HTMLExport=&HTML Export", "MI_CSVExport=&CSV Export", "MI_SignatureImage=&Signature Image", "-",
          "MI_ExportUpload=&Export and Upload", "MI_ExportAssets=Export page &assets"}},
        {"MI_Help", "&Help", {"Hilfe3=&Donate", "Update2=&Update", "-", "About1=&About"}},
        {"PM_PL",
         "",
         {"MI_JoinServer=&Join Server", "MI_Serverinfo=&Server Info", "N2=-", "MI_CopyData=&Copy Data",
          "MI_DeleteNick=&Delete Nick"}},
        {"PM_Taskbar", "", {"MI_TrayRestore=&Restore", "-", "MI_TrayClose=&Close"}},
        {"PM_LV", "", {"MI_Copy=&Copy"}},
    };
    for (const auto& m : menus) {
        auto* menu = Control<QMenu>(m.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QString::fromUtf8(m.title));
        QStringList items;
        for (QAction* a : menu->actions()) {
            // An item reads "name=text", or the text alone if it has no object name. A separator
            // has "-" as its text, so the named one in PM_PL becomes "N2=-" and an unnamed one
            // plain "-". The texts keep their "&", so the shortcut letters are compared as well.
            const QString text = a->isSeparator() ? QStringLiteral("-") : a->text();
            items << (a->objectName().isEmpty() ? text : a->objectName() + u'=' + text);
        }
        EXPECT_EQ(items, m.items) << m.menu;
    }
}

TEST_F(MainWindowTest, HoveringAControlShowsItsHintInTheStatusBar) {
    Create();
    auto* status = Control<StatusPanel>("SB_Status");
    auto* add = Control<QToolButton>("SBu_leadadd");
    // The events are sent straight to the control, which handles them before sendEvent() returns.
    // No mouse and no visible window are needed.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(add, &enter);
    EXPECT_EQ(status->text(), "Add Nick to the Leaderboard");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(add, &leave);
    // Leaving puts the default text back; the hint does not stay until the next control is
    // entered.
    EXPECT_EQ(status->text(), "Kelmora");
    // A control without a hint shows its parent's hint, or none.
    QCoreApplication::sendEvent(Control<QWidget>("La_Nicknamecapt"), &enter);
    EXPECT_EQ(status->text(), "Kelmora");
}

// ---- Create handler ------------------------------------------------------------------------

TEST_F(MainWindowTest, DonateWithoutABrowserSaysSoAndShowsTheAddress) {
    WriteSettings(QStringLiteral("[General]\nshowpaypalform=0\n"));
    Create();
    const struct {
        const char* name;
        bool browserOpens;
    } cases[] = {{"no browser", false}, {"a browser", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QUrl asked;
        // The opener records the address and answers as the row says, so no real browser is
        // started and its failure can be had at will.
        SetWebAddressOpener([&](const QUrl& url) {
            asked = url;
            return c.browserOpens;
        });
        sink_.messages.clear();
        // trigger() runs the menu handler before it returns, so the address and any message are
        // there to be checked on the next lines.
        main().findChild<QAction*>(QStringLiteral("Hilfe3"))->trigger();
        // The opener refers to locals of this round, so it is removed right after the click and
        // before the first ASSERT, which could leave the test.
        SetWebAddressOpener(nullptr);
        // An empty address would let the endsWith() check below pass for any message, because
        // every string ends with the empty one.
        ASSERT_FALSE(asked.isEmpty());
        if (c.browserOpens) {
            EXPECT_TRUE(sink_.messages.empty());
        } else {
            ASSERT_EQ(sink_.texts(MessageType::Error).size(), 1);
            EXPECT_TRUE(sink_.texts(MessageType::Error)[0].startsWith("No web browser could be started."));
            EXPECT_TRUE(sink_.texts(MessageType::Error)[0].endsWith(asked.toString())) << sink_.texts(MessageType::Error)[0].toStdString();
        }
    }
}

// ---- Activation ----------------------------------------------------------------------------

TEST_F(MainWindowTest, ExportItemsStayDisabledUntilALookupHasCompleted) {
    WriteSettings(QStringLiteral("[Favoriten]\nFav1=12345\n"));
    CreateAndActivate();
    const QStringList items{"MI_HTMLExport", "MI_CSVExport", "MI_ExportUpload"};
    // The items are read afresh at each call, so the same lambda serves before, during and after
    // the lookup.
    auto enabled = [&] {
        QList<bool> out;
        for (const QString& name : items) out << Control<QAction>(name)->isEnabled();
        return out;
    };
    EXPECT_EQ(enabled(), QList<bool>({false, false, false}));

    LookupController& lookup = main().session().lookup;
    main().Ed_EingabeClick();
    // A lookup counts as complete after five answers. They are reported by hand here, so the test
    // can stop after the fourth and look at the state in between.
    for (int step = 1; step <= 4; ++step) lookup.LookupStepDone();
    // An activation in the middle of a lookup must not enable the items either. The same call
    // after the fifth answer checks the opposite, that it does not disable them again.
    main().FormActivate();
    EXPECT_EQ(enabled(), QList<bool>({false, false, false})) << "four answers do not complete a lookup";

    lookup.LookupStepDone();
    EXPECT_EQ(enabled(), QList<bool>({true, true, true}));
    EXPECT_TRUE(main().session().state.LookupCompleted);
    main().FormActivate();
    EXPECT_EQ(enabled(), QList<bool>({true, true, true})) << "they stay enabled";
}

TEST_F(MainWindowTest, HeaderClicksSortTheListsWithOneSharedState) {
    CreateAndActivate();
    ViewModel& view = main().session().view;
    // The values are chosen so that sorting them as text would fail. As text "100:00:00" comes
    // before "99:59:59" and "12" before "3"; by value it is the other way round in both columns.
    view.replaceRows("LV_Army", {{"USMC", "99:59:59", "3"}, {"MEC", "100:00:00", "12"}, {"PLA", "00:00:01", "N/A"}});
    auto* army = Control<QTreeWidget>("LV_Army");
    auto* theatres = Control<QTreeWidget>("LV_Theatres");
    // The first column holds the names of the rows, so reading it top to bottom gives the order of
    // the whole list.
    auto captions = [](QTreeWidget* list) {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(0);
        return out;
    };
    // The header's arrow names the sort column and its direction.
    auto arrow = [](QTreeWidget* list) {
        const QHeaderView* h = list->header();
        return h->isSortIndicatorShown() ? QStringLiteral("%1%2").arg(h->sortIndicatorSection()).arg(
                                               QString(h->sortIndicatorOrder() == Qt::AscendingOrder ? u'^' : u'v'))
                                         : QStringLiteral("none");
    };
    EXPECT_EQ(arrow(army), "none");
    // The header's signal is emitted directly in place of a mouse click. A first click on a column
    // sorts ascending and a repeated one turns the order round.
    Q_EMIT army->header()->sectionClicked(1);  // durations, ascending
    EXPECT_EQ(captions(army), (QStringList{"PLA", "USMC", "MEC"}));
    EXPECT_EQ(arrow(army), "1^");
    Q_EMIT army->header()->sectionClicked(1);  // the same column again: descending
    EXPECT_EQ(captions(army), (QStringList{"MEC", "USMC", "PLA"}));
    EXPECT_EQ(arrow(army), "1v");
    // A different column starts ascending again, although the click before it had left the order
    // descending. "N/A" is no integer and goes ahead of 3 and 12.
    Q_EMIT army->header()->sectionClicked(2);  // integers; the unreadable text goes first
    EXPECT_EQ(captions(army), (QStringList{"PLA", "USMC", "MEC"}));
    EXPECT_EQ(arrow(army), "2^");
    // The last clicked column is shared: column 2 of another list now sorts descending.
    view.replaceRows("LV_Theatres", {{"A", "0", "1"}, {"B", "0", "5"}});
    // This is the first click on this list, yet it counts as a repeat, because column 2 was also
    // the last one clicked in LV_Army. Hence descending: B with 5 before A with 1.
    Q_EMIT theatres->header()->sectionClicked(2);
    EXPECT_EQ(captions(theatres), (QStringList{"B", "A"}));
    EXPECT_EQ(arrow(theatres), "2v");
}

TEST_F(MainWindowTest, DoubleClickOnVictimOrEnemyLooksThemUp) {
    CreateAndActivate();
    ViewModel& view = main().session().view;
    auto* misc = Control<QTreeWidget>("LV_misc");
    // The cell names no player yet, so the double click must not start a lookup. An empty history
    // shows that, since a lookup enters its name there.
    Q_EMIT misc->itemDoubleClicked(misc->topLevelItem(5), 1);  // no player shown yet
    EXPECT_TRUE(main().session().state.history.isEmpty());

    // The number in brackets is cut off before the lookup, while a space inside the name stays:
    // "Foo Bar (48)" is looked up as "Foo Bar".
    view.setCell("LV_misc", 5, 1, "Foo Bar (48)");
    view.setCell("LV_misc", 6, 1, "GeneralHavoc (37)");
    // The order of the pairs matters. Row 2 names no player to look up, so after its double click
    // the history and the box must still show GeneralHavoc from the step before.
    for (const auto& [row, nick] : {std::pair{5, "Foo Bar"}, std::pair{6, "GeneralHavoc"}, std::pair{2, "GeneralHavoc"}}) {
        Q_EMIT misc->itemDoubleClicked(misc->topLevelItem(row), 1);
        EXPECT_EQ(main().session().state.history.value(0), nick) << "row " << row;
        EXPECT_EQ(Control<QComboBox>("Ed_Username")->currentText(), nick);
    }
}

TEST_F(MainWindowTest, ShippedLanguageAppliesAndFollowsAChangeWhenAWindowIsActivated) {
    WriteSettings(QStringLiteral("[Languages]\nlng=english.xml\n"));
    for (const QString& file : {QStringLiteral("english.xml"), QStringLiteral("deutsch.xml")}) {
        // QFile::copy() does not overwrite, so a file of that name already in the folder has to be
        // removed first or the copy fails.
        QFile::remove(Path(QStringLiteral("lng/") + file));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + file, Path(QStringLiteral("lng/") + file)));
    }
    CreateAndActivate();
    auto* tabs = Control<QTabWidget>("Tabmain");
    EXPECT_EQ(tabs->tabText(0), "Overview");
    EXPECT_EQ(Control<QAction>("MI_TrayRestore")->text(), "&Restore");
    EXPECT_EQ(main().session().language.msg(Msg::Loading), "Loading...");
    EXPECT_FALSE(main().session().language.msg(Msg::RequestingData).isEmpty());
    // The first Top Ten category has no caption of its own in this check: it has to equal the
    // overview label, whatever the language file calls it.
    EXPECT_EQ(Control<QComboBox>("CB_Topten")->itemText(0), Control<QLabel>("La_ovglobal")->text());

    // The language in force is the loaded setting (the options dialog changes it on Apply).
    main().session().config.changeUnsaved([&](Settings& s) { s.lng = QStringLiteral("deutsch.xml"); });
    // The window is taken by its place in the creation order. The ASSERT after it stops the test
    // if that order has changed, before the event goes to the wrong window.
    QWidget* about = program_->windows().at(3);
    ASSERT_EQ(about->objectName(), "About");
    QEvent activate(QEvent::WindowActivate);
    // The event goes to About and not to the main window, while the texts checked are those of the
    // main window. Activating another window is thus enough to bring all of them to the new
    // language.
    QCoreApplication::sendEvent(about, &activate);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("\u00dcbersicht"));
    EXPECT_EQ(Control<QLabel>("La_ovtimetotal")->text(), "Gesamtzeit");
    // The tray menu speaks the language too.
    EXPECT_EQ(Control<QAction>("MI_TrayRestore")->text(), "&Wiederherstellen");
    EXPECT_EQ(Control<QAction>("MI_TrayClose")->text(), "&Beenden");
}

TEST_F(MainWindowTest, OnlineStatusDecidesTheServerItemsOfTheLeaderboardMenu) {
    // In the last row the key is missing, and the items are visible: online status counts as on
    // unless it is set to 0.
    const struct {
        const char* setting;
        bool visible;
    } cases[] = {{"onlinestatus=0", false}, {"onlinestatus=1", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        WriteSettings(QStringLiteral("[Leaderboard]\n") + QString::fromUtf8(c.setting) + u'\n');
        CreateAndActivate();
        // N2 is the separator below the two server items. It has to go with them, or the menu
        // would keep a dividing line with nothing above it. For an action isVisible() is a
        // property of its own, so the menu need not be open.
        for (const char* item : {"MI_JoinServer", "MI_Serverinfo", "N2"})
            EXPECT_EQ(Control<QAction>(item)->isVisible(), c.visible) << item;
        EXPECT_TRUE(Control<QAction>("MI_CopyData")->isVisible());
        EXPECT_TRUE(Control<QAction>("MI_DeleteNick")->isVisible());
        program_.reset();
    }
}

TEST_F(MainWindowTest, EveryActivationShowsBadgeRibbonAndMedalZeroInTheAwardPanels) {
    WriteSettings(QStringLiteral("[General]\nupdatecheck=0\nshowpaypalform=0\n"));
    CreateAndActivate();
    const auto names = [&] {
        return QStringList{Control<QLabel>("La_baname1")->text(), Control<QLabel>("La_ribname")->text(),
                           Control<QLabel>("La_medalname")->text()};
    };
    const QStringList first{"Engineer Combat Badge", "Air Defense Ribbon", "Gold Star"};
    EXPECT_EQ(names(), first);
    // All three panels are moved away from entry 0 so that the activation has something to reset;
    // the badge index is 4 * 7 + 2 = 30.
    main().session().awardPanels.ShowBadge(4 * 7 + 2);
    main().session().awardPanels.ShowRibbon(9, false);
    main().session().awardPanels.ShowMedal(5, false);
    // This shows that the panel really changed. Without it the last comparison would also pass if
    // the Show calls had done nothing.
    EXPECT_EQ(Control<QLabel>("La_medalname")->text(), "Combat Infantry Medal");
    // This is at least the second activation, so the reset does not belong to the steps that run
    // only once.
    main().FormActivate();
    EXPECT_EQ(names(), first);
}

// ---- Lookup wiring and close ---------------------------------------------------------------

TEST_F(MainWindowTest, GoAndEnterLookUpTheBoxTextAndTheHistoryFollows) {
    WriteSettings(QStringLiteral("[General]\nshowpaypalform=0\n[Favoriten]\nFav1=Alpha\nFav2=Bravo\n"));
    CreateAndActivate();
    auto* box = Control<QComboBox>("Ed_Username");
    box->setEditText(QStringLiteral("12345"));
    Control<QAbstractButton>("Ed_Eingabe")->click();
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    // A new name goes to the front and the stored ones move down by one place.
    EXPECT_EQ(items, QStringList({"12345", "Alpha", "Bravo"}));
    EXPECT_EQ(box->currentText(), "12345") << "the box keeps its text";

    // Bravo is already in the history. It is moved and not added again, so {12345, Alpha, Bravo}
    // becomes {Bravo, 12345, Alpha} and the length stays 3.
    box->setEditText(QStringLiteral("Bravo"));
    Q_EMIT box->lineEdit()->returnPressed();
    EXPECT_EQ(main().session().state.history, QStringList({"Bravo", "12345", "Alpha"}));
    // The second, hidden box follows the history as well, with the same number of entries.
    EXPECT_EQ(Control<QComboBox>("Ed_Usernamefkt")->count(), 3);
}

TEST_F(MainWindowTest, EnterLooksUpExactlyWhatWasTypedWhileTheHistoryIsOnlySuggested) {
    WriteSettings(QStringLiteral("[General]\nshowpaypalform=0\n[Favoriten]\nFav1=Soldier\nFav2=Bravo\n"));
    CreateAndActivate();
    auto* box = Control<QComboBox>("Ed_Username");
    QLineEdit* edit = box->lineEdit();
    box->setFocus();
    edit->clear();
    for (QChar c : QStringLiteral("Sol")) {
        // The events carry only a text and no key code, which is enough for the line edit to
        // insert the character. Real key events are needed, because setting the text from code
        // would not exercise the completion.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), "Sol") << "nothing from the history is written into the box";
    ASSERT_NE(box->completer(), nullptr);
    // With inline completion the rest of "Soldier" would be written into the box after "Sol", and
    // Enter would look up a name nobody typed. A popup leaves the text alone.
    EXPECT_EQ(box->completer()->completionMode(), QCompleter::PopupCompletion);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QWidget* popup = box->completer()->popup();
    // A visible popup takes the keyboard, so a user's Return key would reach it first and not the
    // line edit. The event is sent to whichever of the two would get it.
    QApplication::sendEvent(popup && popup->isVisible() ? static_cast<QWidget*>(popup) : edit, &enter);
    ASSERT_FALSE(main().session().state.history.isEmpty());
    EXPECT_EQ(main().session().state.history.first(), "Sol");
}

TEST_F(MainWindowTest, ClosingReleasesTheAnswerTablesAndEndsTheProgram) {
    Create();
    MainState& state = main().session().state;
    // The four tables are filled first, because a null pointer after closing proves a release only
    // if it was not null before.
    state.mainStats = std::make_unique<TStats>();
    state.mapStats = std::make_unique<TStats>();
    state.rankStats = std::make_unique<TStats>();
    state.friendStats = std::make_unique<TStats>();
    int closed = 0;
    QObject::connect(&main(), &TMainForm::closed, [&] { ++closed; });
    main().show();
    main().close();
    // The signal must come exactly once, as it stands for the end of the program.
    EXPECT_EQ(closed, 1);
    // state is a reference into the session and is read after close(). Closing empties the tables,
    // but the window and its session live on until program_ is destroyed.
    EXPECT_EQ(state.mainStats, nullptr);
    EXPECT_EQ(state.mapStats, nullptr);
    EXPECT_EQ(state.rankStats, nullptr);
    EXPECT_EQ(state.friendStats, nullptr);
}

}  // namespace
}  // namespace kelmora
