// The search window: its list, sorting by a clicked column, the double click.
// With KELMORA_PNG_DIR set, the window is saved there as playersearch.png.
#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "answers.h"
#include "common/ui/view_binder.h"
#include "common/messages.h"
#include "community/player_search.h"
#include "community/ui/playersearch_window.h"
#include "service/search_answer.h"
#include "session/session.h"
#include "stats/table_layout.h"
#include "support/qstring_printer.h"
#include "support/test_clock.h"

namespace kelmora {
namespace {

class NullSink : public MessageSink {
public:
    void showMessage(MessageType, const QString&) override {}
};

class PlayersearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<Session>(sink_, clock_);
        main_ = std::make_unique<QWidget>();
        window_ = std::make_unique<TPlayersearch>(*session_);
        binder_ = new ViewBinder(session_->view, *main_, main_.get());
        binder_->addWindow(window_.get());
        list_ = window_->findChild<QTreeWidget*>(QStringLiteral("LV_Players"));
        ASSERT_NE(list_, nullptr);
        // What the search shows for "a" from the sample service.
        std::vector<QStringList> rows;
        const QString answer = QString::fromStdString(
            sample::AnswerFor("/ASP/searchforplayers.aspx?where=a&nick=a", {1700000000, "", ""}).body);
        for (const PlayerMatch& m : ReadPlayerMatches(answer)) rows.push_back({m.number, m.nick, m.pid, m.score});
        ASSERT_GT(rows.size(), 3u);
        session_->view.replaceRows(QString::fromLatin1(kListPlayers), rows);
        session_->view.setVisible(kPlayerSearchWindow, true);
    }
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
    QTreeWidget* list_ = nullptr;
};

TEST_F(PlayersearchWindowTest, ShowsTheMatchesAndSortsByTheClickedColumn) {
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(window_->windowTitle(), "Playersearch");
    const QStringList headers{list_->headerItem()->text(0), list_->headerItem()->text(1), list_->headerItem()->text(2),
                              list_->headerItem()->text(3)};
    EXPECT_EQ(headers, (QStringList{"#", "Name", "PID", "Score"}));
    if (const QByteArray dir = qgetenv("KELMORA_PNG_DIR"); !dir.isEmpty())
        window_->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/playersearch.png"));

    Q_EMIT list_->header()->sectionClicked(3);
    QStringList scores = column(3);
    for (int r = 1; r < scores.size(); ++r) EXPECT_LE(scores[r - 1].toInt(), scores[r].toInt()) << r;
    Q_EMIT list_->header()->sectionClicked(3);
    scores = column(3);
    for (int r = 1; r < scores.size(); ++r) EXPECT_GE(scores[r - 1].toInt(), scores[r].toInt()) << r;
    Q_EMIT list_->header()->sectionClicked(1);
    const QStringList names = column(1);
    for (int r = 1; r < names.size(); ++r) EXPECT_LE(names[r - 1].toUpper().compare(names[r].toUpper()), 0) << r;
}

TEST_F(PlayersearchWindowTest, DoubleClickAsksForALookupByPidAndCloses) {
    QList<QStringList> requested;
    QObject::connect(window_.get(), &TPlayersearch::lookupRequested,
                     [&](const QString& pid, const QString& nick) { requested.append({pid, nick}); });
    Q_EMIT list_->itemDoubleClicked(list_->topLevelItem(1), 0);
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested[0], (QStringList{list_->topLevelItem(1)->text(2), list_->topLevelItem(1)->text(1)}));
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(session_->view.isVisible(kPlayerSearchWindow, true));
    // The next search that finds players shows the window again.
    session_->view.setVisible(kPlayerSearchWindow, true);
    EXPECT_TRUE(window_->isVisible());
}

}  // namespace
}  // namespace kelmora
