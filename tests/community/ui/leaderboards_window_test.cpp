// The "Leaderboards" window against the sample service: the list tree, paging, the columns of
// each list, finding a player, double click, copying and sorting rows, a list changed before
// its answer came, and the texts of both shipped language files.
// With KELMORA_PNG_DIR set, the window is saved there as leaderboards.png.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/language_tables.h"
#include "common/settings.h"
#include "common/ui/language_apply.h"
#include "community/ui/leaderboards_window.h"
#include "sample_service.h"
#include "service/request.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

using W = TLeaderboards;

// The list most tests use. The sample service has 57 players in it, enough for three pages.
const LeaderboardCategory kRisingStars{LeaderboardType::RisingStar, 0};

// The texts and rank tables of a shipped language file.
bool LoadShipped(LanguageTables& language, const QString& file) {
    // The loader takes a home folder and a file name, so the file is copied into a temporary home
    // with its own settings file, and the source tree stays untouched. The folder is deleted on
    // return.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("lng"));
    if (!QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + file, home.filePath(QStringLiteral("lng/") + file)))
        return false;
    IniFile ini(home.filePath(QStringLiteral("Settings.ini")));
    WriteFirstStart(ini);
    // Any result other than Applied counts as a failure, so a test cannot go on with a language
    // that was loaded in some other way.
    return LoadLanguageVariables(home.path(), file, language) == LanguageLoadResult::Applied;
}

// The window talks to a real sample service over HTTP, so results arrive through the event loop.
// Tests therefore wrap what they do in Await() and look at the widgets afterwards.
class LeaderboardsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample::SampleServiceOptions options;
        // A fixed time keeps the service's answers the same on each run, which the exact figures
        // in the tests depend on.
        options.fixedTime = 1262304000;
        service_ = std::make_unique<sample::SampleService>(options);
        // The service has to be running before its base URL is read, and the URL has to be set
        // before the window is built with the addresses.
        ASSERT_GT(service_->start(), 0);
        addresses_.stats = QString::fromStdString(service_->baseUrl());
        ASSERT_TRUE(LoadShipped(language_, QStringLiteral("english.xml")));
        window_ = std::make_unique<TLeaderboards>(settings_, addresses_, language_);
        // Failed fetches are reported through this signal too, with ok() false, so Await() also
        // works for the error cases.
        QObject::connect(window_.get(), &TLeaderboards::resultShown,
                         [this](const LeaderboardResult& r) { results_.push_back(r); });
        rows_ = child<QTreeWidget>("LV_lbrows");
    }

    // Looks through all levels below the window by object name, which also finds actions. A name
    // that is not found is reported with the name itself.
    template <class T>
    T* child(const char* name) const {
        T* found = window_->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* label) const { return child<QLabel>(label)->text(); }
    bool enabled(const char* button) const { return child<QPushButton>(button)->isEnabled(); }
    // Runs `action` and waits for the result it brings.
    LeaderboardResult Await(const std::function<void()>& action) {
        // The count is taken before the action runs, so a result that arrives while it is still
        // running is not missed.
        const std::size_t before = results_.size();
        action();
        EXPECT_TRUE(test::WaitFor([&] { return results_.size() > before; }));
        // The last result is returned. If nothing ever came, a default one is returned, after the
        // expectation above has already failed.
        return results_.empty() ? LeaderboardResult{} : results_.back();
    }
    // click() does nothing on a disabled button, so inside Await() a wrongly disabled button shows
    // up as a result that does not come.
    void Click(const char* button) { child<QPushButton>(button)->click(); }
    // The cells' shown text from top to bottom, in the order the view has at that moment, which is
    // how the sorting test sees a change.
    QStringList Column(int c) const {
        QStringList out;
        for (int r = 0; r < rows_->topLevelItemCount(); ++r) out.append(rows_->topLevelItem(r)->text(c));
        return out;
    }
    // Five flags in the order score, kills, deaths, time, accuracy; true means hidden. This relies
    // on the column numbers from Score to Accuracy following one another.
    QList<bool> Hidden() const {
        QList<bool> out;
        for (int c = W::Score; c <= W::Accuracy; ++c) out.append(rows_->isColumnHidden(c));
        return out;
    }

    // Settings, addresses and language are declared before the window that is built on them, so
    // they are destroyed after it.
    Settings settings_;
    ServiceAddresses addresses_;
    // The last test loads another file into this same object while the window is open and expects
    // the window to follow.
    LanguageTables language_;
    std::unique_ptr<sample::SampleService> service_;
    std::unique_ptr<TLeaderboards> window_;
    std::vector<LeaderboardResult> results_;
    // Owned by the window; kept here because nearly every check reads it.
    QTreeWidget* rows_ = nullptr;
};

TEST_F(LeaderboardsWindowTest, TreeListsEveryLeaderboardAndPagesGoBackAndForth) {
    auto* tree = child<QTreeWidget>("TV_lbcategories");
    ASSERT_EQ(tree->topLevelItemCount(), 5);
    QList<int> children;
    for (int g = 0; g < 5; ++g) children.append(tree->topLevelItem(g)->childCount());
    // Children per group, in tree order. Group 1 holds the rising stars, group 2 the kits and
    // group 4 the weapons; later tests select items by these positions.
    EXPECT_EQ(children, (QList<int>{4, 1, 7, 7, 9}));
    EXPECT_FALSE(tree->topLevelItem(4)->child(0)->icon(0).isNull()) << "weapons carry their pictures";

    ASSERT_TRUE(Await([&] { window_->showCategory(kRisingStars); }).ok());
    // A list opened from code moves the tree's selection as well, so tree and rows agree.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(1)->child(0));
    // 57 players at 20 a page make pages of 20, 20 and 17 rows.
    EXPECT_EQ(rows_->topLevelItemCount(), 20);
    EXPECT_EQ(text("La_lbpage"), "Page 1 of 3");
    EXPECT_EQ(text("La_lbtotal"), "57 players");
    EXPECT_EQ(text("La_lbtitle"), QString::fromUtf8("Rising Stars \u2013 Score of the week"));
    EXPECT_FALSE(enabled("Bu_lbprev"));
    EXPECT_FALSE(enabled("Bu_lbfirst"));
    EXPECT_TRUE(enabled("Bu_lbnext"));
    // Score and time; no kills, deaths or accuracy.
    EXPECT_EQ(Hidden(), (QList<bool>{false, true, true, false, true}));

    // One click and what the window must show after it. `first` is the position in the top row:
    // (page - 1) * 20 + 1, so 41 on page 3.
    struct Step {
        const char* button;
        int page;
        int rows;
        const char* first;
    };
    // The steps build on one another, starting from page 1: next to 2, next to 3, first to 1, last
    // to 3, back to 2. Reordering them changes the expected pages.
    for (const Step& s : {Step{"Bu_lbnext", 2, 20, "21"}, Step{"Bu_lbnext", 3, 17, "41"}, Step{"Bu_lbfirst", 1, 20, "1"},
                          Step{"Bu_lblast", 3, 17, "41"}, Step{"Bu_lbprev", 2, 20, "21"}}) {
        SCOPED_TRACE(s.button);
        ASSERT_TRUE(Await([&] { Click(s.button); }).ok());
        EXPECT_EQ(rows_->topLevelItemCount(), s.rows);
        EXPECT_EQ(rows_->topLevelItem(0)->text(W::Position), s.first);
        EXPECT_EQ(text("La_lbpage"), QStringLiteral("Page %1 of 3").arg(s.page));
        // On page 3 "next" is off and "back" is on; on page 1 it is the other way round; on page 2
        // both are on.
        EXPECT_EQ(enabled("Bu_lbnext"), s.page < 3);
        EXPECT_EQ(enabled("Bu_lbprev"), s.page > 1);
    }
    // A group chosen in the tree opens its first list.
    ASSERT_TRUE(Await([&] { tree->setCurrentItem(tree->topLevelItem(2)); }).ok());
    EXPECT_EQ(window_->category(), (LeaderboardCategory{LeaderboardType::Kit, 0}));
    // Kit lists show kills, deaths and time, but neither score nor accuracy.
    EXPECT_EQ(Hidden(), (QList<bool>{true, false, false, false, true}));
}

TEST_F(LeaderboardsWindowTest, EachListShowsItsFiguresAsTheyAreRead) {
    ASSERT_TRUE(Await([&] { window_->showCategory({LeaderboardType::Weapon, 0}); }).ok());
    // A weapon list hides just the score.
    EXPECT_EQ(Hidden(), (QList<bool>{true, false, false, false, false}));
    ASSERT_EQ(rows_->topLevelItemCount(), 10);
    // Two or more digits for the hours: they run on past a day, as in 160:44:50, instead of
    // wrapping at 24.
    const QRegularExpression hms(QStringLiteral("^\\d{2,}:\\d{2}:\\d{2}$"));
    for (int r = 0; r < rows_->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = rows_->topLevelItem(r);
        EXPECT_TRUE(hms.match(item->text(W::Time)).hasMatch()) << item->text(W::Time).toStdString();
        EXPECT_TRUE(item->text(W::Accuracy).endsWith(u'%'));
        EXPECT_FALSE(item->text(W::Deaths).isEmpty()) << "read from the detahsby column";
        EXPECT_FALSE(item->icon(W::Rank).isNull());
        EXPECT_FALSE(item->toolTip(W::Rank).isEmpty()) << "the rank's title";
    }
    EXPECT_EQ(rows_->topLevelItem(0)->text(W::Nick), "GeneralHavoc");
    EXPECT_EQ(rows_->topLevelItem(0)->text(W::Accuracy), "25%");
    EXPECT_EQ(rows_->topLevelItem(0)->text(W::Time), "160:44:50");

    // An empty list is a successful result, not an error. It still counts as page 1 of 1, and a
    // status line explains the missing rows.
    const LeaderboardResult empty = Await([&] { window_->showCategory({LeaderboardType::Vehicle, 5}); });
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(rows_->topLevelItemCount(), 0);
    EXPECT_EQ(text("La_lbstatus"), "No players in this list");
    EXPECT_EQ(text("La_lbpage"), "Page 1 of 1");
    EXPECT_FALSE(enabled("Bu_lbnext"));

    // The fault covers the path and so whichever list is asked for next. The failure has to reach
    // the status line with the HTTP code in it.
    service_->setFault("/ASP/getleaderboard.aspx", "status:500");
    EXPECT_FALSE(Await([&] { window_->showCategory({LeaderboardType::Kit, 2}); }).ok());
    EXPECT_EQ(text("La_lbstatus"), "The leaderboard could not be fetched: HTTP-Error: 500");
}

TEST_F(LeaderboardsWindowTest, FindingAPlayerSelectsHisRowOnHisPage) {
    ASSERT_TRUE(Await([&] { window_->showCategory(kRisingStars); }).ok());
    child<QLineEdit>("Ed_lbplayer")->setText(QStringLiteral("Foo Bar"));
    // One click has to do three things: find the player's position, open the page it lies on, here
    // the second, and select his row.
    ASSERT_TRUE(Await([&] { Click("Bu_lbfind"); }).ok());
    EXPECT_EQ(text("La_lbpage"), "Page 2 of 3");
    ASSERT_NE(rows_->currentItem(), nullptr);
    EXPECT_EQ(rows_->currentItem()->text(W::Nick), "Foo Bar");
    EXPECT_TRUE(rows_->currentItem()->isSelected());
    // Exactly one row is selected, so the search leaves no other selection beside the row it
    // found.
    EXPECT_EQ(rows_->selectedItems().size(), 1);

    // "Find me" without a player of one's own says what to do, and sends nothing.
    service_->clearRequestLog();
    // Await() is not used, because without an own player no request goes out and no result would
    // come.
    Click("Bu_lbfindme");
    EXPECT_EQ(text("La_lbstatus"), language_.text(Txt::LbNoOwnPlayer));
    EXPECT_TRUE(service_->requestLog().empty());
    // The own player is given as a function that returns the player id. The expected row shows the
    // nick, so the id was matched, not the name.
    window_->setOwnPlayer([] { return QStringLiteral("46004141"); });
    ASSERT_TRUE(Await([&] { Click("Bu_lbfindme"); }).ok());
    EXPECT_EQ(text("La_lbpage"), "Page 3 of 3");
    EXPECT_EQ(rows_->currentItem()->text(W::Nick), "Reserve_41");
    EXPECT_EQ(service_->requestLog().size(), 1u) << "the own row with the rows of its page";

    ASSERT_TRUE(Await([&] { window_->showCategory({LeaderboardType::Vehicle, 5}); }).ok());
    // Two different failures: this player exists but has no place in the empty list, while the
    // next name is unknown altogether. Each has its own text.
    EXPECT_FALSE(Await([&] { window_->findPlayer(QStringLiteral("Foo Bar")); }).ok());
    EXPECT_EQ(text("La_lbstatus"), "Foo Bar is not in this list");
    EXPECT_FALSE(Await([&] { window_->findPlayer(QStringLiteral("Nobody Here")); }).ok());
    EXPECT_EQ(text("La_lbstatus"), "No player Nobody Here found");
}

TEST_F(LeaderboardsWindowTest, RowsAreLookedUpCopiedAndSortedWithinThePage) {
    ASSERT_TRUE(Await([&] { window_->showCategory({LeaderboardType::Weapon, 0}); }).ok());
    std::vector<QStringList> lookups;
    QObject::connect(window_.get(), &TLeaderboards::lookupRequested,
                     [&](const QString& pid, const QString& nick) { lookups.push_back({pid, nick}); });
    QTreeWidgetItem* second = rows_->topLevelItem(1);
    // The signal is emitted directly, so the test needs neither a shown window nor mouse
    // coordinates.
    Q_EMIT rows_->itemDoubleClicked(second, W::Nick);
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0], (QStringList{second->text(W::Pid), second->text(W::Nick)}));

    // Sorting by time orders by the seconds (100 hours after 99), within the page only.
    const QStringList nicks = Column(W::Nick);
    rows_->sortByColumn(W::Time, Qt::DescendingOrder);
    QList<double> seconds;
    for (int r = 0; r < rows_->topLevelItemCount(); ++r) {
        const QStringList hms = rows_->topLevelItem(r)->text(W::Time).split(u':');
        // Turns the shown cell back into seconds: 160:44:50 gives 160 * 3600 + 44 * 60 + 50 =
        // 578690.
        seconds.append(hms[0].toDouble() * 3600 + hms[1].toDouble() * 60 + hms[2].toDouble());
    }
    // Ascending when read from the back means descending from the front; equal times are allowed.
    EXPECT_TRUE(std::is_sorted(seconds.rbegin(), seconds.rend()));
    // The page has to span from under 10 to over 100 hours for the check to mean something:
    // compared as text, 99:00:00 would stand before 160:44:50.
    EXPECT_GT(seconds.front(), 100 * 3600.0);
    EXPECT_LT(seconds.back(), 10 * 3600.0);
    QStringList sorted = Column(W::Nick), unsorted = nicks;
    sorted.sort();
    unsorted.sort();
    // The same names before and after, whatever their order: sorting rearranged the page and
    // brought in no row from another one.
    EXPECT_EQ(sorted, unsorted);
    // Sorting by position restores the order in which the service sent the rows.
    rows_->sortByColumn(W::Position, Qt::AscendingOrder);
    EXPECT_EQ(Column(W::Nick), nicks);

    // The copy holds the selected rows' shown cells, the rank by its title.
    rows_->topLevelItem(0)->setSelected(true);
    // Rows 1 and 3 leave a gap, so the copy has to follow the selection and not a range from first
    // to last.
    rows_->topLevelItem(2)->setSelected(true);
    child<QAction>("MI_lbcopy")->trigger();
    const QStringList lines = QApplication::clipboard()->text().split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    const QStringList cells = lines[0].split(u'\t');
    // Nine cells: the hidden score column leaves no empty cell behind. The rank, which the list
    // shows as a picture, is written out as its title.
    EXPECT_EQ(cells, (QStringList{"1", language_.arranktitel[21], "GeneralHavoc", "45377120", "GB", "8689", "5522",
                                  "160:44:50", "25%"}));
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("3\t")));
}

TEST_F(LeaderboardsWindowTest, TheListChosenLastIsTheOneShown) {
    // The delay keeps the first list's answer on its way while the second list is chosen.
    service_->setLatencyMs(150);
    auto* tree = child<QTreeWidget>("TV_lbcategories");
    window_->showCategory(kRisingStars);
    tree->setCurrentItem(tree->topLevelItem(4)->child(3));
    ASSERT_TRUE(test::WaitFor([&] { return !results_.empty(); }));
    // More than twice the delay, so a late answer for the rising stars would have arrived by now.
    // A single result shows that it was dropped.
    test::RunEventsFor(400);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(window_->category(), (LeaderboardCategory{LeaderboardType::Weapon, 3}));
    EXPECT_EQ(window_->shownPage().category, window_->category());
    // The columns have to belong to the list chosen last as well: a weapon list has accuracy and
    // no score.
    EXPECT_TRUE(rows_->isColumnHidden(W::Score));
    EXPECT_FALSE(rows_->isColumnHidden(W::Accuracy));
}

TEST_F(LeaderboardsWindowTest, EveryTextComesFromTheLanguageFiles) {
    // Texts as a user of the given file sees them: a button, a tree group, a column header and a
    // line put together with numbers.
    struct Case {
        const char* file;
        const char* next;
        const char* weapons;
        const char* accuracy;
        const char* page;
    };
    for (const Case& c : {Case{"english.xml", "&Next >", "Weapons", "Accuracy", "Page 1 of 3"},
                          Case{"deutsch.xml", "&Weiter >", "Waffen", "Trefferquote", "Seite 1 von 3"}}) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(LoadShipped(language_, QString::fromLatin1(c.file)));
        // The file is read in two ways: LoadShipped() fills the tables the window was built with,
        // and this tree supplies the captions that are set on the widgets.
        const auto root = ReadLanguageFile(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + QLatin1String(c.file));
        ASSERT_TRUE(root);
        const LanguageElement* element = root->child(window_->objectName());
        ASSERT_TRUE(element);
        ApplyLanguageToWindow(window_.get(), *element);
        EXPECT_EQ(child<QPushButton>("Bu_lbnext")->text(), QString::fromUtf8(c.next));
        EXPECT_EQ(child<QTreeWidget>("TV_lbcategories")->topLevelItem(4)->text(0), QString::fromUtf8(c.weapons));
        EXPECT_EQ(rows_->headerItem()->text(W::Accuracy), QString::fromUtf8(c.accuracy));
        // The page line is checked only after a new result has been shown with the language just
        // loaded.
        ASSERT_TRUE(Await([&] { window_->showCategory(kRisingStars); window_->showPage(1); }).ok());
        EXPECT_EQ(text("La_lbpage"), QString::fromUtf8(c.page));

        // Every control and caption of the window has a name, and the file names each one
        // that shows a text of its own.
        for (QObject* o : window_->findChildren<QObject*>()) {
            // Other children, such as layouts and scroll bars, are skipped, as they carry no
            // caption.
            const bool control = qobject_cast<QAbstractButton*>(o) || qobject_cast<QAction*>(o) ||
                                 qobject_cast<QLineEdit*>(o) || qobject_cast<QTreeWidget*>(o) || qobject_cast<QLabel*>(o);
            if (!control) continue;
            EXPECT_FALSE(o->objectName().isEmpty()) << o->metaObject()->className();
            // Buttons and actions always need an entry. Of the other controls just this label and
            // the list with its headers do; a label such as the page line gets its text while the
            // window runs.
            const bool ownText = qobject_cast<QAbstractButton*>(o) || qobject_cast<QAction*>(o) ||
                                 o->objectName() == QLatin1String("La_lbplayer") || o->objectName() == QLatin1String("LV_lbrows");
            if (ownText) {
                EXPECT_TRUE(element->child(o->objectName())) << o->objectName().toStdString();
            }
        }
    }
    // Runs after the loop, so the picture shows the window in the language of the last case,
    // German.
    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty()) {
        window_->show();
        QApplication::processEvents();
        window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/leaderboards.png"));
    }
}

}  // namespace
}  // namespace kelmora
