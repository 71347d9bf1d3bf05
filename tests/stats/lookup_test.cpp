// The lookup chain against a loopback service that answers like the sample service, with
// single answers replaced to show rejections, failures and the shared answer counter.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <functional>
#include <mutex>

#include "answers.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/messages.h"
#include "common/settings.h"
#include "service/stats_table.h"
#include "stats/award_catalogue.h"
#include "session/session.h"
#include "stats/unlocks.h"
#include "support/program_home.h"
#include "support/qstring_printer.h"
#include "support/sample_replies.h"
#include "support/test_http_server.h"
#include "support/session_fixture.h"

namespace kelmora {
namespace {

// Keeps each message with its type, in the order shown, so a test can check that a box appeared,
// how many there were and of which kind. The list grows over all lookups of a test until the test
// clears it itself.
class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        messages.append({type, text});
    }
    // Filters the error boxes out of the record, oldest first. Other kinds, such as a request for
    // input, stay only in messages, so an empty result here does not mean that nothing was shown.
    QStringList errors() const {
        QStringList e;
        for (const auto& m : messages)
            if (m.first == MessageType::Error) e.append(m.second);
        return e;
    }
    QList<QPair<MessageType, QString>> messages;
};

using Override = test::SampleReplies::Override;

// Fixture for one session talking to a loopback server. The session and the sink come from the
// base class, while the server, the replies and the tallies live here. Lookups are started
// directly on the controller, settle() lets their answers come in, and the tallies filled by
// connect() then tell how each one ended.
class Lookup : public test::SessionTest<RecordingSink> {
protected:
    // The order matters. The program home must exist before the session reads its language file
    // and configuration from it, the paths are registered before the server starts, and the base
    // address is taken only once the server runs. connect() comes last because it needs the
    // session's objects.
    void SetUp() override {
        ASSERT_TRUE(test::PrepareProgramHome(home_));

        // All five paths share one handler, since the reply depends on the request itself. Two
        // paths serve two purposes each: getplayerinfo gives the player data and the map
        // statistics, getleaderboard the player's own row and the Top Ten.
        for (const char* path : {"/ASP/getplayerinfo.aspx", "/ASP/getleaderboard.aspx", "/ASP/getawardsinfo.aspx",
                                 "/ASP/getunlocksinfo.aspx", "/ASP/searchforplayers.aspx"}) {
            server_.on(path, [this](const test::RecordedRequest& r) { return answer(r); });
        }
        ASSERT_GT(server_.start(), 0);

        startSession();
        LoadLanguageVariables(home_.path(), session_->language);
        session_->config.reload();
        session_->addresses.stats = server_.baseUrl();
        connect();
    }

    // The session has to go first. It is a member of the base class, so left alone it would be
    // destroyed after server_, results_ and the other members here, which its callbacks still use.
    // Clearing the program folder keeps the next test from inheriting this one's temporary home.
    void TearDown() override {
        session_.reset();
        server_.stop();
        SetProgramFolder(QString());
    }

    test::Reply answer(const test::RecordedRequest& r) { return replies_(r); }

    // Replaces the rule that can take over single answers. An override that returns nullopt for a
    // request leaves the sample answer in place, and passing nullptr removes the override, which
    // tests use to run a healthy lookup after a broken one.
    void setOverride(Override o) { replies_.setOverride(std::move(o)); }

    // Hooks the tallies to the current session's controller and dispatcher. The connections end
    // with those objects, so a test that calls startSession() again must call this again too, or
    // results_ and the counters would stop growing.
    void connect() {
        QObject::connect(&session_->lookup, &LookupController::finished, [this](const LookupResult& r) {
            results_.push_back(r);
            // A cancelled lookup counts in neither tally. Everything else that did not complete is
            // a failure here, including a lookup refused before it started, so completions_ plus
            // failures_ can be smaller than the size of results_.
            if (r.completed()) ++completions_;
            else if (r.outcome != LookupOutcome::Cancelled) ++failures_;
            // What the result says went wrong, in the order it happened.
            for (const AnswerProblem& p : r.problems) {
                // The number is filled in first, then both texts in one call, so a percent sign
                // followed by a digit inside the shown text is not taken for a place marker. With
                // no reason from the service the entry still ends in " | ", which the expected
                // strings have to include.
                if (p.kind == AnswerProblem::Kind::Rejected)
                    outcomes_ << QStringLiteral("rejected %1: %2 | %3").arg(p.request).arg(p.shown, p.serviceReason);
                else
                    outcomes_ << QStringLiteral("conversion: ") + p.shown;
            }
            // Comes after the problems of the same result, so a lookup that had one rejected
            // answer and then failed gives two entries, the rejection first. A lookup that only
            // failed gives a single entry such as "failed N: 500", with the number of the request
            // kind for N.
            if (r.outcome == LookupOutcome::Failed)
                outcomes_ << QStringLiteral("failed %1: %2").arg(r.failedRequest).arg(r.httpStatus);
        });
        // The answers of the lookup itself; the Top Ten every lookup also refreshes does not count.
        QObject::connect(&session_->dispatcher, &RequestDispatcher::requestFinished, [this](RequestKind kind, int) {
            if (kind != RequestKind::TopTen) ++answersHandled_;
        });
    }

    // Returns copies in the order in which the server recorded the requests, over the whole test
    // and not just the last lookup. After several lookups front() therefore belongs to the first
    // one, and a test about the latest must look at back().
    std::vector<test::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<test::RecordedRequest> out;
        for (const auto& r : server_.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }

    // The overall progress, not the byte gauge. The tests expect 100 once all five answers about
    // the player have counted, 80 when the awards are missing and 60 when awards and unlocks are,
    // so each counts 20. The nickname search adds nothing.
    qint64 gauge() const { return session_->view.value(QStringLiteral("Load/PB_fortschrittgesamt")); }
    bool exportsEnabled() const { return session_->view.isEnabled(QStringLiteral("MI_HTMLExport")); }

    QTemporaryDir home_;
    test::TestHttpServer server_;
    test::SampleReplies replies_;
    // The counters and lists below are never reset within a test. A test that runs several lookups
    // must compare with the running total or with a value noted beforehand.
    int completions_ = 0;
    int failures_ = 0;
    int answersHandled_ = 0;
    QStringList outcomes_;
    std::vector<LookupResult> results_;
};

// Input made of digits alone is taken as a PID, so no search may be sent. The rest checks that
// every place that reports success agrees: the overall gauge, the exports, the completed flag, the
// closed progress window, the headline and the result.
TEST_F(Lookup, DigitsGoStraightToThePlayerData) {
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    EXPECT_TRUE(requestsTo("/ASP/searchforplayers.aspx").empty());
    const auto info = requestsTo("/ASP/getplayerinfo.aspx");
    ASSERT_EQ(info.size(), 2u);  // player data, then the map statistics
    EXPECT_EQ(info[0].param("pid"), "45012873");
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(gauge(), 100);
    EXPECT_TRUE(exportsEnabled());
    EXPECT_TRUE(session_->state.LookupCompleted);
    EXPECT_FALSE(session_->view.isVisible(QStringLiteral("Load")));
    EXPECT_EQ(session_->view.text(QStringLiteral("La_Nickrank")), "Havoc_Ranger, Brigadier General (45012873)");
    EXPECT_TRUE(sink_.errors().isEmpty()) << sink_.errors().join(u'|').toStdString();
    // The result names the player shown and nothing that went wrong.
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, LookupOutcome::Completed);
    EXPECT_EQ(results_[0].pid, "45012873");
    EXPECT_EQ(results_[0].nick, "Havoc_Ranger");
    EXPECT_TRUE(results_[0].problems.isEmpty());
    EXPECT_FALSE(results_[0].replayed);
}

// The record holds the awards and unlocks the award and unlock pages show.
TEST_F(Lookup, TheRecordHoldsTheAwardsAndUnlocksAsShown) {
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    ASSERT_EQ(completions_, 1);
    const PlayerRecord& record = session_->state.record;
    const ViewModel& view = session_->view;
    // Counts the awards found in the record. Without it the comparisons below would also pass for
    // a player with no awards at all, where record and page agree that nothing is shown.
    int held = 0;
    for (int b = 0; b < awards::kBadgeCount; ++b) {
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(record.awards.BadgePictureShown(b, level),
                      view.isVisible(awards::BadgePictureControl(b, level), false))
                << b << " " << level;
        }
        held += record.awards.CurrentLevel(b) > 0;
    }
    for (int r = 0; r < awards::kRibbonCount; ++r) {
        EXPECT_EQ(record.awards.ribbonShown[size_t(r)], view.isVisible(awards::RibbonPictureControl(r, true), false)) << r;
        held += record.awards.ribbonShown[size_t(r)];
    }
    for (int m = 0; m < awards::kMedalCount; ++m) {
        EXPECT_EQ(record.awards.medalShown[size_t(m)], view.isVisible(awards::MedalPictureControl(m, true), false)) << m;
        EXPECT_EQ(record.awards.medalCounts[size_t(m)], view.text(awards::MedalCountControl(m))) << m;
        held += record.awards.medalShown[size_t(m)];
    }
    EXPECT_GT(held, 0) << "the sample player holds awards";

    EXPECT_FALSE(record.unlocks.empty()) << "the sample player has unlocks";
    // Goes through every known weapon and not just the unlocked ones, so it fails both when an
    // unlock in the record is not shown and when the page shows one the record lacks.
    for (const UnlockWeapon& w : UnlockWeapons()) {
        const bool unlocked =
            std::find(record.unlocks.begin(), record.unlocks.end(), QLatin1String(w.code)) != record.unlocks.end();
        EXPECT_EQ(unlocked, view.isVisible(QLatin1String(w.unlocked), false)) << w.code;
    }
}

TEST_F(Lookup, NicknameSearchLooksUpTheFirstResult) {
    // Asks the sample service the same question directly, so the expected PID comes from its data
    // instead of being written down here and the test survives a change of the sample players.
    const TStats results(QString::fromStdString(
        sample::AnswerFor("/ASP/searchforplayers.aspx?where=a&nick=ranger", {1700000000, "", ""}).body));
    // One "D" line belongs to the date header and each match adds another, so more than two means
    // at least two matches. With a single match the test could not tell the first result from any
    // other.
    ASSERT_GT(results.Values.count(QStringLiteral("D")), 2);  // several matches
    session_->lookup.StartLookup(QStringLiteral("ranger"));
    settle();
    ASSERT_EQ(requestsTo("/ASP/searchforplayers.aspx").size(), 1u);
    const auto info = requestsTo("/ASP/getplayerinfo.aspx");
    ASSERT_FALSE(info.empty());
    // The header names "pid" once: the value paired with it is the first row's.
    EXPECT_EQ(info[0].param("pid"), results.ValueAt(results.Names.indexOf(QStringLiteral("pid"))).toStdString());
    EXPECT_EQ(completions_, 1);
}

TEST_F(Lookup, HistoryKeepsFiveMostRecentWithoutDuplicates) {
    // After a5 the list is a5, a4, a3, a2, a1. The second a3 moves to the front instead of being
    // added again, giving a3, a5, a4, a2, a1, and a6 then pushes a1 out. Each call also takes over
    // from the lookup before it, which must not cost that one its place in the history.
    for (const char* nick : {"a1", "a2", "a3", "a4", "a5", "a3", "a6"}) session_->lookup.StartLookup(QString::fromLatin1(nick));
    const QStringList expected{"a6", "a3", "a5", "a4", "a2"};
    // Checked before settle(): the history, in memory and in the settings file, is written when a
    // lookup starts and does not wait for an answer or depend on the player being found.
    EXPECT_EQ(session_->state.history, expected);
    EXPECT_EQ(ReadHistory(IniFile(SettingsPath())), expected);
    settle();
}

TEST_F(Lookup, EmptyNicknameBoxAsksForOneAndSendsNothing) {
    // Blanks alone count as an empty box: nothing looked up, nothing stored.
    for (const char* typed : {"", "   ", " \t "}) {
        SCOPED_TRACE(typed);
        sink_.messages.clear();
        session_->lookup.StartLookup(QString::fromLatin1(typed));
        ASSERT_EQ(sink_.messages.size(), 1);
        EXPECT_EQ(sink_.messages[0].second, session_->language.msg(Msg::EnterNickname));
        EXPECT_FALSE(sink_.messages[0].second.isEmpty());
        // Refused at once, with the message shown as its reason.
        ASSERT_FALSE(results_.empty());
        EXPECT_EQ(results_.back().outcome, LookupOutcome::NotStarted);
        EXPECT_EQ(results_.back().failureText, sink_.messages[0].second);
        EXPECT_FALSE(session_->lookup.running());
        EXPECT_EQ(session_->dispatcher.inFlight(), 0);
        EXPECT_TRUE(session_->state.history.isEmpty());
        // Only the joined text counts, so a stored list of blank entries passes as well as an
        // empty one. What must not be there is a nickname.
        EXPECT_TRUE(ReadHistory(IniFile(SettingsPath())).join(QString()).trimmed().isEmpty());
    }
}

TEST_F(Lookup, SurroundingBlanksAreTrimmedBeforeTheLookupAndTheHistory) {
    session_->lookup.StartLookup(QStringLiteral("  ranger \t"));
    settle();
    const auto search = requestsTo("/ASP/searchforplayers.aspx");
    ASSERT_EQ(search.size(), 1u);
    EXPECT_EQ(search[0].param("nick"), "ranger");
    EXPECT_EQ(session_->state.history, QStringList{QStringLiteral("ranger")});
    EXPECT_EQ(ReadHistory(IniFile(SettingsPath())), QStringList{QStringLiteral("ranger")});

    // The blanks have to go before the test for digits, or this input would be searched for as a
    // nickname. The requests of the first lookup are still in the server's list, which is why the
    // last player data request is the one compared.
    session_->lookup.StartLookup(QStringLiteral(" 45012873 "));
    settle();
    const auto info = requestsTo("/ASP/getplayerinfo.aspx");
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.back().param("pid"), "45012873");
    EXPECT_EQ(session_->state.history, (QStringList{QStringLiteral("45012873"), QStringLiteral("ranger")}));
}

TEST_F(Lookup, RejectedMapAnswerStillCompletes) {
    // The map statistics share their path with the player data and are told apart by the info
    // parameter. rfind with position 0 is a test for the beginning of the text. The reply holds
    // just the closing line, without the leading "O" of a good answer and without a reason, so it
    // is rejected with no service text.
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path == "/ASP/getplayerinfo.aspx" && r.param("info").rfind("mtm-", 0) == 0)
            return test::Reply::text("$\t0\t$");
        return std::nullopt;
    });
    QStringList statuses;
    // The colour is read at the moment the text changes. The status line must therefore get its
    // colour before its text, or a red message would be missed here. The other tests that watch
    // this control depend on the same order.
    QObject::connect(&session_->view, &ViewModel::changed, [&](const QString& c, ViewField f, int, int) {
        if (c == QLatin1String("Load/La_status") && f == ViewField::Text &&
            session_->view.color(c) == StatusColor::Red)
            statuses.append(session_->view.text(c));
    });
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    EXPECT_EQ(statuses, QStringList{session_->language.msg(Msg::RequestFailed)});
    EXPECT_EQ(outcomes_, QStringList{QStringLiteral("rejected %1: %2 | ").arg(KindNumber(RequestKind::MapInfo)).arg(statuses.value(0))});
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(exportsEnabled());
    EXPECT_EQ(failures_, 0);
}

TEST_F(Lookup, FailedAwardsRequestNeverCompletes) {
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path == "/ASP/getawardsinfo.aspx") return test::Reply::text("<html>down</html>", 500);
        return std::nullopt;
    });
    // Remembers that the message was seen at some point, because the follow-ups still under way
    // could write to the status line after it.
    bool redFailureShown = false;
    QObject::connect(&session_->view, &ViewModel::changed, [&](const QString& c, ViewField f, int, int) {
        if (c == QLatin1String("Load/La_status") && f == ViewField::Text &&
            session_->view.color(c) == StatusColor::Red && session_->view.text(c) == QStringLiteral("HTTP error 500"))
            redFailureShown = true;
    });
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    EXPECT_TRUE(redFailureShown);
    EXPECT_EQ(completions_, 0);
    EXPECT_EQ(failures_, 1);
    // Four of the five answers counted, 4 x 20 = 80. The failed one adds nothing, so the gauge
    // can't reach 100 and the lookup can't be taken for complete.
    EXPECT_EQ(gauge(), 80);
    EXPECT_FALSE(exportsEnabled());
    EXPECT_FALSE(session_->state.LookupCompleted);
    EXPECT_EQ(sink_.errors(), QStringList{QStringLiteral("HTTP-Error: 500")});
    EXPECT_EQ(outcomes_, QStringList{QStringLiteral("failed %1: 500").arg(KindNumber(RequestKind::Awards))});
    // The progress window stays open in its error state, its byte gauge red.
    EXPECT_TRUE(session_->view.isVisible(QStringLiteral("Load")));
    EXPECT_EQ(session_->view.color(QStringLiteral("Load/PB_fortschritt")), StatusColor::Red);
    EXPECT_TRUE(session_->view.isVisible(QStringLiteral("Load/Bu_schliessen")));
    EXPECT_FALSE(session_->view.isVisible(QStringLiteral("Load/PB_fortschrittgesamt")));

    // The next lookup starts with a working gauge again.
    setOverride(nullptr);
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    // Read before settle(), so it shows that starting the lookup resets the gauge itself, not some
    // answer that arrives later.
    EXPECT_EQ(session_->view.color(QStringLiteral("Load/PB_fortschritt")), StatusColor::Black);
    settle();
    EXPECT_EQ(completions_, 1);
}

TEST_F(Lookup, AHandlerThatLetsAnErrorEscapeEndsTheLookupBeforeItsBox) {
    // An answer handler that throws past its own error handling (a fault in the program, not
    // in the answer): the lookup must not stay running until the next "Go".
    const QString fault = QStringLiteral("handler fault");
    for (const RequestKind kind : {RequestKind::NickSearch, RequestKind::Awards}) {
        SCOPED_TRACE(KindNumber(kind));
        // The handler put in place below stays registered with its dispatcher. Without a new
        // session the second pass would still throw at the nickname search and never reach the
        // awards.
        if (kind != RequestKind::NickSearch) {  // a fresh session with its own handlers
            startSession();
            LoadLanguageVariables(home_.path(), session_->language);
            session_->config.reload();
            session_->addresses.stats = server_.baseUrl();
            connect();
        }
        session_->dispatcher.registerHandler(
            kind, [](const QString&, const QString&) { throw std::runtime_error("handler fault"); },
            kind == RequestKind::NickSearch);
        // The sink and results_ carry over from the first pass, so both checks compare with the
        // counts at the start of this one.
        const int boxesBefore = int(sink_.errors().count(fault));
        const std::size_t resultsBefore = results_.size();
        // Stays at -1 if the lookup never reports an end, which keeps that case apart from the
        // wanted 0, an end reported before the box was shown.
        int boxesAtTheEnd = -1;
        const auto c = QObject::connect(&session_->lookup, &LookupController::finished,
                                        [&] { boxesAtTheEnd = int(sink_.errors().count(fault)) - boxesBefore; });
        session_->lookup.StartLookup(QStringLiteral("Havoc_Ranger"));
        settle();
        // The slot refers to variables of this pass, so it must be gone before they are.
        QObject::disconnect(c);
        ASSERT_EQ(results_.size(), resultsBefore + 1) << "exactly one result";
        EXPECT_EQ(results_.back().outcome, LookupOutcome::Failed);
        EXPECT_EQ(results_.back().failedRequest, KindNumber(kind));
        EXPECT_EQ(results_.back().failureText, fault);
        EXPECT_EQ(boxesAtTheEnd, 0) << "the lookup ends before the box, which may wait for the user";
        EXPECT_EQ(sink_.errors().count(fault), boxesBefore + 1);
        EXPECT_FALSE(session_->state.LookupCompleted);
    }
}

TEST_F(Lookup, RejectedNicknameAnswerStopsWithTheServicesReason) {
    // The shape of a refusal by the service: "E" with a code instead of "O", then a header and a
    // row whose "err" column holds the reason. The same shape serves the player data test below.
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path == "/ASP/searchforplayers.aspx")
            return test::Reply::text("E\t998\nH\tasof\terr\nD\t1700000000\tPlayer Not Found!\n$\t40\t$");
        return std::nullopt;
    });
    session_->lookup.StartLookup(QStringLiteral("nobody"));
    settle();
    EXPECT_EQ(failures_, 1);
    EXPECT_TRUE(requestsTo("/ASP/getplayerinfo.aspx").empty());
    // The English message says what the service says: once, not "Player not found (Player Not Found!)".
    ASSERT_EQ(session_->language.msg(Msg::PlayerNotFound), "Player not found");
    EXPECT_EQ(session_->view.text(QStringLiteral("Load/La_status")), "Player not found");
    EXPECT_EQ(outcomes_, QStringList{QStringLiteral("rejected %1: Player not found | Player Not Found!").arg(KindNumber(RequestKind::NickSearch))});
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, LookupOutcome::Rejected);
    EXPECT_EQ(results_[0].problems.back().reason(), "Player Not Found!");
    EXPECT_TRUE(results_[0].pid.isEmpty()) << "no player was found";
    EXPECT_FALSE(session_->view.isVisible(QStringLiteral("Load/PB_fortschrittgesamt")));
    EXPECT_TRUE(session_->view.isVisible(QStringLiteral("Load/Bu_schliessen")));
}

// The status line gives the language's message and the service's own reason only when that
// reason adds something.
TEST_F(Lookup, RejectedPlayerDataNamesTheServicesReasonOnlyWhenItAddsSomething) {
    struct Case {
        const char* message;  // the language's "Player not found"
        const char* reason;   // the service's text
        const char* status;
    };
    // The two texts are compared without regard to case, blanks and punctuation: "Player Not
    // Found!" and "player  not-found" both match "Player not found" and are left out. A translated
    // message or a different reason differs, so the reason follows in brackets. With an empty
    // message the reason stands alone, without brackets.
    const Case cases[] = {
        {"Player not found", "Player Not Found!", "Player not found"},
        {"Player not found", "player  not-found", "Player not found"},
        {"Spieler nicht gefunden", "Player Not Found!", "Spieler nicht gefunden (Player Not Found!)"},
        {"Player not found", "Invalid Syntax!", "Player not found (Invalid Syntax!)"},
        {"", "Player Not Found!", "Player Not Found!"},  // no language file read
    };
    for (const Case& c : cases) {
        const QString reason = QString::fromUtf8(c.reason);
        // The reason is captured by value because the override stays installed after this pass of
        // the loop has ended.
        setOverride([reason](const test::RecordedRequest& r) -> std::optional<test::Reply> {
            if (r.path == "/ASP/getplayerinfo.aspx")
                return test::Reply::text(("E\t998\nH\tasof\terr\nD\t1700000000\t" + reason + "\n$\t40\t$").toStdString());
            return std::nullopt;
        });
        session_->language.message(Msg::PlayerNotFound) = QString::fromUtf8(c.message);
        session_->lookup.StartLookup(QStringLiteral("45012873"));
        settle();
        EXPECT_EQ(session_->view.text(QStringLiteral("Load/La_status")), QString::fromUtf8(c.status)) << c.reason;
    }
}

// An answer to the nickname search that is well formed but yields no PID to go on with. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct UnusablePidCase {
    const char* name;
    const char* body;
};

class UnusablePid : public Lookup, public ::testing::WithParamInterface<UnusablePidCase> {};

TEST_P(UnusablePid, EndsTheLookupAtOnceWithOneMessage) {
    const std::string body = GetParam().body;
    setOverride([body](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path == "/ASP/searchforplayers.aspx") return test::Reply::text(body);
        return std::nullopt;
    });
    // The PID of an earlier lookup must not be used for this one.
    session_->state.CurrentPid = QStringLiteral("45012873");
    QList<StatusColor> colours;
    QObject::connect(&session_->view, &ViewModel::changed, [&](const QString& name, ViewField f, int, int) {
        if (name == QLatin1String("Load/La_status") && f == ViewField::Text) colours.append(session_->view.color(name));
    });
    session_->lookup.StartLookup(QStringLiteral("Soldier"));
    settle();
    const LanguageTables& l = session_->language;
    EXPECT_EQ(sink_.errors(), QStringList{QStringLiteral("[") + l.msg(Msg::NicknameSearch) + u' ' + l.msg(Msg::ErrorWord) +
                                          QStringLiteral("] ") + l.msg(Msg::ConversionError)});
    // The count covers every path, so it also rules out the Top Ten refresh that goes with a
    // lookup that gets further.
    EXPECT_EQ(server_.requests().size(), 1u) << "nothing but the search is sent";
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(completions_, 0);
    ASSERT_FALSE(colours.isEmpty());
    EXPECT_EQ(colours.last(), StatusColor::Red);
    EXPECT_FALSE(colours.contains(StatusColor::Lime)) << "never \"Reading data\" in green";
    EXPECT_TRUE(session_->view.isVisible(QStringLiteral("Load")));
    EXPECT_TRUE(session_->view.isVisible(QStringLiteral("Load/Bu_schliessen")));
    EXPECT_FALSE(session_->view.isVisible(QStringLiteral("Load/PB_fortschrittgesamt")));
}

// The "pid" column holds letters, nothing, or -5, which is a number but no PID, or is missing
// altogether. In each body the rest of the row is sound, so the PID alone decides the outcome.
INSTANTIATE_TEST_SUITE_P(
    NicknameAnswer, UnusablePid,
    ::testing::Values(
        UnusablePidCase{"letters", "O\nH\tasof\nD\t1700000000\nH\tn\tpid\tnick\tscore\nD\t1\tabc\tSoldier\t10\n$\t60\t$"},
        UnusablePidCase{"empty", "O\nH\tasof\nD\t1700000000\nH\tn\tpid\tnick\tscore\nD\t1\t\tSoldier\t10\n$\t60\t$"},
        UnusablePidCase{"negative", "O\nH\tasof\nD\t1700000000\nH\tn\tpid\tnick\tscore\nD\t1\t-5\tSoldier\t10\n$\t60\t$"},
        UnusablePidCase{"noPidColumn", "O\nH\tasof\nD\t1700000000\nH\tn\tnick\tscore\nD\t1\tSoldier\t10\n$\t60\t$"}),
    [](const ::testing::TestParamInfo<UnusablePidCase>& info) { return std::string(info.param.name); });

// A player-data answer that passes the validity test but cannot be read ends the lookup
// there: one message, the progress window red with its close button, and nothing more is
// sent (no follow-up answer, no Top Ten, no friends) that could only bring more of the same.
struct UnreadableCase {
    const char* name;
    std::string body;
};

class UnreadablePlayerData : public Lookup, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadablePlayerData, EndsTheLookupWithOneMessageAndSendsNothingMore) {
    const std::string body = GetParam().body;
    // Every answer is unreadable, as from a service that sends something else entirely.
    setOverride([body](const test::RecordedRequest&) -> std::optional<test::Reply> { return test::Reply::text(body); });
    QList<StatusColor> colours;
    QObject::connect(&session_->view, &ViewModel::changed, [&](const QString& name, ViewField f, int, int) {
        if (name == QLatin1String("Load/La_status") && f == ViewField::Text) colours.append(session_->view.color(name));
    });
    int leaderboardRefreshes = 0;
    // Replaces the callback the controller uses to refresh the friends' figures. That refresh
    // might not show in the server's request list, so it is counted separately.
    session_->lookup.RefreshPersonalLeaderboard = [&] { ++leaderboardRefreshes; };
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    const LanguageTables& l = session_->language;
    const QString message = QStringLiteral("[") + l.msg(Msg::PlayerData) + u' ' + l.msg(Msg::ErrorWord) +
                            QStringLiteral("] ") + l.msg(Msg::ConversionError);
    EXPECT_EQ(sink_.errors(), QStringList{message});
    EXPECT_EQ(outcomes_, QStringList{QStringLiteral("conversion: ") + message});
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, LookupOutcome::Unreadable);
    EXPECT_EQ(results_[0].problems.back().request, KindNumber(RequestKind::PlayerInfo)) << "which answer could not be read";
    // Stops the test here if the count is wrong, since the next line reads the first element.
    ASSERT_EQ(server_.requests().size(), 1u) << "nothing but the player data is sent";
    EXPECT_EQ(server_.requests()[0].path, "/ASP/getplayerinfo.aspx");
    EXPECT_EQ(leaderboardRefreshes, 0);
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(completions_, 0);
    EXPECT_FALSE(session_->state.LookupCompleted);
    EXPECT_FALSE(exportsEnabled());
    ASSERT_FALSE(colours.isEmpty());
    EXPECT_EQ(colours.last(), StatusColor::Red);
    EXPECT_EQ(session_->view.text(QStringLiteral("Load/La_status")), l.msg(Msg::ConversionError));
    EXPECT_EQ(session_->view.color(QStringLiteral("Load/PB_fortschritt")), StatusColor::Red);
    EXPECT_TRUE(session_->view.isVisible(QStringLiteral("Load")));
    EXPECT_TRUE(session_->view.isVisible(QStringLiteral("Load/Bu_schliessen")));
    EXPECT_FALSE(session_->view.isVisible(QStringLiteral("Load/PB_fortschrittgesamt")));
}

// The second body has the leading "O", a header and a closing line, so it passes as an answer. Its
// row holds only the PID and the nickname, and the failure comes later, when the figures are read.
INSTANTIATE_TEST_SUITE_P(
    Lookup, UnreadablePlayerData,
    ::testing::Values(
        // Bytes that are no answer of any kind, but do not start like a rejected one.
        UnreadableCase{"garbage", std::string("\x8b\x11Z\tq\x01\n\x7f\x02H\tx\ny\x03\tD\x04", 17)},
        // The line format, but the figures the overview needs are missing.
        UnreadableCase{"figuresMissing", "O\nH\tasof\nD\t1700000000\nH\tpid\tnick\nD\t45012873\tHavoc_Ranger\n$\t30\t$"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

// A follow-up answer that cannot be read is reported and still counts: the lookup completes.
TEST_F(Lookup, UnreadableFollowUpAnswerIsReportedAndTheLookupCompletes) {
    // The rank column holds "lots" where a number belongs. Only requests with a PID are changed.
    // Otherwise the Top Ten would fail as well and add a second message.
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        // The player's own leaderboard row; the Top Ten, asked at the same address, stays whole.
        if (r.path == "/ASP/getleaderboard.aspx" && !r.param("pid").empty())
            return test::Reply::text("O\nH\tasof\nD\t1700000000\nH\tn\tpid\tnick\tscore\trank\nD\t1\t45012873\tHavoc_Ranger\t10\tlots\n$\t30\t$");
        return std::nullopt;
    });
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    const LanguageTables& l = session_->language;
    const QString message = QStringLiteral("[") + l.msg(Msg::Leaderboard) + u' ' + l.msg(Msg::ErrorWord) +
                            QStringLiteral("] ") + l.msg(Msg::ConversionError);
    EXPECT_EQ(sink_.errors(), QStringList{message});
    EXPECT_EQ(completions_, 1);
    ASSERT_EQ(results_.size(), 1u);
    // A completed lookup can still carry problems, so the outcome alone does not tell whether
    // everything was read. first() gives a null pointer when there is no problem of that kind,
    // hence the check before it is used.
    const AnswerProblem* unreadable = results_[0].first(AnswerProblem::Kind::Unreadable);
    ASSERT_NE(unreadable, nullptr);
    EXPECT_EQ(unreadable->request, KindNumber(RequestKind::LeaderboardPos));
    EXPECT_EQ(unreadable->shown, message);
}

// Two lookups started at once (Apply with both timed exports ticked does this): the newer one
// takes over, the older ends as Cancelled and none of its answers counts towards the newer
// one, so each lookup has exactly one result and only the newer completes, once.
TEST_F(Lookup, ANewerLookupTakesOverAndEveryLookupHasExactlyOneResult) {
    // The second player's answers are held back, so that the first player's would arrive first.
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        // The sample answer is built by hand here because a delay can only be set on a reply the
        // override returns itself. Every request about this PID is held for 300 ms, the follow-ups
        // included.
        if (r.param("pid") == "45230911") {
            const sample::SampleAnswer a = sample::AnswerFor(r.target, {1700000000, "", ""});
            test::Reply reply = test::Reply::text(a.body, a.status);
            reply.delayMs = 300;
            return reply;
        }
        return std::nullopt;
    });
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    session_->lookup.StartLookup(QStringLiteral("45230911"));
    settle();
    // The cancelled lookup reports first, as it ends when the newer one takes over. The ids rise
    // in the order of the starts, so a listener can tell which result belongs to which call.
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[0].outcome, LookupOutcome::Cancelled);
    EXPECT_EQ(results_[0].typed, "45012873");
    EXPECT_EQ(results_[1].outcome, LookupOutcome::Completed);
    EXPECT_EQ(results_[1].pid, "45230911");
    EXPECT_EQ(results_[1].nick, "RangerDanger");
    EXPECT_LT(results_[0].id, results_[1].id);
    EXPECT_EQ(completions_, 1);
    EXPECT_EQ(gauge(), 100);
    EXPECT_EQ(session_->view.text(QStringLiteral("La_Nickrank")), "RangerDanger, Lieutenant General (45230911)");
    EXPECT_EQ(requestsTo("/ASP/getawardsinfo.aspx").size(), 1u) << "the first lookup's follow-ups were never asked";
}

// However many of its requests fail or answers arrive after it ended, a lookup reports once.
TEST_F(Lookup, ALookupWithSeveralFailedRequestsFailsOnce) {
    // Both requests fail with the same status, so the result is the same whichever failure arrives
    // first. That one ends the lookup, and the other finds it already over, adding its box but no
    // second result.
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path == "/ASP/getawardsinfo.aspx" || r.path == "/ASP/getunlocksinfo.aspx")
            return test::Reply::text("<html>down</html>", 503);
        return std::nullopt;
    });
    session_->lookup.StartLookup(QStringLiteral("45012873"));
    settle();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, LookupOutcome::Failed);
    EXPECT_EQ(results_[0].httpStatus, 503);
    EXPECT_EQ(results_[0].failureText, "HTTP-Error: 503");
    EXPECT_EQ(sink_.errors().size(), 2) << "each failed request is still shown";
    EXPECT_FALSE(session_->lookup.running());

    // A step counted after the end belongs to no lookup.
    session_->lookup.LookupStepDone();
    EXPECT_EQ(results_.size(), 1u);
    EXPECT_FALSE(session_->state.LookupCompleted);
}

TEST_F(Lookup, CloseButtonCancelsALookupAndItsAnswersInFlightAreDropped) {
    // The awards and unlocks answers are held until the server stops: only a cancel ends them.
    setOverride([](const test::RecordedRequest& r) -> std::optional<test::Reply> {
        if (r.path == "/ASP/getawardsinfo.aspx" || r.path == "/ASP/getunlocksinfo.aspx") {
            test::Reply held = test::Reply::text("O\n$\t1\t$");
            // Ten minutes, far longer than the waits below, so these answers can't arrive by
            // themselves and make the test pass without the cancel.
            held.delayMs = 600000;
            return held;
        }
        return std::nullopt;
    });
    int cancellations = 0;
    QObject::connect(&session_->lookup, &LookupController::finished,
                     [&](const LookupResult& r) { cancellations += r.outcome == LookupOutcome::Cancelled; });
    session_->lookup.StartLookup(QStringLiteral("Havoc_Ranger"));
    // The close button is there from the start.
    EXPECT_TRUE(session_->view.isVisible(QStringLiteral("Load/Bu_schliessen")));

    // Everything else has arrived (the Top Ten too); only the two held answers are in flight.
    test::WaitFor([&] { return gauge() >= 60 && session_->dispatcher.inFlight() <= 2; }, 10000);
    ASSERT_EQ(gauge(), 60);
    ASSERT_EQ(session_->dispatcher.inFlight(), 2);
    session_->lookup.CancelLookup();
    EXPECT_EQ(cancellations, 1);
    // Cancelling takes the requests off the count at once, though their transfers may need a
    // moment longer to wind down. That is why the live workers are waited for separately below.
    EXPECT_EQ(session_->dispatcher.inFlight(), 0);
    EXPECT_FALSE(session_->view.isVisible(QStringLiteral("Load")));

    // The dropped transfers end without handing anything back.
    test::WaitFor([&] { return session_->dispatcher.liveWorkers() == 0; }, 10000, 20);
    EXPECT_EQ(session_->dispatcher.liveWorkers(), 0);
    EXPECT_EQ(completions_, 0);
    EXPECT_EQ(failures_, 0);
    EXPECT_TRUE(sink_.errors().isEmpty());
    EXPECT_FALSE(session_->state.LookupCompleted);
    EXPECT_FALSE(exportsEnabled());
    EXPECT_NE(gauge(), 100);

    // Cancelling with nothing running reports nothing; the next lookup runs whole.
    session_->lookup.CancelLookup();
    EXPECT_EQ(cancellations, 1);
    setOverride(nullptr);
    session_->lookup.StartLookup(QStringLiteral("Havoc_Ranger"));
    settle();
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(session_->state.LookupCompleted);
}

// These two inputs are switches and not nicknames: each entry flips the state, so entering one
// twice restores the view. The effect is checked right after the call, without waiting for an
// answer.
TEST_F(Lookup, HiddenSwitchesToggle) {
    ViewModel& v = session_->view;
    session_->lookup.StartLookup(QStringLiteral("KelmDbg"));
    EXPECT_TRUE(v.isVisible(QStringLiteral("Memo1")));
    session_->lookup.StartLookup(QStringLiteral("KelmDbg"));
    EXPECT_FALSE(v.isVisible(QStringLiteral("Memo1")));

    session_->lookup.StartLookup(QStringLiteral("KelmoraHQ"));
    EXPECT_TRUE(v.isVisible(QStringLiteral("Im_hidden")));
    // The two boxes move opposite to the hidden picture: they disappear when it is shown and
    // return when it goes.
    EXPECT_FALSE(v.isVisible(QStringLiteral("GB_rankinfo")));
    EXPECT_FALSE(v.isVisible(QStringLiteral("GB_Scores")));
    session_->lookup.StartLookup(QStringLiteral("KelmoraHQ"));
    EXPECT_FALSE(v.isVisible(QStringLiteral("Im_hidden")));
    EXPECT_TRUE(v.isVisible(QStringLiteral("GB_rankinfo")));
    settle();
}

}  // namespace
}  // namespace kelmora
