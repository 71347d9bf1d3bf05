// Lookups kept by the history as they complete, against a loopback service answering like
// the sample service: what is stored and what is not, a stored lookup shown again through the
// same handlers, and the stored state offered after a failed lookup.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "history/history_recorder.h"
#include "history/history_store.h"
#include "history/stored_view.h"
#include "sample_service.h"
#include "session/session.h"
#include "support/program_home.h"
#include "support/qstring_printer.h"
#include "support/sample_replies.h"
#include "support/test_http_server.h"
#include "support/session_fixture.h"

namespace kelmora {
namespace {

const QDateTime kNow(QDate(2026, 3, 1), QTime(10, 30), Qt::UTC);

class Recorder : public test::SessionTest<> {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareProgramHome(home_));
        for (const char* path : {"/ASP/getplayerinfo.aspx", "/ASP/getleaderboard.aspx", "/ASP/getawardsinfo.aspx",
                                 "/ASP/getunlocksinfo.aspx", "/ASP/searchforplayers.aspx"})
            server_.on(path, [this](const test::RecordedRequest& r) { return replies_(r); });
        ASSERT_GT(server_.start(), 0);

        clock_.set(kNow);  // the time completed lookups are stored with
        store_ = std::make_unique<HistoryStore>(home_.filePath(QStringLiteral("history.sqlite")), clock_);
        ASSERT_TRUE(store_->open().ok);
        session_ = newSession();
        recorder_ = std::make_unique<HistoryRecorder>(HistoryRecorderParts::Of(*session_), *store_);
        QObject::connect(recorder_.get(), &HistoryRecorder::stored, [this](qint64) { events_ << "stored"; });
        QObject::connect(recorder_.get(), &HistoryRecorder::unchanged, [this] { events_ << "unchanged"; });
        QObject::connect(recorder_.get(), &HistoryRecorder::storeFailed, [this](const QString&) { events_ << "failed"; });
        QObject::connect(recorder_.get(), &HistoryRecorder::storedStateAvailable,
                         [this](qint64 id, const QDateTime&) { offered_.append(id); });
    }

    void TearDown() override {
        recorder_.reset();
        session_.reset();
        server_.stop();
        SetProgramFolder(QString());
    }

    std::unique_ptr<Session> newSession() {
        auto s = std::make_unique<Session>(sink_, clock_);
        LoadLanguageVariables(home_.path(), s->language);
        s->config.reload();
        s->addresses.stats = server_.baseUrl();
        s->lookup.writeHistory = false;
        return s;
    }

    void lookup(const QString& text) {
        session_->lookup.StartLookup(text);
        test::RunEventsUntil([this] { return session_->dispatcher.inFlight() == 0; });
        ASSERT_EQ(session_->dispatcher.inFlight(), 0);
    }

    size_t storedCount() { return store_->lookups(QStringLiteral("45012873")).size(); }

    QTemporaryDir home_;
    test::TestHttpServer server_;
    test::SampleReplies replies_;
    std::unique_ptr<HistoryStore> store_;
    std::unique_ptr<HistoryRecorder> recorder_;
    QStringList events_;
    QList<qint64> offered_;
};

TEST_F(Recorder, StoresACompletedLookupOnceWhileNothingChanges) {
    lookup(QStringLiteral("Havoc_Ranger"));
    lookup(QStringLiteral("45012873"));
    EXPECT_EQ(events_, (QStringList{"stored", "unchanged"}));
    const auto rows = store_->lookups(QStringLiteral("45012873"), QString(), QDateTime(), true);
    ASSERT_EQ(rows.size(), 1u);
    const StoredLookup& l = rows.front();
    EXPECT_EQ(l.service, server_.baseUrl());
    EXPECT_EQ(l.nick, QStringLiteral("Havoc_Ranger"));
    EXPECT_EQ(l.lookedUp, kNow);
    EXPECT_EQ(l.asof, 1700000000);
    for (const QString* answer : {&l.answers.main, &l.answers.rank, &l.answers.map, &l.answers.awards,
                                  &l.answers.unlocks})
        EXPECT_TRUE(answer->startsWith(u'O')) << qPrintable(*answer);
    EXPECT_GT(l.figures.score, 0);
    EXPECT_GT(l.figures.awards, 0);
}

// The history names the player a nickname held before, and the lookup asks for that player's
// statistics with the search; the nickname has moved since: the lookup stored is the player
// shown, with the answers shown, and the nickname names that player from now on.
TEST_F(Recorder, ANicknameThatMovedIsStoredAsThePlayerShown) {
    StoredLookup before;
    before.service = server_.baseUrl();
    before.pid = QStringLiteral("45720458");
    before.nick = QStringLiteral("Havoc_Ranger");
    before.lookedUp = kNow.addDays(-30);
    before.answers.main = QStringLiteral("O\nH\tpid\tnick\nD\t45720458\tHavoc_Ranger\n$\t30\t$");
    ASSERT_EQ(store_->store(before).outcome, HistoryStore::StoreResult::Outcome::Stored);

    // The search answers once the five statistics requests asked ahead have arrived, so they
    // are on the wire before the search names the other player and drops them.
    const size_t askedBefore = server_.requests().size();
    replies_.setOverride([this, askedBefore](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path == "/ASP/searchforplayers.aspx") server_.waitForRequests(askedBefore + 6, 5000);
        return std::nullopt;
    });
    lookup(QStringLiteral("Havoc_Ranger"));
    replies_.setOverride(nullptr);
    bool askedAhead = false;
    for (const auto& r : server_.requests()) askedAhead = askedAhead || r.param("pid") == "45720458";
    EXPECT_TRUE(askedAhead) << "the statistics of the player known before were asked for";
    EXPECT_EQ(events_, QStringList{"stored"});
    const auto latest = store_->latest(QStringLiteral("45012873"));
    ASSERT_TRUE(latest.has_value());
    EXPECT_EQ(latest->nick, QStringLiteral("Havoc_Ranger"));
    const PlayerAnswers& shown = session_->state.record.answers;
    EXPECT_EQ(latest->answers, (StoredAnswers{shown.main, shown.rank, shown.map, shown.awards, shown.unlocks}));
    EXPECT_EQ(store_->lookups(QStringLiteral("45720458")).size(), 1u);
    EXPECT_EQ(store_->knownPid(QStringLiteral("Havoc_Ranger"), server_.baseUrl()), QStringLiteral("45012873"));
}

// A lookup started on another service of the list (a match of the search on every service)
// asks that service alone, is stored under it, and leaves the service in use as it was.
TEST_F(Recorder, ALookupOnAnotherServiceIsStoredUnderThatServiceAndChangesNoSetting) {
    sample::SampleService other;
    ASSERT_GT(other.start(), 0);
    const QString otherUrl = QString::fromStdString(other.baseUrl());
    std::optional<LookupResult> result;
    QObject::connect(&session_->lookup, &LookupController::finished, [&](const LookupResult& r) { result = r; });

    session_->lookup.StartLookup(QStringLiteral("Havoc_Ranger"), otherUrl);
    test::RunEventsUntil([this] { return session_->dispatcher.inFlight() == 0; });
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->completed()) << static_cast<int>(result->outcome) << " " << result->failureText.toStdString();
    EXPECT_EQ(result->service, otherUrl);
    // (The Top Ten refreshed after a lookup stays the one of the service in use.)
    for (const test::RecordedRequest& r : server_.requests())
        if (r.target.find("pid=") != std::string::npos || r.path != "/ASP/getleaderboard.aspx")
            ADD_FAILURE() << "the service in use was asked: " << r.target;
    EXPECT_GE(other.requestLog().size(), 5u);
    EXPECT_EQ(session_->addresses.stats, server_.baseUrl());
    EXPECT_EQ(session_->settings.statsBaseUrl, QString());

    // The next lookup asks the service in use again.
    lookup(QStringLiteral("Havoc_Ranger"));
    EXPECT_EQ(result->service, server_.baseUrl());
    EXPECT_EQ(events_, (QStringList{"stored", "stored"}));
    QStringList services;
    for (const StoredLookup& l : store_->lookups(QStringLiteral("45012873"), QString(), QDateTime(), true))
        services.append(l.service);
    services.sort();
    QStringList expected{otherUrl, server_.baseUrl()};
    expected.sort();
    EXPECT_EQ(services, expected);
    EXPECT_EQ(store_->latest(QStringLiteral("45012873"), otherUrl)->service, otherUrl);
}

// The player data of the sample player with its nickname column named otherwise: every figure
// is there, only the nickname is missing.
std::string PlayerDataWithoutNick(const std::string& target) {
    std::string body = sample::AnswerFor(target, sample::AnswerContext{1700000000, "", ""}).body;
    const std::string::size_type at = body.find("\tnick\t");
    if (at != std::string::npos) body.replace(at, 6, "\tnome");
    return body;
}

TEST_F(Recorder, KeepsNothingOfALookupThatFailedOrGotARejectedOrUnreadableAnswer) {
    struct Case {
        const char* what;
        const char* path;
        std::function<test::Reply(const test::RecordedRequest&)> reply;
    };
    const auto fixed = [](test::Reply reply) { return [reply](const test::RecordedRequest&) { return reply; }; };
    const test::Reply notFound =
        test::Reply::text("E\t998\nH\tasof\terr\nD\t1700000000\tPlayer Not Found!\n$\t40\t$");
    const Case cases[] = {
        {"awards request failed", "/ASP/getawardsinfo.aspx", fixed(test::Reply::text("<html>down</html>", 500))},
        {"player data rejected", "/ASP/getplayerinfo.aspx", fixed(notFound)},
        {"leaderboard row rejected (the lookup still completes)", "/ASP/getleaderboard.aspx", fixed(notFound)},
        {"player data unreadable", "/ASP/getplayerinfo.aspx",
         fixed(test::Reply::text(std::string("\x8b\x11Z\tq\x01\n\x7f\x02H\tx\ny\x03\tD\x04", 17)))},
        {"leaderboard row unreadable (the lookup still completes)", "/ASP/getleaderboard.aspx",
         fixed(test::Reply::text("O\nH\tasof\nD\t1700000000\nH\tn\tpid\tnick\tscore\trank\n"
                                 "D\t1\t45012873\tHavoc_Ranger\t10\tlots\n$\t30\t$"))},
        {"player data without a nickname", "/ASP/getplayerinfo.aspx",
         [](const test::RecordedRequest& r) { return test::Reply::text(PlayerDataWithoutNick(r.target)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        replies_.setOverride([&c](const test::RecordedRequest& r) -> std::optional<test::Reply> {
            // The player's own answers; the Top Ten shares the leaderboard's address.
            if (r.path == c.path && !r.param("pid").empty()) return c.reply(r);
            return std::nullopt;
        });
        lookup(QStringLiteral("45012873"));
        EXPECT_EQ(storedCount(), 0u);
        EXPECT_TRUE(events_.isEmpty()) << events_.join(u' ').toStdString();
    }
    recorder_->settings.enabled = false;
    replies_.setOverride({});
    lookup(QStringLiteral("45012873"));
    EXPECT_TRUE(session_->state.LookupCompleted);
    EXPECT_EQ(storedCount(), 0u) << "history switched off";
}

TEST_F(Recorder, AStoreThatCannotBeWrittenIsReportedAndTheLookupStands) {
    HistoryStore closed(home_.filePath(QStringLiteral("never-opened.sqlite")), clock_);
    HistoryRecorder recorder(HistoryRecorderParts::Of(*session_), closed);
    QStringList failures;
    QObject::connect(&recorder, &HistoryRecorder::storeFailed, [&](const QString& e) { failures << e; });
    lookup(QStringLiteral("45012873"));
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(session_->state.LookupCompleted);
    EXPECT_EQ(session_->view.text(QStringLiteral("La_Nickrank")), "Havoc_Ranger, Brigadier General (45012873)");
}

// Everything the windows show of the player, by control: not the progress window, the debug
// log or the Top Ten (a list of its own that every live lookup also refreshes).
std::map<QString, QStringList> Shown(const ViewModel& v) {
    std::map<QString, QStringList> out;
    for (const QString& c : v.controls()) {
        if (c.startsWith(QLatin1String("Load")) || c == QLatin1String("Memo1") || c.startsWith(QLatin1String("LV_Topten")))
            continue;
        QStringList& s = out[c];
        s << v.text(c) << v.hint(c) << QString::number(v.isVisible(c)) << QString::number(v.isEnabled(c))
          << QString::number(v.value(c)) << QString::number(v.picture(c));
        for (const QStringList& row : v.rows(c)) s << row.join(u'|');
    }
    return out;
}

TEST_F(Recorder, AStoredLookupShowsWhatTheLiveOneShowedMarkedAsStored) {
    lookup(QStringLiteral("Havoc_Ranger"));
    ASSERT_EQ(storedCount(), 1u);
    std::map<QString, QStringList> live = Shown(session_->view);
    const StoredLookup stored = *store_->latest(QStringLiteral("45012873"));

    // A fresh window shows the stored lookup, and the one that looked it up shows it again.
    for (bool fresh : {true, false}) {
        SCOPED_TRACE(fresh ? "fresh session" : "same session");
        std::unique_ptr<Session> other = fresh ? newSession() : nullptr;
        Session& s = fresh ? *other : *session_;
        const int requests = int(server_.requests().size());
        ShowStoredLookup(StoredViewParts::Of(s), stored);
        EXPECT_EQ(int(server_.requests().size()), requests) << "a stored lookup asks the service nothing";
        EXPECT_TRUE(s.state.LookupCompleted);
        EXPECT_EQ(s.state.shownStoredAt, kNow);

        const QString mark = StoredMark(s.language, kNow);
        EXPECT_EQ(s.view.text(QStringLiteral("La_Nickrank")),
                  mark + QStringLiteral(" \u2014 Havoc_Ranger, Brigadier General (45012873)"));
        EXPECT_EQ(s.view.text(QStringLiteral("SB_Status")), mark);
        EXPECT_TRUE(mark.startsWith(QLatin1String("stored 2026-03-01 ")));

        std::map<QString, QStringList> shown = Shown(s.view);
        shown.erase(QStringLiteral("La_Nickrank"));
        shown.erase(QStringLiteral("SB_Status"));
        std::map<QString, QStringList> expected = live;
        expected.erase(QStringLiteral("La_Nickrank"));
        for (const auto& [control, values] : expected) EXPECT_EQ(shown[control], values) << qPrintable(control);
    }
    EXPECT_EQ(storedCount(), 1u) << "showing a stored lookup stores nothing";
    EXPECT_EQ(events_, QStringList{"stored"});

    // A live lookup replaces the stored state.
    lookup(QStringLiteral("45012873"));
    EXPECT_FALSE(session_->state.shownStoredAt.isValid());
    EXPECT_EQ(session_->view.text(QStringLiteral("La_Nickrank")), "Havoc_Ranger, Brigadier General (45012873)");
}

TEST_F(Recorder, AFailedLookupOfAStoredPlayerOffersItsLastState) {
    lookup(QStringLiteral("Havoc_Ranger"));
    const qint64 last = store_->latest(QStringLiteral("45012873"))->id;

    struct Case {
        const char* what;
        const char* typed;
        const char* path;
        test::Reply reply;
        bool offered;
    };
    const Case cases[] = {
        {"nickname search down", "havoc_ranger", "/ASP/searchforplayers.aspx", test::Reply::text("down", 503), true},
        {"PID, player data refused", "45012873", "/ASP/getplayerinfo.aspx",
         test::Reply::text("E\t998\nH\tasof\terr\nD\t1700000000\tPlayer Not Found!\n$\t40\t$"), true},
        {"nickname, awards failed after the search", "Havoc_Ranger", "/ASP/getawardsinfo.aspx",
         test::Reply::text("down", 500), true},
        {"a player never stored", "Nobody_Stored", "/ASP/searchforplayers.aspx", test::Reply::text("down", 503), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        offered_.clear();
        replies_.setOverride([&c](const test::RecordedRequest& r) -> std::optional<test::Reply> {
            if (r.path == c.path) return c.reply;
            return std::nullopt;
        });
        lookup(QString::fromLatin1(c.typed));
        // Compared as a standard vector: Qt's list comparison hands memcmp a null pointer
        // for two empty lists, which the undefined-behaviour sanitizer reports.
        const std::vector<qint64> expected = c.offered ? std::vector<qint64>{last} : std::vector<qint64>{};
        EXPECT_EQ(std::vector<qint64>(offered_.begin(), offered_.end()), expected);
    }
}

TEST(HistorySettingsFile, ReadsTheHistorySectionWithItsDefaults) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("Settings.ini")));
    ini.WriteInteger(QStringLiteral("General"), QStringLiteral("HttpTimeOut"), 15000);
    Settings settings;
    ReadSettings(ini, settings);
    HistorySettings s = HistorySettingsFrom(settings);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.keepDays, 0);
    ini.WriteBool(QStringLiteral("History"), QStringLiteral("Enabled"), false);
    ini.WriteInteger(QStringLiteral("History"), QStringLiteral("Keep"), 365);
    ReadSettings(ini, settings);
    s = HistorySettingsFrom(settings);
    EXPECT_FALSE(s.enabled);
    EXPECT_EQ(s.keepDays, 365);
    // A negative number of days is no time limit: for ever.
    ini.WriteInteger(QStringLiteral("History"), QStringLiteral("Keep"), -3);
    ReadSettings(ini, settings);
    EXPECT_EQ(HistorySettingsFrom(settings).keepDays, 0);
}

}  // namespace
}  // namespace kelmora
