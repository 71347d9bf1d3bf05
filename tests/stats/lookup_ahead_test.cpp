// A nickname lookup of a player looked up before asks for the statistics of that player
// together with the nickname search, and shows them only when the search names the same
// player: the same page as without the shortcut, never another player's figures.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "common/home_folder.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "service/progress.h"
#include "service/stats_table.h"
#include "session/session.h"
#include "stats/known_players.h"
#include "support/program_home.h"
#include "support/qstring_printer.h"
#include "support/sample_replies.h"
#include "support/session_fixture.h"
#include "support/test_http_server.h"

namespace kelmora {
namespace {

constexpr int kSearchWaitMs = 3000;  // longest wait of a held search for the answers asked ahead

class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        if (type == MessageType::Error) errors.append(text);
    }
    QStringList errors;
};

class FixedKnownPlayers : public KnownPlayers {
public:
    QString knownPid(const QString& nickname, const QString& service) const override {
        asked.append(nickname + u'@' + service);
        return players.value(nickname);
    }
    QMap<QString, QString> players;
    mutable QStringList asked;
};

// Every value the view model holds, by control, except two that depend on the order in which
// the follow-ups came, with or without the shortcut: the byte gauge (the size of the answer
// that came last) and the debug log (which also grows with every lookup).
QStringList Snapshot(const ViewModel& view) {
    QStringList out;
    for (const QString& c : view.controls()) {
        if (c == progress::kBytes || c == QLatin1String("Memo1")) continue;
        QString line = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                           .arg(c, view.text(c), view.hint(c))
                           .arg(view.isVisible(c))
                           .arg(view.isEnabled(c))
                           .arg(view.value(c))
                           .arg(view.maximum(c))
                           .arg(view.picture(c))
                           .arg(int(view.color(c)));
        for (const QStringList& row : view.rows(c)) line += u'|' + row.join(u'\t');
        out.append(line);
    }
    out.sort();
    return out;
}

const char* const kStatsPaths[] = {"/ASP/getplayerinfo.aspx", "/ASP/getleaderboard.aspx", "/ASP/getawardsinfo.aspx",
                                   "/ASP/getunlocksinfo.aspx"};
const char kSearchPath[] = "/ASP/searchforplayers.aspx";
const QString kNick = QStringLiteral("Havoc_Ranger");
const QString kPid = QStringLiteral("45012873");
const QString kOtherPid = QStringLiteral("45720458");  // "Foo" at the sample service

class LookupAhead : public test::SessionTest<RecordingSink> {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareProgramHome(home_));
        for (const char* path : kStatsPaths) server_.on(path, [this](const test::RecordedRequest& r) { return replies_(r); });
        server_.on(kSearchPath, [this](const test::RecordedRequest& r) {
            // Held until the five statistics answers asked ahead have been asked for (the
            // search slower than they are), then answered as the test says.
            if (holdSearch_) searchHeldFor_ = server_.waitForRequests(firstRequest_ + 6, kSearchWaitMs);
            test::Reply reply = replies_(r);
            searchReleased_ = true;
            return reply;
        });
        ASSERT_GT(server_.start(), 0);
        startSession();
        LoadLanguageVariables(home_.path(), session_->language);
        session_->config.reload();
        session_->addresses.stats = server_.baseUrl();
        QObject::connect(&session_->lookup, &LookupController::finished,
                         [this](const LookupResult& r) { results_.push_back(r); });
        QObject::connect(&session_->lookup, &LookupController::answerRead, [this](RequestKind kind, const QString& body) {
            shown_.append({kind, body, searchReleased_});
        });
    }

    void TearDown() override {
        session_.reset();
        server_.stop();
        SetProgramFolder(QString());
    }

    // Looks `nick` up and waits until every request has been handed back; the result.
    LookupResult lookUp(const QString& nick = kNick) {
        shown_.clear();
        searchReleased_ = false;
        firstRequest_ = server_.requests().size();
        const size_t before = results_.size();
        session_->lookup.StartLookup(nick);
        settle();
        EXPECT_EQ(results_.size(), before + 1);
        return results_.empty() ? LookupResult() : results_.back();
    }

    // The PIDs the statistics requests of the last lookup asked about, by path, in order.
    std::map<std::string, std::vector<std::string>> statsRequests() const {
        std::map<std::string, std::vector<std::string>> out;
        const auto all = server_.requests();
        for (size_t i = firstRequest_; i < all.size(); ++i)
            if (all[i].path != kSearchPath) out[all[i].path].push_back(all[i].param("pid"));
        return out;
    }

    struct Shown {
        RequestKind kind;
        QString body;
        bool afterSearch;  // the search had been answered
    };

    QTemporaryDir home_;
    test::TestHttpServer server_;
    test::SampleReplies replies_;
    FixedKnownPlayers known_;
    std::atomic<bool> holdSearch_{false};
    std::atomic<bool> searchHeldFor_{false};
    // Set by the server just before it answers the search: an answer shown while it is false
    // was shown before the search could have named the player.
    std::atomic<bool> searchReleased_{false};
    std::atomic<size_t> firstRequest_{0};
    QList<Shown> shown_;
    std::vector<LookupResult> results_;
};

// The plain hit: the page, the result and the answers read are those of a lookup without the
// shortcut; every statistics request went out once, before the search had answered.
TEST_F(LookupAhead, AKnownPlayerShowsWhatALookupWithoutTheShortcutShows) {
    const LookupResult plain = lookUp();
    ASSERT_EQ(plain.outcome, LookupOutcome::Completed);
    const QStringList plainPage = Snapshot(session_->view);
    QMap<int, QString> plainAnswers;
    for (const Shown& s : shown_) plainAnswers[KindNumber(s.kind)] = s.body;

    known_.players[kNick] = kPid;
    session_->lookup.setKnownPlayers(&known_);
    holdSearch_ = true;
    const LookupResult quick = lookUp();
    EXPECT_TRUE(searchHeldFor_) << "the statistics were asked for while the search was held";
    EXPECT_EQ(known_.asked, QStringList{kNick + u'@' + server_.baseUrl()});

    EXPECT_EQ(quick.outcome, LookupOutcome::Completed);
    EXPECT_EQ(quick.pid, plain.pid);
    EXPECT_EQ(quick.nick, plain.nick);
    EXPECT_TRUE(quick.problems.isEmpty());
    EXPECT_EQ(Snapshot(session_->view), plainPage);
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'|').toStdString();

    // The player data first, the four follow-ups after it, each once, all after the search.
    ASSERT_EQ(shown_.size(), 5);
    EXPECT_EQ(shown_[0].kind, RequestKind::PlayerInfo);
    QMap<int, QString> quickAnswers;
    for (const Shown& s : shown_) {
        EXPECT_TRUE(s.afterSearch) << KindNumber(s.kind);
        quickAnswers[KindNumber(s.kind)] = s.body;
    }
    EXPECT_EQ(quickAnswers, plainAnswers);
    const auto asked = statsRequests();
    EXPECT_EQ(asked.at("/ASP/getplayerinfo.aspx"), (std::vector<std::string>{kPid.toStdString(), kPid.toStdString()}));
    for (const char* path : {"/ASP/getawardsinfo.aspx", "/ASP/getunlocksinfo.aspx"})
        EXPECT_EQ(asked.at(path), std::vector<std::string>{kPid.toStdString()}) << path;
}

// The nickname now names another player: what was asked ahead is never shown, and the lookup
// goes on with the player the search found.
TEST_F(LookupAhead, ANicknameThatMovedShowsThePlayerTheSearchFound) {
    ASSERT_TRUE(lookUp(kPid).completed());
    const QList<Shown> expected = shown_;
    known_.players[kNick] = kOtherPid;
    session_->lookup.setKnownPlayers(&known_);
    holdSearch_ = true;
    const LookupResult r = lookUp();
    EXPECT_TRUE(searchHeldFor_);

    EXPECT_EQ(r.outcome, LookupOutcome::Completed);
    EXPECT_EQ(r.pid, kPid);
    EXPECT_EQ(r.nick, kNick);
    EXPECT_EQ(session_->view.text(QStringLiteral("La_Nickrank")), "Havoc_Ranger, Brigadier General (45012873)");
    // Exactly the answers about the player found, as a lookup by PID reads them.
    ASSERT_EQ(shown_.size(), 5);
    for (const Shown& s : shown_) {
        SCOPED_TRACE(KindNumber(s.kind));
        EXPECT_FALSE(s.body.contains(kOtherPid));
        const auto same = std::find_if(expected.begin(), expected.end(), [&s](const Shown& e) { return e.kind == s.kind; });
        ASSERT_NE(same, expected.end());
        EXPECT_EQ(s.body, same->body);
    }
    EXPECT_EQ(session_->state.record.answers.main, shown_[0].body);
    EXPECT_TRUE(sink_.errors.isEmpty()) << sink_.errors.join(u'|').toStdString();
    // Asked ahead about the other player, then about the one found.
    const auto info = statsRequests().at("/ASP/getplayerinfo.aspx");
    EXPECT_EQ(std::count(info.begin(), info.end(), kOtherPid.toStdString()), 2);
    EXPECT_EQ(std::count(info.begin(), info.end(), kPid.toStdString()), 2);
}

// A search that fails or finds nobody ends the lookup as it would without the shortcut: the
// answers asked ahead are dropped unread and no box tells of them.
TEST_F(LookupAhead, ASearchThatFailsShowsNothingAskedAhead) {
    const struct {
        const char* name;
        test::Reply reply;
        LookupOutcome outcome;
        int boxes;
    } cases[] = {
        {"HTTP error", test::Reply::text("<html>down</html>", 500), LookupOutcome::Failed, 1},
        {"nobody found", test::Reply::text("E\t998\nH\tasof\terr\nD\t1700000000\tPlayer Not Found!\n$\t40\t$"),
         LookupOutcome::Rejected, 0},
    };
    known_.players[kNick] = kPid;
    session_->lookup.setKnownPlayers(&known_);
    holdSearch_ = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink_.errors.clear();
        replies_.setOverride([&c](const test::RecordedRequest& r) -> std::optional<test::Reply> {
            if (r.path == kSearchPath) return c.reply;
            return std::nullopt;
        });
        const QString before = session_->view.text(QStringLiteral("La_Nickrank"));
        const LookupResult r = lookUp();
        EXPECT_TRUE(searchHeldFor_);
        EXPECT_EQ(r.outcome, c.outcome);
        if (c.outcome == LookupOutcome::Failed) {
            EXPECT_EQ(r.failedRequest, KindNumber(RequestKind::NickSearch));
            EXPECT_EQ(r.httpStatus, 500);
        }
        EXPECT_TRUE(shown_.isEmpty());
        EXPECT_EQ(session_->view.text(QStringLiteral("La_Nickrank")), before);
        EXPECT_EQ(sink_.errors.size(), c.boxes) << sink_.errors.join(u'|').toStdString();
        EXPECT_EQ(session_->dispatcher.inFlight(), 0);
    }
}

// An answer asked ahead that failed is asked again the ordinary way: once it comes, the
// lookup completes; when it fails again, that failure is reported as without the shortcut.
TEST_F(LookupAhead, AnAnswerAskedAheadThatFailedIsAskedAgain) {
    const struct {
        const char* name;
        int failures;  // awards answers that fail before they come
        LookupOutcome outcome;
        int boxes;
    } cases[] = {{"fails once", 1, LookupOutcome::Completed, 0}, {"fails again", 2, LookupOutcome::Failed, 1}};
    known_.players[kNick] = kPid;
    session_->lookup.setKnownPlayers(&known_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink_.errors.clear();
        auto failuresLeft = std::make_shared<std::atomic<int>>(c.failures);
        replies_.setOverride([failuresLeft](const test::RecordedRequest& r) -> std::optional<test::Reply> {
            if (r.path == "/ASP/getawardsinfo.aspx" && (*failuresLeft)-- > 0) return test::Reply::text("busy", 503);
            return std::nullopt;
        });
        const LookupResult r = lookUp();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(statsRequests().at("/ASP/getawardsinfo.aspx").size(), 2u);
        EXPECT_EQ(sink_.errors.size(), c.boxes) << sink_.errors.join(u'|').toStdString();
        if (c.outcome == LookupOutcome::Failed) {
            EXPECT_EQ(r.failedRequest, KindNumber(RequestKind::Awards));
            EXPECT_EQ(r.httpStatus, 503);
        } else {
            EXPECT_EQ(shown_.size(), 5);
            EXPECT_EQ(r.pid, kPid);
        }
    }
}

}  // namespace
}  // namespace kelmora
