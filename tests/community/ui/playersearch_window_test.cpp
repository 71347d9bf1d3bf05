// The search window: its list, sorting by a clicked column, the double click.
// With KELMORA_PNG_DIR set, the window is saved there as playersearch.png.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "answers.h"
#include "common/ui/view_binder.h"
#include "common/messages.h"
#include "community/player_search.h"
#include "community/ui/playersearch_window.h"
#include "sample_service.h"
#include "support/wait_for.h"
#include "service/search_answer.h"
#include "session/session.h"
#include "stats/table_layout.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// The session needs a sink, but these tests judge the window alone, so messages are dropped.
class NullSink : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

// Drives the window through the session's view: rows and visibility are set there, and the binder
// carries them to the widgets. No search runs in this fixture.
class PlayersearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<Session>(sink_, clock_);
        main_ = std::make_unique<QWidget>();
        window_ = std::make_unique<TPlayersearch>(*session_);
        // The main widget is the parent and deletes the binder. It is declared after session_, so
        // the binder goes before the view it is bound to.
        binder_ = new ViewBinder(session_->view, *main_, main_.get());
        // The window has to be registered before rows and visibility are set below, since it is
        // the binder that brings them to its widgets.
        binder_->addWindow(window_.get());
        list_ = window_->findChild<QTreeWidget*>(QStringLiteral("LV_Players"));
        ASSERT_NE(list_, nullptr);
        // What the search shows for "a" from the sample service.
        std::vector<QStringList> rows;
        // The sample answer is taken straight from the function that makes it, without a server,
        // and read with the program's own parser, so the rows have the form a real search gives.
        const QString answer = QString::fromStdString(
            sample::AnswerFor("/ASP/searchforplayers.aspx?where=a&nick=a", {1700000000, "", ""}).body);
        // The order is that of the columns: number, name, PID, score.
        for (const PlayerMatch& m : ReadPlayerMatches(answer)) rows.push_back({m.number, m.nick, m.pid, m.score});
        // The tests click a row by its index and compare neighbours, which would prove little on
        // an empty or very short list.
        ASSERT_GT(rows.size(), 3u);
        session_->view.replaceRows(QString::fromLatin1(kListPlayers), rows);
        session_->view.setVisible(kPlayerSearchWindow, true);
    }
    // The cells of one column from top to bottom, as currently sorted.
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < list_->topLevelItemCount(); ++r) out.append(list_->topLevelItem(r)->text(c));
        return out;
    }

    NullSink sink_;
    test::TestClock clock_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<QWidget> main_;
    std::unique_ptr<TPlayersearch> window_;
    ViewBinder* binder_ = nullptr;
    // Belongs to the window; the pointer is valid as long as window_ is.
    QTreeWidget* list_ = nullptr;
};

TEST_F(PlayersearchWindowTest, ShowsTheMatchesAndSortsByTheClickedColumn) {
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->windowTitle(), "Playersearch");
    const QStringList headers{list_->headerItem()->text(0), list_->headerItem()->text(1), list_->headerItem()->text(2),
                              list_->headerItem()->text(3)};
    EXPECT_EQ(headers, (QStringList{"#", "Name", "PID", "Score"}));
    // Saved before the first header click, so the picture shows the rows in the order they were
    // delivered.
    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty())
        window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/playersearch.png"));

    // Emitting the header's signal stands for a click. The first click on a column sorts upwards,
    // a second one on the same column downwards.
    Q_EMIT list_->header()->sectionClicked(3);
    QStringList scores = column(3);
    // Scores are compared as numbers, since as text 1000 would come before 200. Equal neighbours
    // are fine.
    for (int r = 1; r < scores.size(); ++r) EXPECT_LE(scores[r - 1].toInt(), scores[r].toInt()) << r;
    Q_EMIT list_->header()->sectionClicked(3);
    scores = column(3);
    for (int r = 1; r < scores.size(); ++r) EXPECT_GE(scores[r - 1].toInt(), scores[r].toInt()) << r;
    // Another column starts upwards again, although the last sort went downwards.
    Q_EMIT list_->header()->sectionClicked(1);
    const QStringList names = column(1);
    // Both names are turned to upper case first, so the expected order ignores case: "alpha" comes
    // before "Bravo".
    for (int r = 1; r < names.size(); ++r) EXPECT_LE(names[r - 1].toUpper().compare(names[r].toUpper()), 0) << r;
}

TEST_F(PlayersearchWindowTest, DoubleClickAsksForALookupByPidAndCloses) {
    QList<QStringList> requested;
    QObject::connect(window_.get(), &TPlayersearch::lookupRequested,
                     [&](const QString& pid, const QString& nick) { requested.append({pid, nick}); });
    // Row 1 instead of row 0, so a window that asks for the first row whatever was clicked would
    // fail.
    Q_EMIT list_->itemDoubleClicked(list_->topLevelItem(1), 0);
    ASSERT_EQ(requested.size(), 1);
    // The signal carries PID and then name, the reverse of the column order.
    EXPECT_EQ(requested[0], (QStringList{list_->topLevelItem(1)->text(2), list_->topLevelItem(1)->text(1)}));
    EXPECT_FALSE(window_->isVisible());
    // The session's view has to learn that the window closed; otherwise it would still count as
    // shown, and showing it again below might be taken for no change.
    EXPECT_FALSE(session_->view.isVisible(kPlayerSearchWindow, true));
    // The next search that finds players shows the window again.
    session_->view.setVisible(kPlayerSearchWindow, true);
    EXPECT_TRUE(window_->isVisible());
}

// "All services" in the window, against sample services side by side: a good one, one that
// answers garbage and one that fails. With KELMORA_PNG_DIR set, the window is saved there as
// playersearch_all.png.
class AllServicesWindowTest : public PlayersearchWindowTest {
protected:
    // The base class builds session, window and binder first; the services are then entered into
    // that session's settings.
    void SetUp() override {
        PlayersearchWindowTest::SetUp();
        QList<StatsServiceEntry> list;
        // The order matters: the tests and the faults below address the services by index, 0 for
        // the good one, 1 for garbage and 2 for the failing one.
        for (const char* name : {"Good", "Garbage", "Failing"}) {
            auto service = std::make_unique<sample::SampleService>();
            ASSERT_GT(service->start(), 0);
            // The URL is read after the start and before the service is moved into the vector.
            list.append({QString::fromLatin1(name), QString::fromStdString(service->baseUrl())});
            services_.push_back(std::move(service));
        }
        services_[1]->setFault("/ASP/searchforplayers.aspx", "garbage");
        services_[2]->setFault("/ASP/searchforplayers.aspx", "status:500");
        session_->config.changeUnsaved([&](Settings& s) {
            s.statsServicesListed = true;
            s.statsServices = list;
            s.httpTimeOut = 5000;
        });
        // The good service is the one in use, so a search without "All services" goes there alone.
        session_->addresses.stats = list[0].url;
        // Counts completed searches. Tests compare the counter with an earlier value, because a
        // search ends later, in the event loop.
        QObject::connect(&session_->playerSearch, &PlayerSearchController::finished, [this] { ++finished_; });
        choice_ = window_->findChild<QCheckBox*>(QStringLiteral("CB_allservices"));
        failures_ = window_->findChild<QLabel*>(QStringLiteral("La_servicefailures"));
        ASSERT_TRUE(choice_ && failures_);
    }
    // The session goes first, so that none of its searches can outlive the service it asks.
    void TearDown() override {
        session_.reset();
        for (auto& s : services_) s->stop();
    }
    void search(const QString& text) {
        // Taken before the search starts, so even one that finished at once would be counted.
        const int before = finished_;
        session_->playerSearch.Bu_PlayersearchClick(text);
        ASSERT_TRUE(test::WaitFor([&] { return finished_ > before; }, 20000));
    }

    std::vector<std::unique_ptr<sample::SampleService>> services_;
    QCheckBox* choice_ = nullptr;
    QLabel* failures_ = nullptr;
    int finished_ = 0;
};

TEST_F(AllServicesWindowTest, FailingAndGarbageServicesShowOneLineEachBesideTheGoodRows) {
    search("ranger");  // the service in use only: no Service column, no failure line
    EXPECT_TRUE(list_->isColumnHidden(4));
    EXPECT_TRUE(failures_->isHidden());
    EXPECT_EQ(list_->topLevelItemCount(), 4);
    EXPECT_TRUE(choice_->isEnabled());
    EXPECT_EQ(window_->findChild<QLabel*>(QStringLiteral("La_searchservice"))->text(), "Good");

    // Kept for the whole test: this click brings the counter to before + 1, and the last click is
    // awaited with a value above that.
    const int before = finished_;
    choice_->click();  // searches again, everywhere
    ASSERT_TRUE(test::WaitFor([&] { return finished_ > before; }, 20000));
    EXPECT_TRUE(session_->playerSearch.allServicesChosen());
    EXPECT_FALSE(list_->isColumnHidden(4));
    EXPECT_EQ(list_->headerItem()->text(4), "Service");
    // Four rows, as in the search on the good service alone: the two broken services add no rows
    // and take none away.
    EXPECT_EQ(column(4), (QStringList{"Good", "Good", "Good", "Good"}));
    EXPECT_FALSE(failures_->isHidden());
    // The lines are sorted because the order in which the two services fail is not fixed.
    QStringList lines = failures_->text().split(u'\n');
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"Failing failed: HTTP-Error: 500", "Garbage answered something that is no search answer."}));
    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty())
        window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/playersearch_all.png"));

    // A double click asks for the lookup on the row's service.
    QStringList requested;
    // This slot also takes the signal's third argument, the service's URL; with rows from several
    // services the PID alone would not say where to look.
    QObject::connect(window_.get(), &TPlayersearch::lookupRequested,
                     [&](const QString& pid, const QString&, const QString& url) { requested = {pid, url}; });
    Q_EMIT list_->itemDoubleClicked(list_->topLevelItem(2), 0);
    EXPECT_EQ(requested, (QStringList{list_->topLevelItem(2)->text(2), session_->settings.statsServices[0].url}));

    // Off again: the service in use alone, as before.
    session_->view.setVisible(kPlayerSearchWindow, true);
    choice_->click();
    ASSERT_TRUE(test::WaitFor([&] { return finished_ > before + 1; }, 20000));
    EXPECT_TRUE(list_->isColumnHidden(4));
    EXPECT_TRUE(failures_->isHidden());
}

TEST_F(AllServicesWindowTest, TheChoiceIsNotOfferedWithOneService) {
    // The right side copies the first entry into a new list before the old one is replaced, which
    // leaves the good service alone.
    session_->config.changeUnsaved([&](Settings& s) { s.statsServices = {s.statsServices[0]}; });
    // The choice is set although there is nothing to choose from. After the search the box has to
    // be disabled and unchecked, with the rows of the one service shown as usual.
    session_->playerSearch.setAllServices(true);
    search("ranger");
    EXPECT_FALSE(choice_->isEnabled());
    EXPECT_FALSE(choice_->isChecked());
    EXPECT_TRUE(list_->isColumnHidden(4));
    EXPECT_EQ(list_->topLevelItemCount(), 4);
}

}  // namespace
}  // namespace kelmora
