// The lookup history in the main window, against the sample service: a completed lookup is
// kept, the history window opens from the menu and the nickname line, a stored lookup is
// shown marked as stored, a failed lookup offers the last stored state, and a damaged history
// file is set aside with a message.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeView>

#include "app/history_hookup.h"
#include "app/main_form.h"
#include "common/ui/eliding_label.h"
#include "common/ui/status_panel.h"
#include "common/view_model.h"
#include "history/history_store.h"
#include "history/stored_view.h"
#include "history/ui/history_window.h"
#include "session/session.h"
#include "support/program_fixture.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

using test::WaitFor;

class HistoryInMainWindow : public test::ProgramFixture {
protected:
    HistoryHookup& hookup() { return *main().findChild<HistoryHookup*>(); }
    QString nickLine() { return main().findChild<QLabel*>("La_Nickrank")->text(); }
    QString statusBar() { return main().findChild<StatusPanel*>("SB_Status")->text(); }

    void lookup(const QString& text, bool completes = true) {
        main().findChild<QComboBox*>("Ed_Username")->setEditText(text);
        main().Ed_EingabeClick();
        EXPECT_TRUE(WaitFor([&] { return session().dispatcher.inFlight() == 0; }));
        QApplication::processEvents();
        if (completes) {
            EXPECT_EQ(session().view.value("Load/PB_fortschrittgesamt"), 100);
        }
    }
};

TEST_F(HistoryInMainWindow, KeepsLookupsAndShowsAStoredOneMarked) {
    startProgram();
    main().FormActivate();
    lookup("Havoc_Ranger");
    ASSERT_EQ(hookup().store().lookups("45012873").size(), 1u);
    const QString live = nickLine();
    EXPECT_EQ(live, "Havoc_Ranger, Brigadier General (45012873)");

    // The menu item and a double click on the nickname line open the window on this player.
    QAction* item = main().findChild<QAction*>("MI_History");
    ASSERT_TRUE(item);
    item->trigger();
    THistory* window = &hookup().showHistory();
    window->hide();
    QLabel* line = main().findChild<QLabel*>("La_Nickrank");
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(line, &click);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pid(), "45012873");
    auto* list = window->findChild<QTreeView*>("LV_history");
    ASSERT_TRUE(list && list->model());
    ASSERT_EQ(list->model()->rowCount(), 1);

    // A row opens that lookup in the main window, marked as stored in the line and status bar.
    const QModelIndex row = list->model()->index(0, 0);
    list->setCurrentIndex(row);
    Q_EMIT list->doubleClicked(row);
    QApplication::processEvents();
    const StoredLookup stored = *hookup().store().latest("45012873");
    const QString mark = StoredMark(session().language, stored.lookedUp);
    EXPECT_EQ(nickLine(), mark + QStringLiteral(" \u2014 ") + live);
    EXPECT_EQ(statusBar(), mark);
    EXPECT_EQ(session().state.shownStoredAt, stored.lookedUp);
    EXPECT_EQ(hookup().store().lookups("45012873").size(), 1u);
    // Shown in the window, the marked line is longer than the bar has room for: its middle
    // gives way, so the mark and the rank and PID both show, and the whole line is its hint.
    main().show();
    QApplication::processEvents();
    auto* shown = qobject_cast<ElidingLabel*>(line);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->shownText().startsWith(QStringLiteral("stored "))) << qPrintable(shown->shownText());
    EXPECT_TRUE(shown->shownText().endsWith(QStringLiteral("General (45012873)"))) << qPrintable(shown->shownText());
    if (shown->shownText() != nickLine()) EXPECT_EQ(shown->toolTip(), nickLine());
    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty())
        main().grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/main_stored.png"));
}

// The history window is made at its first use, long after the start applied the language: it
// takes the language in force then, and so does the History menu.
TEST_F(HistoryInMainWindow, TheHistoryWindowAndMenuSpeakTheLanguageInForce) {
    ASSERT_NO_FATAL_FAILURE(useLanguage("deutsch.xml"));
    startProgram();
    main().FormActivate();
    EXPECT_EQ(main().findChild<QAction*>("MI_History")->text(), QStringLiteral("&Karriereverlauf"));
    EXPECT_EQ(main().findChild<QMenu*>("MI_HistoryMenu")->title(), QStringLiteral("&Verlauf"));
    const QString rankTitle = session().language.arranktitel[3];

    THistory& window = hookup().showHistory();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Karriereverlauf"));
    auto* list = window.findChild<QTreeView*>("LV_history");
    ASSERT_TRUE(list && list->model());
    EXPECT_EQ(list->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Spielzeit"));
    // The program's own tables are left as they were.
    EXPECT_EQ(session().language.arranktitel[3], rankTitle);

    // The texts built while the program runs speak it too: the count line, the offer after a
    // failed lookup and the mark of the stored state.
    EXPECT_EQ(window.findChild<QLabel*>("La_historyplayer")->text(), QStringLiteral("Noch kein Spieler abgefragt"));
    lookup("Havoc_Ranger");
    hookup().showHistory();
    EXPECT_EQ(window.findChild<QLabel*>("La_historyplayer")->text(),
              QStringLiteral("Havoc_Ranger (45012873): 1 gespeicherte Abfrage"));
    service_.setFault("/ASP/getawardsinfo.aspx", "status:503");
    lookup("Havoc_Ranger", false);
    auto* offer = main().findChild<QPushButton*>("Bu_showstored");
    ASSERT_TRUE(offer);
    const QString date = StoredDate(hookup().store().latest("45012873")->lookedUp);
    EXPECT_EQ(offer->text(), QStringLiteral("Stand vom %1 anzeigen").arg(date));
    offer->click();
    EXPECT_EQ(statusBar(), QStringLiteral("Stand vom ") + date);
    EXPECT_TRUE(nickLine().startsWith(QStringLiteral("Stand vom ") + date + QStringLiteral(" \u2014 Havoc_Ranger")))
        << qPrintable(nickLine());
}

TEST_F(HistoryInMainWindow, AFailedLookupOffersTheLastStoredState) {
    startProgram();
    main().FormActivate();
    lookup("Havoc_Ranger");
    service_.setFault("/ASP/getawardsinfo.aspx", "status:503");
    lookup("Havoc_Ranger", false);
    auto* offer = main().findChild<QPushButton*>("Bu_showstored");
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->isHidden());
    EXPECT_TRUE(offer->text().startsWith("Show stored ")) << qPrintable(offer->text());
    offer->click();
    EXPECT_TRUE(offer->isHidden());
    EXPECT_TRUE(session().state.shownStoredAt.isValid());
    EXPECT_TRUE(nickLine().startsWith(QStringLiteral("stored "))) << qPrintable(nickLine());

    // The next lookup takes the offer away; a completed one ends the stored view.
    service_.clearFaults();
    lookup("Havoc_Ranger");
    EXPECT_TRUE(offer->isHidden());
    EXPECT_FALSE(session().state.shownStoredAt.isValid());
    EXPECT_EQ(nickLine(), "Havoc_Ranger, Brigadier General (45012873)");
}

TEST_F(HistoryInMainWindow, ADamagedFileIsSetAsideWithAMessageAndLookupsGoOn) {
    {
        QFile f(home_.filePath("history.sqlite"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, '\x7f'));
    }
    startProgram();
    main().FormActivate();
    EXPECT_TRUE(sink_.texts(MessageType::Information).isEmpty()) << "the file is opened at its first use";
    lookup("Havoc_Ranger");
    const QStringList information = sink_.texts(MessageType::Information);
    ASSERT_EQ(information.size(), 1);
    EXPECT_TRUE(information[0].contains(home_.filePath("history.sqlite")));
    EXPECT_TRUE(information[0].contains(".damaged-"));
    EXPECT_EQ(hookup().store().lookups("45012873").size(), 1u);
    lookup("Havoc_Ranger");
    EXPECT_EQ(sink_.texts(MessageType::Information).size(), 1) << "told once";
}

TEST_F(HistoryInMainWindow, AStoreFailureIsReportedOnceInTheStatusBar) {
    // A history written by a newer program is left alone: nothing is stored, the lookups work.
    {
        HistoryStore future(home_.filePath("history.sqlite"), clock_);
        ASSERT_TRUE(future.open().ok);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "future");
        db.setDatabaseName(home_.filePath("history.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("PRAGMA user_version=99");
    }
    QSqlDatabase::removeDatabase("future");
    startProgram();
    main().FormActivate();
    EXPECT_EQ(statusBar(), "Kelmora") << "the file is opened at its first use";
    lookup("Havoc_Ranger");
    EXPECT_EQ(nickLine(), "Havoc_Ranger, Brigadier General (45012873)");
    EXPECT_TRUE(statusBar().startsWith("History not saved: ")) << qPrintable(statusBar());
    session().view.setText("SB_Status", "Kelmora");
    lookup("Havoc_Ranger");
    EXPECT_EQ(nickLine(), "Havoc_Ranger, Brigadier General (45012873)");
    EXPECT_EQ(statusBar(), "Kelmora") << "reported once, not after every lookup";
}

// A PID lookup whose answers cannot be read: one message, the progress window red, nothing
// more asked of the service, and nothing kept in the history (nor a failure to keep it told).
TEST_F(HistoryInMainWindow, AnUnreadableLookupShowsOneMessageAndKeepsNothing) {
    startProgram();
    main().FormActivate();
    service_.setFault("*", "garbage");
    ASSERT_TRUE(WaitFor([&] { return session().dispatcher.inFlight() == 0; }));
    service_.clearRequestLog();
    sink_.messages.clear();
    lookup("45012873", false);
    EXPECT_EQ(sink_.texts(MessageType::Error).size(), 1) << sink_.texts().join(" | ").toStdString();
    std::vector<std::string> asked;
    for (const auto& r : service_.requestLog()) asked.push_back(r.target.substr(0, r.target.find('?')));
    EXPECT_EQ(asked, std::vector<std::string>{"/ASP/getplayerinfo.aspx"}) << "nothing sent after the failure";
    EXPECT_EQ(session().view.color("Load/La_status"), StatusColor::Red);
    EXPECT_TRUE(session().view.isVisible("Load"));
    EXPECT_TRUE(hookup().store().lookups("45012873").empty());
    EXPECT_FALSE(statusBar().startsWith("History not saved")) << qPrintable(statusBar());
}

// The status bar follows the latest lookup: a lookup that could not be kept says so, and the
// next one that is kept takes that text away again.
TEST_F(HistoryInMainWindow, TheStatusBarFollowsTheLatestLookup) {
    startProgram();
    main().FormActivate();
    HistoryStore& store = hookup().store();
    store.busyTimeoutMs = 50;
    store.busyRetries = 0;
    ASSERT_TRUE(store.open().ok);  // takes the short wait
    // A lookup while another program holds the history's write lock, so it cannot be kept;
    // `meanwhile` runs before the lock is let go.
    auto lockedLookup = [&](const std::function<void()>& meanwhile) {
        const QString locker = QStringLiteral("locker");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", locker);
            db.setDatabaseName(home_.filePath("history.sqlite"));
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(QSqlQuery(db).exec("BEGIN EXCLUSIVE"));
            lookup("Havoc_Ranger");
            EXPECT_TRUE(statusBar().startsWith("History not saved: ")) << qPrintable(statusBar());
            meanwhile();
            EXPECT_TRUE(QSqlQuery(db).exec("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(locker);
    };

    lockedLookup([] {});
    lookup("Havoc_Ranger");
    EXPECT_EQ(store.lookups("45012873").size(), 1u);
    EXPECT_EQ(statusBar(), "Kelmora") << "the next lookup kept takes the failure away";

    // A text written there since is not the history's to take away.
    lockedLookup([&] { session().view.setText("SB_Status", "Exported on 01.03.2026 10:30:00 (UTC)"); });
    lookup("Havoc_Ranger");
    EXPECT_EQ(statusBar(), "Exported on 01.03.2026 10:30:00 (UTC)");
}

}  // namespace
}  // namespace kelmora
