// The player search: reading the service's answer, the exact-nickname rule, and the search
// through the dispatcher against the sample service in its different behaviours.
#include <gtest/gtest.h>

#include <algorithm>

#include "answers.h"
#include "common/ascii_fold.h"
#include "common/list_sort.h"
#include "common/messages.h"
#include "community/player_search.h"
#include "sample_service.h"
#include "service/search_answer.h"
#include "session/session.h"
#include "stats/table_layout.h"
#include "support/qstring_printer.h"
#include "support/session_fixture.h"

namespace kelmora {
namespace {

const QString kList = QString::fromLatin1(kListPlayers);

// Gives the body the sample service would send, without starting it, so tests can work out
// expected rows. The nickname goes into the target as given, so a caller who wants an escape
// writes it out, as in "Foo%20Bar".
QString SearchAnswer(const char* nick, sample::SearchBehaviour behaviour = {}) {
    sample::AnswerContext context{1700000000, "", "", behaviour};
    return QString::fromStdString(
        sample::AnswerFor(std::string("/ASP/searchforplayers.aspx?where=a&nick=") + nick, context).body);
}

QStringList Nicks(const std::vector<PlayerMatch>& matches) {
    QStringList out;
    for (const PlayerMatch& m : matches) out.append(m.nick);
    return out;
}

// One character that is not a digit is enough to make a text searchable. That includes a leading
// blank or a minus sign, so " 45" and "-1" pass while "45012873" does not.
TEST(SearchText, DigitsOnlyAndEmptyAreNotSearchable) {
    for (const char* text : {"", "0", "45012873"}) EXPECT_FALSE(IsSearchableText(QString::fromLatin1(text))) << text;
    for (const char* text : {"a", "4501x", " 45", "-1", "Foo Bar"}) EXPECT_TRUE(IsSearchableText(QString::fromLatin1(text))) << text;
}

// Folding can lengthen a text, as one letter may become two: the sharp s turns into "ss" and the
// AE ligature into "AE". Characters without a Latin base letter stay as they are, so a folded text
// may still hold non-ASCII characters.
TEST(AsciiFold, FoldsLettersToTheirBase) {
    const std::pair<const char*, const char*> cases[] = {
        {"J\u00fcrgen", "Jurgen"}, {"Stra\u00dfe", "Strasse"}, {"\u00c7a\u00f1\u00f3n", "Canon"},
        {"\u00c6sir \u00f8l \u0142\u00f3d\u017a", "AEsir ol lodz"}, {"plain_ASCII-1", "plain_ASCII-1"},
        {"\u00e5\u00c5\u00e9\u00ea", "aAee"}, {"\u4e2d\u6587", "\u4e2d\u6587"}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(FoldToAscii(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
        const QByteArray bytes(in);
        // In UTF-8 every byte of a non-ASCII character is above 127 and every ASCII byte is not,
        // so the bytes give the expected result independently of the function under test. The cast
        // is needed because char may be signed, and such bytes would then compare as negative
        // numbers.
        const bool nonAscii = std::any_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) > 127; });
        EXPECT_EQ(HasNonAscii(QString::fromUtf8(in)), nonAscii) << in;
    }
}

TEST(ReadPlayerMatches, ReadsEveryMatchInAnswerOrder) {
    const std::vector<PlayerMatch> matches = ReadPlayerMatches(SearchAnswer("ranger"));
    // An assertion that ends the test, because matches[0] and matches[3] are read next.
    ASSERT_EQ(matches.size(), 4u);
    EXPECT_EQ(matches[0].number, "1");
    EXPECT_EQ(matches[3].number, "4");
    for (const PlayerMatch& m : matches) {
        EXPECT_TRUE(m.nick.contains(QLatin1String("ranger"), Qt::CaseInsensitive)) << m.nick.toStdString();
        EXPECT_EQ(m.pid.size(), 8);
    }
    // A nickname with a blank is one field.
    EXPECT_EQ(Nicks(ReadPlayerMatches(SearchAnswer("Foo%20Bar"))), QStringList{"Foo Bar"});
}

TEST(ReadPlayerMatches, StopsWhereTheDataEnds) {
    const QString full = SearchAnswer("ranger");
    struct Case {
        const char* name;
        QString answer;
        int matches;
    };
    // "no trailer" cuts at the first "$" and still yields all 4 rows. "last row cut short" starts
    // two characters before that "$", which skips the line break, and searches back for the last
    // tab. The cut there takes away the last field of row 4, so 3 complete rows remain. "no header
    // n" has pid and nick headers, but without an "n" header no run of matches begins.
    const Case cases[] = {
        {"no trailer", full.left(full.indexOf(QLatin1String("$"))), 4},
        {"last row cut short", full.left(full.lastIndexOf(u'\t', full.indexOf(QLatin1String("$")) - 2)), 3},
        {"no match", SearchAnswer("nobody"), 0},
        {"no header n", QStringLiteral("O\nH\tasof\nD\t1\nH\tpid\tnick\nD\t1\t2\n$\t3\t$"), 0},
        {"nothing", QString(), 0},
        // 2000 "n" headers over 20000 rows would be 40 million matches without the bound.
        {"many runs over the same data", [] {
             QString answer = QStringLiteral("O\nH");
             for (int i = 0; i < 2000; ++i) answer += QLatin1String("\tn");
             answer += QLatin1String("\nD");
             // arg(i) replaces every %1 in the piece, so i = 7 adds the five fields 7, 17, nick7,
             // 5 and x.
             for (int i = 0; i < 20000; ++i) answer += QStringLiteral("\t%1\t1%1\tnick%1\t5\tx").arg(i);
             return answer;
         }(),
         static_cast<int>(kMaxPlayerMatches)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(ReadPlayerMatches(c.answer).size()), c.matches);
    }
}

// Equality apart from letter case is tried on the whole list before folding is. "Jager" therefore
// gives row 4, although row 2 also folds to "Jager" and comes earlier. Only when that finds
// nothing, as for the last case, does the first row that is equal once folded win, here row 2 with
// PID 12. "So" is merely the beginning of two nicknames and matches nothing.
TEST(ExactNicknameMatch, TheTypedNicknameWinsOverTheFirstRow) {
    const std::vector<PlayerMatch> matches = {{"1", "11", "Soldier", "900"},
                                              {"2", "12", "J\u00e4ger", "800"},
                                              {"3", "13", "sol", "10"},
                                              {"4", "14", "Jager", "5"}};
    struct Case {
        const char* typed;
        const char* pid;  // "" when nothing matches exactly
    };
    const Case cases[] = {{"Sol", "13"},        {"SOLDIER", "11"},        {"Jager", "14"},
                          {"J\u00e4ger", "12"}, {"J\u00c4GER", "12"},     {"So", ""},
                          {"J\u00e0ger", "12"}};  // no exact match: the first one equal once folded
    for (const Case& c : cases) {
        const PlayerMatch* m = ExactNicknameMatch(matches, QString::fromUtf8(c.typed));
        // Without a match the pointer is null. QString() then stands in for the PID and compares
        // equal to the empty text in the table.
        EXPECT_EQ(m ? m->pid : QString(), QString::fromLatin1(c.pid)) << c.typed;
    }
}

// ---- Against the sample service ----

class RecordingSink : public MessageSink {
public:
    // Keeps the messages in the order they came, so tests can check their type, text and number.
    void showMessage(MessageType type, const QString& text) override { messages.append({type, text}); }
    QList<QPair<MessageType, QString>> messages;
};

// Runs a whole session against a sample service in the same process. A test calls start(),
// triggers a search or lookup, lets settle() finish the traffic and then checks the view, the
// messages, results_ and the service's request log. start() may be called again within a test; it
// replaces the service but leaves results_ as it is.
class ServiceTest : public test::SessionTest<RecordingSink> {
protected:
    void start(sample::SearchBehaviour behaviour = {}) {
        sample::SampleServiceOptions options;
        options.search = behaviour;
        // The same value SearchAnswer puts into its context, so answers worked out there can be
        // compared with those the service sends.
        options.fixedTime = 1700000000;
        service_ = std::make_unique<sample::SampleService>(options);
        ASSERT_GT(service_->start(), 0);
        startSession();
        // The base URL is read after the service has started, and the session is pointed at it
        // before any search is sent.
        session_->addresses.stats = QString::fromStdString(service_->baseUrl());
        session_->lookup.writeHistory = false;
        // Each text becomes "m" plus its index, so an expected "m16" or "m50" proves which
        // language entry was shown, whatever its real wording.
        for (int i = 0; i < 53; ++i) session_->language.arlanguage[i] = QStringLiteral("m%1").arg(i);
        // Connected before a test can start a search, since a refused search reports its result
        // during the click itself.
        QObject::connect(&session_->playerSearch, &PlayerSearchController::finished,
                         [this](const PlayerSearchResult& r) { results_.push_back(r); });
    }
    // The session goes first, so that no part of it is still talking to the service when that
    // stops. A test that did not call start() has no service to stop.
    void TearDown() override {
        session_.reset();
        if (service_) service_->stop();
    }
    // The nick parameters of the searches sent, decoded.
    QStringList searched() const {
        // Keeps the order of the request log, so a test can check that the typed nickname was sent
        // before the folded one.
        QStringList out;
        for (const auto& r : service_->requestLog()) {
            const sample::ParsedTarget t = sample::ParseTarget(r.target);
            if (t.path == "/ASP/searchforplayers.aspx") out.append(QString::fromStdString(t.params.at("nick")));
        }
        return out;
    }
    // Returns the PID of the first player request in the log, so a test that does a second lookup
    // on the same service must clear the log in between. An empty result means that no player
    // request was sent, which is how a stopped lookup is recognised.
    QString lookedUpPid() const {
        for (const auto& r : service_->requestLog()) {
            const sample::ParsedTarget t = sample::ParseTarget(r.target);
            if (t.path == "/ASP/getplayerinfo.aspx") return QString::fromStdString(t.params.at("pid"));
        }
        return QString();
    }
    QStringList column(int c) const {
        QStringList out;
        // value() gives an empty string for a row with fewer cells, where an index access would be
        // out of range.
        for (const QStringList& row : session_->view.rows(kList)) out.append(row.value(c));
        return out;
    }

    std::unique_ptr<sample::SampleService> service_;
    std::vector<PlayerSearchResult> results_;
};

TEST_F(ServiceTest, NothingSearchableIsRefusedBeforeAnythingIsSent) {
    start();
    // One text of each refused kind, empty and digits only. The refusal happens within the click,
    // so the dispatcher is checked without settle(), and each click adds one message and one
    // Refused result.
    for (const char* text : {"", "45012873"}) {
        session_->playerSearch.Bu_PlayersearchClick(QString::fromLatin1(text));
        EXPECT_EQ(session_->dispatcher.inFlight(), 0);
    }
    ASSERT_EQ(sink_.messages.size(), 2);
    for (const auto& m : sink_.messages) EXPECT_EQ(m, qMakePair(MessageType::Information, QStringLiteral("m50")));
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[0].outcome, PlayerSearchResult::Outcome::Refused);
    EXPECT_TRUE(service_->requestLog().empty());
}

TEST_F(ServiceTest, SeveralMatchesFillTheWindowAndSort) {
    start();
    session_->playerSearch.Bu_PlayersearchClick(QStringLiteral("ranger"));
    // Checked before settle(), while the search is still under way: the status text is set at
    // once, but the load window stays hidden.
    EXPECT_EQ(session_->view.text(QStringLiteral("Load/La_status")), "m18...");
    EXPECT_FALSE(session_->view.isVisible(QStringLiteral("Load")));
    settle();
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, PlayerSearchResult::Outcome::Shown);
    EXPECT_EQ(results_[0].rows, 4);
    EXPECT_TRUE(session_->view.isVisible(kPlayerSearchWindow, false));
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3", "4"}));
    // The expected rows come from the same answer function the service uses, so row r of the
    // window must show match r in answer order.
    const std::vector<PlayerMatch> expected = ReadPlayerMatches(SearchAnswer("ranger"));
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(PlayerSearchNick(session_->view, r), expected[r].nick);
        EXPECT_EQ(PlayerSearchPid(session_->view, r), expected[r].pid);
    }
    EXPECT_EQ(searched(), QStringList{"ranger"});

    // Score compares as whole numbers; the second click on it reverses the order.
    const std::vector<int> kinds = ListSortKinds(kList);
    // The first click on a column sorts it upwards. Comparing scores as text would put "1000"
    // before "900", which the toInt() comparison below would catch. Equal scores may stand in
    // either order.
    PlayerSearchColumnClick(session_->sort, session_->view, kList, 3, kinds);
    QStringList scores = column(3);
    for (int r = 1; r < 4; ++r) EXPECT_LE(scores[r - 1].toInt(), scores[r].toInt());
    PlayerSearchColumnClick(session_->sort, session_->view, kList, 3, kinds);
    scores = column(3);
    for (int r = 1; r < 4; ++r) EXPECT_GE(scores[r - 1].toInt(), scores[r].toInt());
    // The window keeps its own sort column; the main window's is untouched.
    EXPECT_EQ(session_->sort.playerSearchColumn, 3);
    EXPECT_EQ(session_->sort.sortColumn, 0);
    // Names ignore letter case.
    PlayerSearchColumnClick(session_->sort, session_->view, kList, 1, kinds);
    // A click on another column starts upwards again, although the score column was last sorted
    // downwards.
    const QStringList names = column(1);
    for (int r = 1; r < 4; ++r) EXPECT_LE(names[r - 1].toUpper().compare(names[r].toUpper()), 0);
}

TEST_F(ServiceTest, NoMatchIsRejectedAndEmptiesTheList) {
    start();
    session_->playerSearch.Bu_PlayersearchClick(QStringLiteral("ranger"));
    settle();
    // The list must be filled first, or the later check for 0 rows would prove nothing.
    ASSERT_EQ(session_->view.rowCount(kList), 4);
    // Hidden by hand, because the first search opened it. The check at the end then shows that a
    // search without matches does not open it again.
    session_->view.setVisible(kPlayerSearchWindow, false);
    session_->playerSearch.Bu_PlayersearchClick(QStringLiteral("nobody"));
    settle();
    ASSERT_EQ(results_.size(), 2u);
    EXPECT_EQ(results_[1].outcome, PlayerSearchResult::Outcome::Rejected);
    EXPECT_EQ(session_->view.rowCount(kList), 0);
    EXPECT_FALSE(session_->view.isVisible(kPlayerSearchWindow, false));
    ASSERT_EQ(sink_.messages.size(), 1);
    EXPECT_EQ(sink_.messages[0], qMakePair(MessageType::Error, QStringLiteral("m16")));
}

// With asciiOnly the service finds nothing for the typed letters, and the controller repeats the
// search with "Jager". The nicknames that come back still carry their own letters, so the list
// holds the same two names either way.
TEST_F(ServiceTest, AsciiOnlyServiceIsAskedAgainWithFoldedLetters) {
    struct Case {
        bool asciiOnly;
        QStringList searched;
        bool folded;
    };
    const Case cases[] = {
        {true, {QStringLiteral("J\u00e4ger"), QStringLiteral("Jager")}, true},
        {false, {QStringLiteral("J\u00e4ger")}, false},  // found at once: no second search
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asciiOnly);
        // start() does not empty results_, so the result of the previous case would be counted
        // again.
        results_.clear();
        sample::SearchBehaviour behaviour;
        behaviour.asciiOnly = c.asciiOnly;
        start(behaviour);
        session_->playerSearch.Bu_PlayersearchClick(QStringLiteral("J\u00e4ger"));
        settle();
        EXPECT_EQ(searched(), c.searched);
        // Two requests still make one search: finished comes once, and the empty first answer
        // brings up no message.
        ASSERT_EQ(results_.size(), 1u);
        EXPECT_EQ(results_[0].outcome, PlayerSearchResult::Outcome::Shown);
        EXPECT_EQ(results_[0].folded, c.folded);
        EXPECT_TRUE(column(1).contains(QStringLiteral("J\u00e4ger")));
        EXPECT_TRUE(column(1).contains(QStringLiteral("J\u00c4GERMEISTER")));
        EXPECT_TRUE(sink_.messages.isEmpty());
    }
}

// The empty first answer and the empty folded one together give a single rejection and a single
// message. Reporting after each request would show two.
TEST_F(ServiceTest, FoldedSearchThatStillFindsNothingIsRejectedOnce) {
    sample::SearchBehaviour behaviour;
    behaviour.asciiOnly = true;
    start(behaviour);
    session_->playerSearch.Bu_PlayersearchClick(QStringLiteral("\u00dcbel"));
    settle();
    EXPECT_EQ(searched(), (QStringList{QStringLiteral("\u00dcbel"), QStringLiteral("Ubel")}));
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].outcome, PlayerSearchResult::Outcome::Rejected);
    EXPECT_EQ(sink_.messages.size(), 1);
}

// ---- The nickname step of a lookup ----

TEST_F(ServiceTest, LookupPrefersTheExactNicknameWhicheverWayTheServiceOrders) {
    using Order = sample::SearchBehaviour::Order;
    // For "foo" both orders must lead to the same PID, because the exact nickname wins over the
    // first row. "ranger" is nobody's full nickname, so there the service's order decides, and the
    // two cases expect different PIDs.
    struct Case {
        Order order;
        const char* typed;
        const char* pid;
    };
    const Case cases[] = {
        {Order::Score, "foo", "45720458"},     // "Foo Bar" comes first by score
        {Order::Nickname, "foo", "45720458"},  // "Foo" comes first by name
        {Order::Score, "foo bar", "45481266"},
        {Order::Nickname, "ranger", "45012873"},  // no exact match: the first row
        {Order::Score, "ranger", "45230911"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sample::SearchBehaviour behaviour;
        behaviour.order = c.order;
        // A new service for each case also means an empty request log. Without that, lookedUpPid()
        // would keep returning the PID of the first case.
        start(behaviour);
        // Built with the same behaviour as the running service, so answer[0] is the row the lookup
        // sees first.
        const std::vector<PlayerMatch> answer = ReadPlayerMatches(SearchAnswer(c.typed, behaviour));
        ASSERT_GT(answer.size(), 0u);
        session_->lookup.StartLookup(QString::fromLatin1(c.typed));
        settle();
        EXPECT_EQ(lookedUpPid(), QString::fromLatin1(c.pid));
        // Ties the fixed PIDs of the two "ranger" cases to the first row of the answer, the one
        // used when nothing matches exactly.
        if (QString::fromLatin1(c.typed) == QLatin1String("ranger")) {
            EXPECT_EQ(lookedUpPid(), answer[0].pid);
        }
    }
}

TEST_F(ServiceTest, LookupOfANonAsciiNicknameIsRepeatedFolded) {
    sample::SearchBehaviour behaviour;
    behaviour.asciiOnly = true;
    behaviour.order = sample::SearchBehaviour::Order::Score;  // JÄGERMEISTER before Jäger
    start(behaviour);
    int completions = 0;
    // completed() adds 1 or 0, so lookups that end without a player are not counted. The repeated
    // search must not make it 2.
    QObject::connect(&session_->lookup, &LookupController::finished, [&](const LookupResult& r) { completions += r.completed(); });
    session_->lookup.StartLookup(QStringLiteral("J\u00e4ger"));
    settle();
    EXPECT_EQ(searched(), (QStringList{QStringLiteral("J\u00e4ger"), QStringLiteral("Jager")}));
    // The first row of the folded answer belongs to another player, so this PID shows that the
    // exact-nickname rule holds for the repeated search as well.
    EXPECT_EQ(lookedUpPid(), "45502349");
    EXPECT_EQ(completions, 1);

    // Nothing found even folded: the lookup stops with "player not found".
    service_->clearRequestLog();
    // The log has just been cleared, so the checks below see the requests of this lookup alone. An
    // empty PID at the end shows that no player was asked for.
    session_->lookup.StartLookup(QStringLiteral("\u00dcbel"));
    settle();
    EXPECT_EQ(searched(), (QStringList{QStringLiteral("\u00dcbel"), QStringLiteral("Ubel")}));
    EXPECT_EQ(session_->view.color(QStringLiteral("Load/La_status")), StatusColor::Red);
    EXPECT_TRUE(lookedUpPid().isEmpty());
}

}  // namespace
}  // namespace kelmora
