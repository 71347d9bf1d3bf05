// The Top Ten box: selector, caption of the score column, double click, highlight, what it
// takes from a language file, rendering.
// With KELMORA_PNG_DIR set, the box is saved there once per category (top_ten_<id>.png).
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "answers.h"
#include "common/ui/language_apply.h"
#include "common/ui/view_binder.h"
#include "common/messages.h"
#include "community/top_ten.h"
#include "community/ui/top_ten_box.h"
#include "session/session.h"
#include "stats/ui/overview_page.h"
#include "support/qstring_printer.h"
#include "support/test_http_server.h"
#include "support/wait_for.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

// Builds the overview page in a window of its own, wires it to a Session with ConnectTopTenBox and
// a ViewBinder, and checks what the list and the selector then show. Rows arrive in two ways:
// ReadTopTen puts a sample answer straight into the session's view, or the derived fixture lets
// the box fetch one from a local HTTP server. Both take their bodies from sample::AnswerFor, so
// the names expected after a fetch can be worked out without the network. Nicks the box wants
// looked up are only recorded.
class NullSink : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

// The target asks for place 1, none before it and nine after it, which makes ten rows. The second
// argument equals the one in the server's handler below, so direct and fetched lists for one id
// can be compared.
QString Leaderboard(const char* id) {
    return QString::fromStdString(
        sample::AnswerFor(std::string("/ASP/getleaderboard.aspx?type=score&id=") + id + "&pos=1&before=0&after=9",
                          {1700000000, "", ""})
            .body);
}

class TopTenBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<Session>(sink_, clock_);
        // Entries 44 and 49 supply the score column's caption: the tests expect 44 for category 3
        // and 49 for the other three.
        session_->language.arlanguage[44] = QStringLiteral("Kills");
        session_->language.arlanguage[49] = QStringLiteral("Score");
        window_ = std::make_unique<QWidget>();
        window_->resize(1000, 620);
        window_->setLayout(new QHBoxLayout);
        window_->layout()->addWidget(new OverviewPage(window_.get()));
        binder_ = new ViewBinder(session_->view, *window_, window_.get());
        // The callback stands where a real lookup would start, so a test sees exactly which nicks
        // were asked for and in what order.
        ConnectTopTenBox(*window_, *session_, [this](const QString& nick) { lookups_.append(nick); });
        binder_->applyAll();
        window_->show();
        list_ = window_->findChild<QTreeWidget*>(QStringLiteral("LV_Topten"));
        selector_ = window_->findChild<QComboBox*>(QStringLiteral("CB_Topten"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers unchecked.
        ASSERT_TRUE(list_ && selector_);
    }

    // Members are destroyed in reverse order: the window goes before the session its widgets were
    // connected to, and the session before the sink and clock it was built with. Keep this order.
    NullSink sink_;
    test::TestClock clock_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<QWidget> window_;
    ViewBinder* binder_ = nullptr;
    // Not owned: the list and the selector are children of window_ and die with it.
    QTreeWidget* list_ = nullptr;
    QComboBox* selector_ = nullptr;
    QStringList lookups_;
};

TEST_F(TopTenBoxTest, StartsWithTenRowsAndADoubleClickDoesNothing) {
    ASSERT_EQ(list_->topLevelItemCount(), 10);
    EXPECT_EQ(list_->topLevelItem(9)->text(0), "10");
    EXPECT_EQ(list_->topLevelItem(9)->text(4), "00:00:00");
    // Emitting the signal replaces a real mouse double click. No leaderboard has been read yet, so
    // the row holds no player to look up.
    Q_EMIT list_->itemDoubleClicked(list_->topLevelItem(2), 1);
    EXPECT_TRUE(lookups_.isEmpty());
    EXPECT_EQ(selector_->currentIndex(), 0);
    EXPECT_EQ(selector_->count(), 4);
}

TEST_F(TopTenBoxTest, CategoryCaptionAndDoubleClick) {
    // The order matters: each position is at once the selector's index and the category number, so
    // "combat" must stay at 3.
    const char* const ids[] = {"overall", "commander", "team", "combat"};
    for (int c = 0; c < 4; ++c) {
        // QComboBox reports a change made from code through currentIndexChanged but not through
        // activated, which is kept for the user. The category must follow, yet no request may
        // start.
        selector_->setCurrentIndex(c);
        EXPECT_EQ(session_->topTen.category(), c);
        EXPECT_EQ(session_->dispatcher.inFlight(), 0);  // choosing fetches nothing
        ReadTopTen(Leaderboard(ids[c]), session_->topTen.category(), session_->view, session_->language);
        EXPECT_EQ(list_->headerItem()->text(3), c == 3 ? "Kills" : "Score");
        if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty())
            window_->findChild<QWidget*>(QStringLiteral("GB_Topten"))
                ->grab()
                .save(QString::fromLocal8Bit(dir) + QStringLiteral("/top_ten_%1.png").arg(QLatin1String(ids[c])));
    }
    // The loop ended on "combat", so its rows are the ones compared and double-clicked here.
    EXPECT_EQ(list_->topLevelItem(0)->text(1), session_->view.rows(QStringLiteral("LV_Topten"))[0][1]);
    // Column 2 is reported as clicked, but the nick must come from column 1. Comparing the whole
    // list also proves there was just one lookup.
    Q_EMIT list_->itemDoubleClicked(list_->topLevelItem(3), 2);
    EXPECT_EQ(lookups_, QStringList{list_->topLevelItem(3)->text(1)});
}

// A language file renames the overview captions and the list's columns. The box's after-apply
// step makes the categories follow the captions and keeps the score caption the core chose
// for the rows shown; before any rows were read the file's caption stays.
TEST_F(TopTenBoxTest, LanguageFileRenamesTheCategoriesAndKeepsTheCoresScoreCaption) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid() && QDir(dir.path()).mkpath(QStringLiteral("lng")));
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file closes when the lambda ends, so the bytes are on disk before load() reads them.
        file.write(bytes);
    };
    write(QStringLiteral("Settings.ini"), "[Languages]\nlng=test.xml\n");
    write(QStringLiteral("lng/test.xml"), R"(<Kelmora><MainForm>
        <La_ovglobal Caption="Gesamt"/><LA_OVCOMMANDER Caption="Kommandant"/>
        <La_ovteam Caption="Teamarbeit"/><La_ovcombat Caption="Kampf"/>
        <LV_Topten><Columns><Column Index="3" Caption="Punkte"/><Column Index="1" Caption="Spieler"/></Columns></LV_Topten>
    </MainForm></Kelmora>)");
    // The captions in the file stand under a MainForm element, so the test window takes that name
    // before the first load.
    window_->setObjectName(QStringLiteral("MainForm"));
    // A choice other than 0 shows whether the index survives the renaming; a selector that fell
    // back to its first item would fail the check below.
    selector_->setCurrentIndex(3);
    LanguageTables tables;
    auto load = [&] {
        return LoadLanguageIntoWindows(dir.path(), QStringLiteral("test.xml"), tables,
                                       [this] { ApplyLanguageToTopTen(*window_, *session_); });
    };

    ASSERT_EQ(load(), LanguageLoadResult::Applied);
    EXPECT_EQ(selector_->itemText(0), "Gesamt");
    EXPECT_EQ(selector_->itemText(1), "Kommandant");
    EXPECT_EQ(selector_->itemText(2), "Teamarbeit");
    EXPECT_EQ(selector_->itemText(3), "Kampf");
    EXPECT_EQ(selector_->currentIndex(), 3);
    EXPECT_EQ(list_->headerItem()->text(3), "Punkte");

    ReadTopTen(Leaderboard("combat"), session_->topTen.category(), session_->view, session_->language);
    ASSERT_EQ(list_->headerItem()->text(3), "Kills");
    // The file offers "Punkte" again, but rows have been read since the first load, so "Kills" has
    // to win. Column 1 has no such rule and keeps the file's caption.
    ASSERT_EQ(load(), LanguageLoadResult::Applied);
    EXPECT_EQ(list_->headerItem()->text(3), "Kills");
    EXPECT_EQ(list_->headerItem()->text(1), "Spieler");
    EXPECT_EQ(selector_->currentIndex(), 3);
}

// The box against a leaderboard service: what the user chooses is fetched and shown.
class TopTenBoxServiceTest : public TopTenBoxTest {
protected:
    void SetUp() override {
        server_.on("/ASP/getleaderboard.aspx", [](const test::RecordedRequest& r) {
            return test::Reply::text(sample::AnswerFor(r.target, {1700000000, "", ""}).body);
        });
        ASSERT_GT(server_.start(), 0);
        TopTenBoxTest::SetUp();
        // Possible only now: the base SetUp creates the session, and the address comes from the
        // started server.
        session_->addresses.stats = server_.baseUrl();
    }
    // A key pressed on the closed selector, as the user chooses with the keyboard.
    void pressKey(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers before it returns and needs no keyboard focus, so the new index can
        // be checked at once.
        QCoreApplication::sendEvent(selector_, &press);
    }
    // The `id` of every leaderboard request so far, in order.
    std::vector<std::string> requestedIds() const {
        std::vector<std::string> ids;
        for (const test::RecordedRequest& r : server_.requests()) ids.push_back(r.param("id"));
        return ids;
    }
    // Takes the total number of requests since the server started, not the number of new ones. The
    // count alone could be reached before the reply is handled, hence the wait for nothing in
    // flight as well. Surplus requests pass here and show up in requestedIds().
    bool settled(size_t requests) const {
        return test::WaitFor([&] { return server_.requests().size() >= requests && session_->dispatcher.inFlight() == 0; });
    }
    QStringList nicknames() const {
        QStringList out;
        for (int r = 0; r < list_->topLevelItemCount(); ++r) out.append(list_->topLevelItem(r)->text(1));
        return out;
    }
    // Runs the same answer through ReadTopTen into a view of its own, so the session's view, which
    // the list shows, stays untouched.
    QStringList expectedNicknames(const char* id) {
        ViewModel view;
        InitTopTen(view);
        ReadTopTen(Leaderboard(id), TopTenCategoryIndex(QLatin1String(id)), view, session_->language);
        QStringList out;
        for (const QStringList& row : view.rows(QStringLiteral("LV_Topten"))) out.append(row.value(1));
        return out;
    }

    test::TestHttpServer server_;
};

TEST_F(TopTenBoxServiceTest, ChoosingACategoryLoadsIt) {
    pressKey(Qt::Key_Down);  // the user picks "Commander"
    ASSERT_EQ(selector_->currentIndex(), 1);
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(requestedIds(), std::vector<std::string>{"commander"});
    EXPECT_EQ(nicknames(), expectedNicknames("commander"));

    // End jumps from index 1 to 3 in one step, so "team" must not appear among the requested ids.
    pressKey(Qt::Key_End);  // ... then "Combat"
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(requestedIds(), (std::vector<std::string>{"commander", "combat"}));
    EXPECT_EQ(nicknames(), expectedNicknames("combat"));
    EXPECT_EQ(list_->headerItem()->text(3), "Kills");

    // Refresh fetches the category in the box again.
    window_->findChild<QPushButton*>(QStringLiteral("Bu_RefreshTT"))->click();
    ASSERT_TRUE(settled(3));
    EXPECT_EQ(requestedIds().back(), "combat");

    // A language file that refills the items moves the index without the user: no request.
    selector_->clear();
    // The index goes from 3 to -1 on clear(), to 0 with the first item added and back to 3 below,
    // all without a key or click.
    selector_->addItems({"Gesamt", "Kommandant", "Teamarbeit", "Kampf"});
    selector_->setCurrentIndex(3);
    // Gives queued events a chance to run, so a request started late would still be noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(session_->dispatcher.inFlight(), 0);
    EXPECT_EQ(server_.requests().size(), 3u);
    EXPECT_EQ(session_->topTen.category(), 3);
}

// A double click highlights the row it looks up; the next lookup or the next rows read leave
// no row highlighted, since the row may then hold another player.
TEST_F(TopTenBoxServiceTest, NoRowStaysHighlightedAfterANewLookupOrNewRows) {
    window_->findChild<QPushButton*>(QStringLiteral("Bu_RefreshTT"))->click();
    ASSERT_TRUE(settled(1));
    const struct {
        const char* name;
        std::function<void()> next;
    } cases[] = {
        {"a lookup starts", [this] { Q_EMIT session_->lookup.lookupStarted(); }},
        {"the list is read again", [this] {
             // Read before the click, so the expected total holds whatever the earlier steps
             // requested.
             const size_t before = server_.requests().size();
             window_->findChild<QPushButton*>(QStringLiteral("Bu_RefreshTT"))->click();
             ASSERT_TRUE(settled(before + 1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidgetItem* row = list_->topLevelItem(4);
        list_->setCurrentItem(row);
        // Makes sure there is a highlight to lose; otherwise the checks after next() would prove
        // nothing.
        ASSERT_TRUE(row->isSelected());
        c.next();
        EXPECT_TRUE(list_->selectedItems().isEmpty());
        // Qt keeps the current item apart from the selection, so clearing one does not prove the
        // other is gone.
        EXPECT_EQ(list_->currentItem(), nullptr);
    }
}

}  // namespace
}  // namespace kelmora
