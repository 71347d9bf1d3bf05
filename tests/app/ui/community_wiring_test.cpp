// The main window's search button, the search window's double click, the Top Ten box and the
// Unlocks page, wired together in the program against the sample service.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/history_hookup.h"
#include "app/main_form.h"
#include "history/history_store.h"
#include "community/ui/playersearch_window.h"
#include "session/session.h"
#include "stats/ui/unlocks_page.h"
#include "support/program_fixture.h"

namespace kelmora {
namespace {

// Starts the program against the sample service with a timeout of its own, and reads that
// service's request log to see which players were really looked up.
class CommunityWiring : public test::ProgramFixture {
protected:
    void SetUp() override {
        // Leaves SetUp if the base fixture failed, because the settings and the program depend on
        // it.
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        // Written before startProgram so that the program finds the value when it starts.
        settings().WriteInteger(QStringLiteral("General"), QStringLiteral("HttpTimeOut"), 3000);
        startProgram();
    }
    QComboBox* nickBox() { return main().findChild<QComboBox*>(QStringLiteral("Ed_Username")); }
    // Types `text` into the nickname box and presses the search button.
    void searchFor(const QString& text) {
        nickBox()->setEditText(text);
        main().findChild<QPushButton*>(QStringLiteral("Bu_Playersearch"))->click();
    }
    // Reads the log of the service in use; the static form below takes another service, such as
    // the second one in TwoServices.
    std::vector<std::string> pidsLookedUp() const { return pidsLookedUpAt(service_); }
    static std::vector<std::string> pidsLookedUpAt(const sample::SampleService& service) {
        std::vector<std::string> out;
        for (const auto& r : service.requestLog()) {
            const auto t = r.target;
            // The prefix is 28 characters long, so the PID starts at 28: with "&" at 36 the length
            // is 36 - 28 = 8 digits. Without an "&" the length is huge and substr takes the rest
            // of the text. Requests with info=mtm- are skipped so that they add no further entry
            // for the same player.
            if (t.rfind("/ASP/getplayerinfo.aspx?pid=", 0) == 0 && t.find("info=mtm-") == std::string::npos)
                out.push_back(t.substr(28, t.find('&') - 28));
        }
        return out;
    }
};

// Follows a search from the button to the result list, and from a double click there to a lookup.
// Column 1 of the list holds the nickname and column 2 the PID.
TEST_F(CommunityWiring, SearchButtonAndDoubleClickLookUpByPid) {
    searchFor(QStringLiteral("ranger"));
    settle();
    TPlayersearch& search = program_->playersearch();
    ASSERT_TRUE(search.isVisible());
    auto* list = search.findChild<QTreeWidget*>(QStringLiteral("LV_Players"));
    ASSERT_EQ(list->topLevelItemCount(), 4);
    // PID and nickname are copied before the double click, so the later comparisons do not depend
    // on what the list holds by then.
    const QString pid = list->topLevelItem(2)->text(2);
    const QString nick = list->topLevelItem(2)->text(1);
    // The signal is emitted directly in place of a mouse double click, so the connected slots have
    // run when this line returns; that is why the window can be checked as closed before settling.
    Q_EMIT list->itemDoubleClicked(list->topLevelItem(2), 1);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(nickBox()->currentText(), nick);  // the lookup ran by PID, the box shows the nickname
    settle();
    // Exactly one entry: the search itself must not count as a lookup, and the double click must
    // start only one.
    EXPECT_EQ(pidsLookedUp(), std::vector<std::string>{pid.toStdString()});
    EXPECT_EQ(main().session().state.history.value(0), pid);

    // A text of digits alone brings up the message asking for a search text.
    searchFor(QStringLiteral("45012873"));
    ASSERT_FALSE(sink_.messages.isEmpty());
    EXPECT_EQ(sink_.messages.back().type, MessageType::Information);
    EXPECT_EQ(sink_.messages.back().text, main().session().language.msg(Msg::EnterSearchText));
}

// One lookup by nickname must reach both the Top Ten list and the Unlocks page. The language texts
// and the weapon shown are then checked again after the window is activated.
TEST_F(CommunityWiring, LookupRefreshesTopTenAndFillsTheUnlocksPage) {
    // Chosen before the lookup, so the list that arrives is already the one headed "Kills" in
    // column 3.
    main().findChild<QComboBox*>(QStringLiteral("CB_Topten"))->setCurrentIndex(3);
    nickBox()->setEditText(QStringLiteral("Havoc_Ranger"));
    main().Ed_EingabeClick();
    settle();
    auto* topTen = main().findChild<QTreeWidget*>(QStringLiteral("LV_Topten"));
    EXPECT_EQ(topTen->headerItem()->text(3), main().session().language.msg(Msg::Kills));
    EXPECT_EQ(topTen->topLevelItem(0)->text(1), "GeneralHavoc");
    // Havoc_Ranger has every unlock.
    for (const char* picture : {"Im_11", "Im_77", "Im_555"})
        EXPECT_FALSE(main().findChild<QLabel*>(QString::fromLatin1(picture))->isHidden()) << picture;

    // Calls the page's click handler directly; the weapon name must change to the L96A1, so that
    // the return to the DAO-12 below proves something.
    main().findChild<UnlocksPage*>()->Im_11Click(QStringLiteral("Image70"));
    EXPECT_TRUE(main().findChild<QLabel*>(QStringLiteral("La_Weaponname"))->text().startsWith(QLatin1String("L96A1")));
    main().FormActivate();  // every activation brings the DAO-12 back
    EXPECT_TRUE(main().findChild<QLabel*>(QStringLiteral("La_Weaponname"))->text().startsWith(QLatin1String("DAO-12 (")));
    // The first activation applies the language file; the combat list keeps its "Kills".
    EXPECT_EQ(topTen->headerItem()->text(3), main().session().language.msg(Msg::Kills));

    // Saves pictures of two pages only when the variable names a directory; unset and empty both
    // skip it, and nothing is asserted here.
    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty()) {
        auto* tabs = main().findChild<QTabWidget*>(QStringLiteral("Tabmain"));
        for (int page : {0, 6}) {
            tabs->setCurrentIndex(page);
            // Lets the page change be laid out and painted before the window is grabbed.
            QCoreApplication::processEvents();
            main().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/main_page%1.png").arg(page));
        }
    }
    // The name is expected in the box before settling, so it must be filled in by the double click
    // itself and not by a reply.
    Q_EMIT topTen->itemDoubleClicked(topTen->topLevelItem(1), 0);
    EXPECT_EQ(nickBox()->currentText(), topTen->topLevelItem(1)->text(1));
    settle();
}

// Two services in the list: the search window asks both with "All services", and a double click
// on a row of the second looks the player up there for that lookup alone.
class TwoServices : public CommunityWiring {
protected:
    // Calls the SetUp of ProgramFixture and not that of CommunityWiring, which would start the
    // program before the list of services is written. The timeout is therefore set again here.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        sample::SampleServiceOptions options;
        options.players = sample::PlayerSet::Second;
        second_ = std::make_unique<sample::SampleService>(options);
        ASSERT_GT(second_->start(), 0);
        IniFile ini = settings();
        ini.WriteInteger(QStringLiteral("General"), QStringLiteral("HttpTimeOut"), 3000);
        // The same address as Url1 below, which makes "Sample" the service in use and "Second"
        // merely a listed one.
        ini.WriteString(QStringLiteral("Services"), QStringLiteral("StatsBaseUrl"), serviceUrl());
        // The count goes with the numbered keys below: Name1 and Url1 up to Name2 and Url2.
        ini.WriteInteger(QStringLiteral("Statistics Services"), QStringLiteral("Count"), 2);
        ini.WriteString(QStringLiteral("Statistics Services"), QStringLiteral("Name1"), QStringLiteral("Sample"));
        ini.WriteString(QStringLiteral("Statistics Services"), QStringLiteral("Url1"), serviceUrl());
        ini.WriteString(QStringLiteral("Statistics Services"), QStringLiteral("Name2"), QStringLiteral("Second"));
        ini.WriteString(QStringLiteral("Statistics Services"), QStringLiteral("Url2"), secondUrl());
        startProgram();
    }
    // The program's fixture is torn down first, while the second service can still answer.
    void TearDown() override {
        CommunityWiring::TearDown();
        second_->stop();
    }
    QString secondUrl() const { return QString::fromStdString(second_->baseUrl()); }
    QLabel* label(const char* name) { return main().findChild<QLabel*>(QString::fromLatin1(name)); }

    std::unique_ptr<sample::SampleService> second_;
};

// Searches one service, then both, and double-clicks a row from the second. The lookup must go
// there without changing the service in use, which the next lookup from the box confirms.
TEST_F(TwoServices, DoubleClickOnARowOfTheSecondServiceLooksUpThereForThatLookupAlone) {
    searchFor(QStringLiteral("ranger"));
    settle();
    TPlayersearch& search = program_->playersearch();
    ASSERT_TRUE(search.isVisible());
    auto* list = search.findChild<QTreeWidget*>(QStringLiteral("LV_Players"));
    auto* everywhere = search.findChild<QCheckBox*>(QStringLiteral("CB_allservices"));
    ASSERT_TRUE(everywhere && everywhere->isEnabled());
    EXPECT_FALSE(everywhere->isChecked());
    // The column naming the service stays hidden while only one service is searched.
    EXPECT_TRUE(list->isColumnHidden(4));
    EXPECT_EQ(list->topLevelItemCount(), 4);

    everywhere->click();  // searches again, on both services
    // The replies arrive later, so the test waits for the count to go from the 4 rows of the first
    // service to 6.
    ASSERT_TRUE(test::WaitFor([&] { return list->topLevelItemCount() == 6; }));
    EXPECT_FALSE(list->isColumnHidden(4));
    EXPECT_EQ(list->headerItem()->text(4), "Service");
    // Found by the service name because the order of the rows is not assumed; -1 means no such row
    // and stops the test before a missing item is used.
    int row = -1;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->text(4) == "Second") row = r;
    ASSERT_GE(row, 0);
    const QString pid = list->topLevelItem(row)->text(2);
    Q_EMIT list->itemDoubleClicked(list->topLevelItem(row), 1);
    EXPECT_FALSE(search.isVisible());
    settle();
    QCoreApplication::processEvents();

    // Asked of the second service only; the service in use stays the setting.
    EXPECT_EQ(pidsLookedUpAt(*second_), std::vector<std::string>{pid.toStdString()});
    // The other half of the check: the first service's log must hold no lookup, although it was
    // searched twice.
    EXPECT_TRUE(pidsLookedUp().empty());
    // The service in use is compared in three places, the session's addresses, its settings and
    // the stored file, since a change could slip into just one.
    EXPECT_EQ(session().addresses.stats, serviceUrl());
    EXPECT_EQ(session().settings.statsBaseUrl, serviceUrl());
    EXPECT_EQ(settings().ReadString(QStringLiteral("Services"), QStringLiteral("StatsBaseUrl"), QString()), serviceUrl());
    // The heading names the service; the history keeps the lookup under it.
    EXPECT_TRUE(label("La_lookupservice")->isVisibleTo(&main()));
    EXPECT_EQ(label("La_lookupservice")->text(), "on Second");
    EXPECT_EQ(session().state.lookupServiceName, "Second");
    HistoryStore& store = main().findChild<HistoryHookup*>()->store();
    // The store is asked by PID and service address together, so the same PID under the first
    // service must give nothing.
    ASSERT_EQ(store.lookups(pid, secondUrl()).size(), 1u);
    EXPECT_TRUE(store.lookups(pid, serviceUrl()).empty());

    // The next lookup from the box goes to the service in use, and the heading names none.
    nickBox()->setEditText(pid);
    main().Ed_EingabeClick();
    settle();
    // The first service's log was empty until now, so this single entry can only come from the
    // lookup just made.
    EXPECT_EQ(pidsLookedUp(), std::vector<std::string>{pid.toStdString()});
    // Asks whether the label would show within the main window, which does not depend on the
    // window itself being on screen.
    EXPECT_FALSE(label("La_lookupservice")->isVisibleTo(&main()));
    EXPECT_TRUE(session().state.lookupServiceName.isEmpty());
}

}  // namespace
}  // namespace kelmora
