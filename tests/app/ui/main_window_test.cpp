// The main window's start-up, its activation handler and the first-activation sequence,
// run against a fresh program folder per test.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <memory>
#include <optional>

#include "app/main_form.h"
#include "app/program.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/settings.h"
#include "common/ui/modal_window.h"
#include "common/ui/status_panel.h"
#include "common/ui/web_address.h"
#include "dialogs/ui/changelog_window.h"
#include "dialogs/ui/paypal_window.h"
#include "stats/session.h"
#include "support/program_fixture.h"
#include "support/test_clock.h"
#include "update/ui/updater_window.h"

namespace kelmora {
namespace {

const QString kNoLanguageDirectory = QStringLiteral(
    "No language directory found. Kelmora will create a 'lng' folder and try to download the required "
    "files.");
const QString kNoLanguageFiles =
    QStringLiteral("No language files found. Kelmora will try to download the required files.");
const QString kNoDataDirectory = QStringLiteral(
    "No data directory found. Kelmora will create a 'data' folder and try to download the required files.");

// Each test starts from an empty program folder and writes what it needs itself.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        folder_.emplace(home_.path());
    }
    void TearDown() override {
        program_.reset();
        folder_.reset();
    }

    QString Path(const QString& relative) const { return QDir(home_.path()).filePath(relative); }

    void WriteFile(const QString& relative, const QString& content) {
        const QString path = Path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(content.toUtf8());
    }
    // A settings file, a language file and the data folder, so that start-up shows no message.
    void WriteSettings(const QString& content) {
        WriteFile(QStringLiteral("Settings.ini"), content);
        WriteFile(QStringLiteral("lng/english.xml"), QStringLiteral("<Kelmora/>"));
        QDir().mkpath(Path(QStringLiteral("data")));
    }

    Program& Create(const QStringList& parameters = {}) {
        program_ = std::make_unique<Program>(parameters, clock_, &sink_);
        // Requests of a lookup started here fail at once instead of leaving the machine.
        ServiceAddresses& a = main().session().addresses;
        a.stats = a.gameMonitor = a.bf2Monitor = a.update = a.serverList = test::kClosedSite;
        return *program_;
    }
    Program& CreateAndActivate(const QStringList& parameters = {}) {
        Create(parameters);
        main().FormActivate();
        return *program_;
    }

    TMainForm& main() { return program_->mainForm(); }
    template <typename T = QObject>
    T* Control(const QString& name) {
        T* found = main().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QTemporaryDir home_;
    std::optional<test::ProgramFolderScope> folder_;
    test::RecordingSink sink_;
    test::TestClock clock_;
    std::unique_ptr<Program> program_;
};

// ---- Frame ---------------------------------------------------------------------------------

TEST_F(MainWindowTest, WindowsAreCreatedInOrderWithTheirNamesAndCaptions) {
    Create();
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
    ASSERT_EQ(windows.size(), 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(windows[i]->objectName(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(windows[i]->windowTitle(), QString::fromUtf8(expected[i].caption)) << expected[i].name;
        EXPECT_FALSE(windows[i]->isVisible()) << "only the main window is shown at start";
    }
    EXPECT_EQ(main().size(), QSize(1008, 687));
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
    EXPECT_TRUE(Control<QWidget>("Ed_Usernamefkt")->isHidden());
    EXPECT_TRUE(Control<QWidget>("Memo1")->isHidden());
    EXPECT_EQ(Control<StatusPanel>("SB_Status")->text(), "Kelmora");

    auto* tabs = Control<QTabWidget>("Tabmain");
    const QStringList pages{"TabOverview", "TabData",   "TabData2",  "TabBadges",
                            "TabRibbons",  "TabMedals", "TabUnlocks"};
    const QStringList captions{"Overview", "Data", "Data 2", "Badges", "Ribbons", "Medals", "Unlocks"};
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
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(add, &enter);
    EXPECT_EQ(status->text(), "Add Nick to the Leaderboard");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(add, &leave);
    EXPECT_EQ(status->text(), "Kelmora");
    // A control without a hint shows its parent's hint, or none.
    QCoreApplication::sendEvent(Control<QWidget>("La_Nicknamecapt"), &enter);
    EXPECT_EQ(status->text(), "Kelmora");
}

// ---- Create handler ------------------------------------------------------------------------

TEST_F(MainWindowTest, FirstStartInAnEmptyFolder) {
    CreateAndActivate();

    // Settings.ini holds exactly the three first-start keys.
    QFile ini(Path("Settings.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList keys;
    for (const QByteArray& line : ini.readAll().split('\n')) {
        QString t = QString::fromUtf8(line).trimmed();
        if (t.contains(u'=')) keys << t.remove(u' ');
    }
    keys.sort();
    EXPECT_EQ(keys, QStringList({"HttpTimeOut=15000", "getstatsonstart=0", "updatecheck=0"}));

    ASSERT_EQ(sink_.messages.size(), 2);
    EXPECT_EQ(sink_.messages[0].type, MessageType::Information);
    EXPECT_EQ(sink_.messages[0].text, kNoLanguageDirectory);
    EXPECT_TRUE(QFileInfo(Path("lng")).isDir());
    EXPECT_EQ(sink_.messages[1].type, MessageType::Information);
    EXPECT_EQ(sink_.messages[1].text, kNoDataDirectory);
    EXPECT_TRUE(QFileInfo(Path("data")).isDir());

    EXPECT_TRUE(main().updateCheck());
    EXPECT_TRUE(program_->updater().isVisible());
    EXPECT_EQ(program_->updater().versionChecksRequested(), 1);
    EXPECT_TRUE(program_->updater().startupMode());
    EXPECT_TRUE(program_->paypal().isVisible());
    EXPECT_FALSE(main().firstActivationPending());
}

TEST_F(MainWindowTest, LanguageFolderChecks) {
    const struct {
        const char* name;
        QStringList files;  // relative paths; a trailing "/" makes a folder
        QStringList informationMessages;
        bool updateCheck;
    } cases[] = {
        {"folder tree without files", {"lng/", "lng/old/", "lng/old/empty/"}, {kNoLanguageFiles}, true},
        {"a language file", {"lng/english.xml"}, {}, false},
        {"a file in a sub-folder only", {"lng/archive/deutsch.xml"}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        SetProgramFolder(home.path());
        {
            QFile ini(QDir(home.path()).filePath("Settings.ini"));
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
            ini.write("[General]\nupdatecheck=0\n");
        }
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("data")));
        for (const QString& f : c.files) {
            const QString path = QDir(home.path()).filePath(f);
            if (f.endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(path));
            } else {
                ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        sink_.messages.clear();
        Create();
        EXPECT_EQ(sink_.texts(MessageType::Information), c.informationMessages);
        EXPECT_TRUE(sink_.texts(MessageType::Error).isEmpty());
        EXPECT_EQ(main().updateCheck(), c.updateCheck);
        program_.reset();
    }
}

TEST_F(MainWindowTest, MissingLanguageFolderIsCreatedWithItsParents) {
    const QString nested = Path("portable/kelmora");
    SetProgramFolder(nested);
    Create();
    EXPECT_TRUE(QFileInfo(QDir(nested).filePath("lng")).isDir());
    EXPECT_TRUE(sink_.texts(MessageType::Information).contains(kNoLanguageDirectory));
    EXPECT_TRUE(main().updateCheck());
}

TEST_F(MainWindowTest, ShippedLanguageFilesAreRestoredAfterTheMessageAndLaterStartsAreQuiet) {
    // A folder of shipped files apart from the program folder, as an installation has.
    QTemporaryDir shipped;
    ASSERT_TRUE(shipped.isValid());
    ASSERT_TRUE(QDir(shipped.path()).mkpath("lng"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/english.xml"),
                            QDir(shipped.path()).filePath("lng/english.xml")));
    ASSERT_TRUE(QDir(shipped.path()).mkpath("data"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/data/bareqs.csv"),
                            QDir(shipped.path()).filePath("data/bareqs.csv")));
    SetShippedFolder(shipped.path());
    struct Reset {
        ~Reset() { SetShippedFolder(QString()); }
    } reset;

    const struct {
        const char* name;
        bool folderExists;
        QString message;
    } cases[] = {{"no language folder", false, kNoLanguageDirectory}, {"empty language folder", true, kNoLanguageFiles}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        SetProgramFolder(home.path());
        if (c.folderExists) {
            ASSERT_TRUE(QDir(home.path()).mkpath("lng"));
        }
        sink_.messages.clear();
        CreateAndActivate();
        EXPECT_EQ(sink_.texts(MessageType::Information).count(c.message), 1);
        EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath("lng/english.xml")).isFile());
        // The award requirement files come back the same way.
        EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath("data/bareqs.csv")).isFile());
        EXPECT_TRUE(main().updateCheck());
        // Messages read as text, not as empty brackets.
        EXPECT_EQ(main().session().language.msg(Msg::EnterNickname), QStringLiteral("Please enter a nickname or PID."));
        program_.reset();

        sink_.messages.clear();
        Create();
        EXPECT_FALSE(sink_.texts(MessageType::Information).contains(kNoLanguageDirectory));
        EXPECT_FALSE(sink_.texts(MessageType::Information).contains(kNoLanguageFiles));
        program_.reset();
    }
}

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
        SetWebAddressOpener([&](const QUrl& url) {
            asked = url;
            return c.browserOpens;
        });
        sink_.messages.clear();
        main().findChild<QAction*>(QStringLiteral("Hilfe3"))->trigger();
        SetWebAddressOpener(nullptr);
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

TEST_F(MainWindowTest, HistoryAtStart) {
    const struct {
        const char* name;
        const char* favourites;
        QStringList items;
    } cases[] = {
        {"five entries",
         "Fav1=Alpha\nFav2=12345\nFav3=Charlie\nFav4=Delta\nFav5=Echo\n",
         {"Alpha", "12345", "Charlie", "Delta", "Echo"}},
        {"empty places are skipped", "Fav1=\nFav2=Bravo\nFav3=\nFav4=Delta\n", {"Bravo", "Delta"}},
        {"no history", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(QStringLiteral("[Favoriten]\n") + QString::fromUtf8(c.favourites));
        Create();
        auto* box = Control<QComboBox>("Ed_Username");
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(box->currentText(), c.items.value(0));
        EXPECT_EQ(main().session().state.history, c.items);
        program_.reset();
    }
}

// ---- Activation ----------------------------------------------------------------------------

TEST_F(MainWindowTest, ChangelogIsShownOncePerRunForChlogAsFirstParameter) {
    const struct {
        QStringList parameters;
        int shows;
    } cases[] = {{{"-chlog"}, 1}, {{}, 0}, {{"-CHLOG"}, 0}, {{"x", "-chlog"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameters.join(u' ').toStdString());
        WriteSettings(QStringLiteral("[General]\nshowpaypalform=0\n"));
        Create(c.parameters);
        for (int i = 0; i < 3; ++i) main().FormActivate();
        EXPECT_EQ(program_->changelog().modalShows(), c.shows);
        EXPECT_FALSE(program_->changelog().isVisible()) << "closed at once in non-interactive mode";
        program_.reset();
    }
}

TEST_F(MainWindowTest, ExportItemsStayDisabledUntilALookupHasCompleted) {
    WriteSettings(QStringLiteral("[Favoriten]\nFav1=12345\n"));
    CreateAndActivate();
    const QStringList items{"MI_HTMLExport", "MI_CSVExport", "MI_ExportUpload"};
    auto enabled = [&] {
        QList<bool> out;
        for (const QString& name : items) out << Control<QAction>(name)->isEnabled();
        return out;
    };
    EXPECT_EQ(enabled(), QList<bool>({false, false, false}));

    LookupController& lookup = main().session().lookup;
    main().Ed_EingabeClick();
    for (int step = 1; step <= 4; ++step) lookup.LookupStepDone();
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
    view.replaceRows("LV_Army", {{"USMC", "99:59:59", "3"}, {"MEC", "100:00:00", "12"}, {"PLA", "00:00:01", "N/A"}});
    auto* army = Control<QTreeWidget>("LV_Army");
    auto* theatres = Control<QTreeWidget>("LV_Theatres");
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
    Q_EMIT army->header()->sectionClicked(1);  // durations, ascending
    EXPECT_EQ(captions(army), (QStringList{"PLA", "USMC", "MEC"}));
    EXPECT_EQ(arrow(army), "1^");
    Q_EMIT army->header()->sectionClicked(1);  // the same column again: descending
    EXPECT_EQ(captions(army), (QStringList{"MEC", "USMC", "PLA"}));
    EXPECT_EQ(arrow(army), "1v");
    Q_EMIT army->header()->sectionClicked(2);  // integers; the unreadable text goes first
    EXPECT_EQ(captions(army), (QStringList{"PLA", "USMC", "MEC"}));
    EXPECT_EQ(arrow(army), "2^");
    // The last clicked column is shared: column 2 of another list now sorts descending.
    view.replaceRows("LV_Theatres", {{"A", "0", "1"}, {"B", "0", "5"}});
    Q_EMIT theatres->header()->sectionClicked(2);
    EXPECT_EQ(captions(theatres), (QStringList{"B", "A"}));
    EXPECT_EQ(arrow(theatres), "2v");
}

TEST_F(MainWindowTest, DoubleClickOnVictimOrEnemyLooksThemUp) {
    CreateAndActivate();
    ViewModel& view = main().session().view;
    auto* misc = Control<QTreeWidget>("LV_misc");
    Q_EMIT misc->itemDoubleClicked(misc->topLevelItem(5), 1);  // no player shown yet
    EXPECT_TRUE(main().session().state.history.isEmpty());

    view.setCell("LV_misc", 5, 1, "Foo Bar (48)");
    view.setCell("LV_misc", 6, 1, "GeneralHavoc (37)");
    for (const auto& [row, nick] : {std::pair{5, "Foo Bar"}, std::pair{6, "GeneralHavoc"}, std::pair{2, "GeneralHavoc"}}) {
        Q_EMIT misc->itemDoubleClicked(misc->topLevelItem(row), 1);
        EXPECT_EQ(main().session().state.history.value(0), nick) << "row " << row;
        EXPECT_EQ(Control<QComboBox>("Ed_Username")->currentText(), nick);
    }
}

TEST_F(MainWindowTest, ShippedLanguageAppliesAndFollowsAChangeWhenAWindowIsActivated) {
    WriteSettings(QStringLiteral("[Languages]\nlng=english.xml\n"));
    for (const QString& file : {QStringLiteral("english.xml"), QStringLiteral("deutsch.xml")}) {
        QFile::remove(Path(QStringLiteral("lng/") + file));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + file, Path(QStringLiteral("lng/") + file)));
    }
    CreateAndActivate();
    auto* tabs = Control<QTabWidget>("Tabmain");
    EXPECT_EQ(tabs->tabText(0), "Overview");
    EXPECT_EQ(Control<QAction>("MI_TrayRestore")->text(), "&Restore");
    EXPECT_EQ(main().session().language.msg(Msg::Loading), "Loading...");
    EXPECT_FALSE(main().session().language.msg(Msg::RequestingData).isEmpty());
    EXPECT_EQ(Control<QComboBox>("CB_Topten")->itemText(0), Control<QLabel>("La_ovglobal")->text());

    // The language in force is the loaded setting (the options dialog changes it on Apply).
    main().session().config.changeUnsaved([&](Settings& s) { s.lng = QStringLiteral("deutsch.xml"); });
    QWidget* about = program_->windows().at(3);
    ASSERT_EQ(about->objectName(), "About");
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(about, &activate);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("\u00dcbersicht"));
    EXPECT_EQ(Control<QLabel>("La_ovtimetotal")->text(), "Gesamtzeit");
    // The tray menu speaks the language too.
    EXPECT_EQ(Control<QAction>("MI_TrayRestore")->text(), "&Wiederherstellen");
    EXPECT_EQ(Control<QAction>("MI_TrayClose")->text(), "&Beenden");
}

TEST_F(MainWindowTest, OnlineStatusDecidesTheServerItemsOfTheLeaderboardMenu) {
    const struct {
        const char* setting;
        bool visible;
    } cases[] = {{"onlinestatus=0", false}, {"onlinestatus=1", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        WriteSettings(QStringLiteral("[Leaderboard]\n") + QString::fromUtf8(c.setting) + u'\n');
        CreateAndActivate();
        for (const char* item : {"MI_JoinServer", "MI_Serverinfo", "N2"})
            EXPECT_EQ(Control<QAction>(item)->isVisible(), c.visible) << item;
        EXPECT_TRUE(Control<QAction>("MI_CopyData")->isVisible());
        EXPECT_TRUE(Control<QAction>("MI_DeleteNick")->isVisible());
        program_.reset();
    }
}

TEST_F(MainWindowTest, FirstActivationRunsOnceAndVisitsTheFirstThreePages) {
    WriteSettings(QStringLiteral("[General]\nupdatecheck=1\n"));
    Create();
    QList<int> visited;
    QObject::connect(Control<QTabWidget>("Tabmain"), &QTabWidget::currentChanged,
                     [&](int page) { visited << page; });
    main().FormActivate();
    main().FormActivate();
    EXPECT_EQ(visited, QList<int>({1, 2, 0}));
    EXPECT_EQ(program_->updater().versionChecksRequested(), 1);
    EXPECT_EQ(Control<QLabel>("Im_rank")->property("pictureIndex").toInt(), 22) << "rank display reset";
}

TEST_F(MainWindowTest, WithoutUpdateCheckOrDonationNeitherWindowOpens) {
    WriteSettings(QStringLiteral("[General]\nupdatecheck=0\nshowpaypalform=0\n"));
    CreateAndActivate();
    EXPECT_FALSE(program_->updater().isVisible());
    EXPECT_EQ(program_->updater().versionChecksRequested(), 0);
    EXPECT_FALSE(program_->updater().startupMode());
    EXPECT_FALSE(program_->paypal().isVisible());
    EXPECT_TRUE(sink_.messages.empty());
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
    main().session().awardPanels.ShowBadge(4 * 7 + 2);
    main().session().awardPanels.ShowRibbon(9, false);
    main().session().awardPanels.ShowMedal(5, false);
    EXPECT_EQ(Control<QLabel>("La_medalname")->text(), "Combat Infantry Medal");
    main().FormActivate();
    EXPECT_EQ(names(), first);
}

TEST_F(MainWindowTest, StatisticsOnStartLooksUpTheNicknameElseTheLeaderboardRefreshes) {
    const struct {
        const char* settings;
        const char* boxText;
        int refreshes;
    } cases[] = {
        {"getstatsonstart=1\ngetstatsnick=43891204\n", "43891204", 0},
        {"getstatsonstart=0\ngetstatsnick=43891204\n", "Alpha", 1},
        {"getstatsonstart=1\n", "Alpha", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(QStringLiteral("[General]\nshowpaypalform=0\n") + QString::fromUtf8(c.settings) +
                      QStringLiteral("[Favoriten]\nFav1=Alpha\n"));
        Create();
        int refreshes = 0;
        main().session().lookup.RefreshPersonalLeaderboard = [&] { ++refreshes; };
        main().FormActivate();
        EXPECT_EQ(Control<QComboBox>("Ed_Username")->currentText(), QString::fromLatin1(c.boxText));
        EXPECT_EQ(refreshes, c.refreshes);
        EXPECT_FALSE(main().statsOnStartPending());
        if (c.refreshes == 0) {
            EXPECT_EQ(main().session().state.history.value(0), "43891204");
        }
        main().session().lookup.RefreshPersonalLeaderboard = nullptr;
        program_.reset();
    }
}

// Stored proxy settings that cannot be used: the program goes without the proxy and says once,
// naming the setting, what is wrong; the rest of the first activation runs as usual.
TEST_F(MainWindowTest, UnusableStoredProxySettingsAreNamedOnceAndNoProxyIsUsed) {
    const struct {
        const char* name;
        const char* proxy;
        const char* message;
    } cases[] = {
        {"port not a whole number", "Host=proxy.invalid\nPort=abc\n",
         "The proxy is not used: [Proxy Settings] Port in Settings.ini is \"abc\", not a port number from 1 to "
         "65535. Set it under Options, Connection."},
        {"port empty", "Host=proxy.invalid\nPort=\n",
         "The proxy is not used: [Proxy Settings] Port in Settings.ini is \"\", not a port number from 1 to "
         "65535. Set it under Options, Connection."},
        {"host empty", "Host=\nPort=8080\n",
         "The proxy is not used: [Proxy Settings] Host in Settings.ini is empty. Set it under Options, "
         "Connection."},
        {"damaged stored password", "Host=proxy.invalid\nPort=8080\nAuthentication=1\nPassword=XYZ\n",
         "The proxy is not used: [Proxy Settings] Password in Settings.ini cannot be read. Enter it again under "
         "Options, Connection."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(QStringLiteral("[Proxy Settings]\nProxysupport=1\n") + QString::fromUtf8(c.proxy) +
                      QStringLiteral("[General]\nupdatecheck=1\nshowpaypalform=1\ngetstatsonstart=1\n"
                                     "getstatsnick=43891204\n"));
        sink_.messages.clear();
        CreateAndActivate();
        const QStringList errors = sink_.texts(MessageType::Error);
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_EQ(errors.first(), QString::fromUtf8(c.message));
        // The lookup of statistics on start goes out without the proxy and says nothing more of it.
        EXPECT_EQ(errors.filter(QStringLiteral("proxy"), Qt::CaseInsensitive).size(), 1) << errors.join(u'|').toStdString();
        EXPECT_EQ(program_->updater().versionChecksRequested(), 1) << "the update check still runs";
        EXPECT_TRUE(program_->paypal().isVisible()) << "the donation reminder still opens";
        EXPECT_EQ(Control<QComboBox>("Ed_Username")->currentText(), "43891204")
            << "statistics on start still run";
        EXPECT_EQ(program_->updater().proxy().host, "") << "the updater goes without the proxy";
        EXPECT_EQ(program_->updater().proxy().port, 0);
        program_.reset();
    }
}

TEST_F(MainWindowTest, ExportTimersStartAtFirstActivation) {
    const struct {
        const char* settings;
        bool genActive, uplActive;
        int geninterv, uplinterv;
    } cases[] = {
        {"Autogen=1\nGeninterv=0\nAutoupl=1\nUplinterv=-5\n", true, true, 1, 1},
        {"Autogen=1\nGeninterv=3\n", true, false, 3, 20},
        {"Autoupl=1\nUplinterv=7\n", false, true, 20, 7},
        {"", false, false, 20, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(
            QStringLiteral("[General]\nshowpaypalform=0\n[Favoriten]\nFav1=12345\n[Export Settings]\n") +
            QString::fromUtf8(c.settings));
        Create();
        main().session().view.setValue(QStringLiteral("Load/PB_fortschrittgesamt"), 60);
        main().FormActivate();
        EXPECT_EQ(main().timerAutoGen().isActive(), c.genActive);
        EXPECT_EQ(main().timerAutoUpl().isActive(), c.uplActive);
        EXPECT_EQ(main().timerAutoGen().interval(), 60000);
        EXPECT_EQ(main().timerAutoUpl().interval(), 60000);
        EXPECT_EQ(main().session().settings.geninterv, c.geninterv);
        EXPECT_EQ(main().session().settings.uplinterv, c.uplinterv);
        // A lookup restarts the overall gauge; only a timer at start starts one here.
        const bool lookupStarted = c.genActive || c.uplActive;
        EXPECT_EQ(main().session().view.value(QStringLiteral("Load/PB_fortschrittgesamt")),
                  lookupStarted ? 0 : 60);
        EXPECT_FALSE(main().genRequested()) << "start-up lookups request no export";
        program_.reset();
    }
}

TEST_F(MainWindowTest, TimerTickStartsALookupWhenItsIntervalIsReached) {
    WriteSettings(
        QStringLiteral("[General]\nshowpaypalform=0\n[Favoriten]\nFav1=12345\n[Export Settings]\nAutogen=1\n"
                       "Geninterv=3\nAutoupl=1\nUplinterv=2\n"));
    CreateAndActivate();
    // A tick while the start-up lookup still runs would leave the work to it: let it end first.
    QElapsedTimer waited;
    waited.start();
    while (main().session().dispatcher.inFlight() > 0 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(main().session().dispatcher.inFlight(), 0);
    ViewModel& view = main().session().view;
    const QString gauge = QStringLiteral("Load/PB_fortschrittgesamt");
    for (int tick = 1; tick <= 2; ++tick) {
        view.setValue(gauge, 40);
        main().TimerAutoGenTimer();
        EXPECT_EQ(view.value(gauge), 40) << "tick " << tick;
        EXPECT_EQ(main().genTicks(), tick);
    }
    main().TimerAutoGenTimer();
    EXPECT_EQ(view.value(gauge), 0) << "the third tick starts the lookup";
    EXPECT_EQ(main().genTicks(), 0);
    EXPECT_TRUE(main().genRequested());

    EXPECT_FALSE(main().uplRequested());
    main().TimerAutoUplTimer();
    EXPECT_FALSE(main().uplRequested());
    main().TimerAutoUplTimer();
    EXPECT_TRUE(main().uplRequested());
    EXPECT_EQ(main().uplTicks(), 0);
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
    EXPECT_EQ(items, QStringList({"12345", "Alpha", "Bravo"}));
    EXPECT_EQ(box->currentText(), "12345") << "the box keeps its text";

    box->setEditText(QStringLiteral("Bravo"));
    Q_EMIT box->lineEdit()->returnPressed();
    EXPECT_EQ(main().session().state.history, QStringList({"Bravo", "12345", "Alpha"}));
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
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(edit->text(), "Sol") << "nothing from the history is written into the box";
    ASSERT_NE(box->completer(), nullptr);
    EXPECT_EQ(box->completer()->completionMode(), QCompleter::PopupCompletion);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QWidget* popup = box->completer()->popup();
    QApplication::sendEvent(popup && popup->isVisible() ? static_cast<QWidget*>(popup) : edit, &enter);
    ASSERT_FALSE(main().session().state.history.isEmpty());
    EXPECT_EQ(main().session().state.history.first(), "Sol");
}

TEST_F(MainWindowTest, ClosingReleasesTheAnswerTablesAndEndsTheProgram) {
    Create();
    MainState& state = main().session().state;
    state.mainStats = std::make_unique<TStats>();
    state.mapStats = std::make_unique<TStats>();
    state.rankStats = std::make_unique<TStats>();
    state.friendStats = std::make_unique<TStats>();
    int closed = 0;
    QObject::connect(&main(), &TMainForm::closed, [&] { ++closed; });
    main().show();
    main().close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(state.mainStats, nullptr);
    EXPECT_EQ(state.mapStats, nullptr);
    EXPECT_EQ(state.rankStats, nullptr);
    EXPECT_EQ(state.friendStats, nullptr);
}

}  // namespace
}  // namespace kelmora
