// The dispatcher against loopback servers: answers, HTTP failures, transport failures,
// proxies, and the progress gauge and boxes its callers show through RequestFeedback.
#include "service/dispatcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/language_tables.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/view_model.h"
#include "service/request.h"
#include "service/request_feedback.h"
#include "support/test_http_server.h"
#include "support/tiny_proxy.h"
#include "support/wait_for.h"

using namespace kelmora;
using kelmora::test::RawTcpServer;
using kelmora::test::Reply;
using kelmora::test::TestHttpServer;
using kelmora::test::TinyProxy;

namespace {

const QString kAnswer =
    QStringLiteral("O\nH\tasof\nD\t1200000000\nH\tpid\tnick\nD\t45\tJohn Doe\n$\t40\t$\n");
const QString kError6 = QStringLiteral("Error while receiving data");

class RecordingSink : public MessageSink {
public:
    void showMessage(MessageType type, const QString& text) override {
        (type == MessageType::Error ? errors : infos).push_back(text);
        details.push_back(QString());
    }
    void showDetailedMessage(MessageType type, const QString& text, const QString& detail) override {
        showMessage(type, text);
        details.back() = detail;
    }
    std::vector<QString> errors;
    std::vector<QString> infos;
    std::vector<QString> details;  // of every message, in order
};

struct Handled {
    RequestKind kind;
    QString body;
    QString extra;
    bool onMainThread;
};

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.start(), 0);
        language.message(Msg::ConnectionError) = kError6;
        settings.httpTimeOut = 5000;
        dispatcher = std::make_unique<RequestDispatcher>(settings);
        feedback = std::make_unique<RequestFeedback>(*dispatcher, language, view, sink);
        QObject::connect(dispatcher.get(), &RequestDispatcher::requestFinished,
                         [this](RequestKind kind, int status) { finished.emplace_back(kind, status); });
        for (int number = 0; number <= 11; ++number) {
            const auto kind = static_cast<RequestKind>(number);
            feedback->follow({kind});
            dispatcher->registerHandler(kind, [this, kind](const QString& body, const QString& extra) {
                handled.push_back({kind, body, extra, QThread::currentThread() == qApp->thread()});
            });
        }
    }

    bool waitFinished(size_t n, int timeoutMs = 15000) {
        return test::WaitFor([&] { return finished.size() >= n; }, timeoutMs, 5);
    }

    // The progress window as a lookup leaves it while requests run.
    void showLoad() {
        view.setVisible("Load", true);
        view.setColor("Load/La_status", StatusColor::Black);
        view.setText("Load/La_status", "Loading...");
        view.setVisible("Load/PB_fortschrittgesamt", true);
        view.setVisible("Load/Bu_schliessen", false);
        view.setColor("Load/PB_fortschritt", StatusColor::Black);
    }

    // The status line says what failed: an HTTP error with its status when the server answered
    // with one, else the connection error; the byte gauge turns red.
    void expectLoadShowsFailure(const QString& status = kError6) {
        EXPECT_EQ(view.text("Load/La_status"), status);
        EXPECT_EQ(view.color("Load/La_status"), StatusColor::Red);
        EXPECT_EQ(view.color("Load/PB_fortschritt"), StatusColor::Red);
        EXPECT_FALSE(view.isVisible("Load/PB_fortschrittgesamt"));
        EXPECT_TRUE(view.isVisible("Load/Bu_schliessen"));
    }

    void reset() {
        finished.clear();
        handled.clear();
        sink.errors.clear();
        sink.details.clear();
    }

    QString url(const char* pathAndQuery) const { return server.baseUrl() + QString::fromUtf8(pathAndQuery); }

    ServiceAddresses serverAddresses() const {
        ServiceAddresses a;
        a.stats = a.gameMonitor = a.bf2Monitor = a.update = server.baseUrl();
        return a;
    }

    Settings settings;
    LanguageTables language;
    ViewModel view;
    RecordingSink sink;
    TestHttpServer server;
    std::vector<std::pair<RequestKind, int>> finished;
    std::vector<Handled> handled;
    std::unique_ptr<RequestFeedback> feedback;
    std::unique_ptr<RequestDispatcher> dispatcher;  // last: goes first
};

TEST_F(DispatcherTest, AnswerReachesItsHandlerOnTheMainThread) {
    server.on("/ASP/getplayerinfo.aspx", Reply::text(kAnswer.toStdString()));
    const QString address = RequestUrl(serverAddresses(), RequestKind::PlayerInfo, "45");
    view.setMaximum("Load/PB_fortschritt", 100);
    view.setValue("Load/PB_fortschritt", 77);

    dispatcher->StartRequest(address, RequestKind::PlayerInfo, UserAgentFor(RequestKind::PlayerInfo));
    EXPECT_EQ(view.value("Load/PB_fortschritt"), 0);  // reset at the start
    EXPECT_EQ(dispatcher->inFlight(), 1);
    ASSERT_TRUE(waitFinished(1));

    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0].kind, RequestKind::PlayerInfo);
    EXPECT_EQ(handled[0].body, kAnswer);
    EXPECT_EQ(handled[0].extra, "");
    EXPECT_TRUE(handled[0].onMainThread);
    EXPECT_EQ(finished, (std::vector<std::pair<RequestKind, int>>{{RequestKind::PlayerInfo, 200}}));
    EXPECT_TRUE(sink.errors.empty());
    EXPECT_EQ(dispatcher->inFlight(), 0);

    // One plain GET over HTTP/1.1 with the service's user agent, the address as built.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].version, "HTTP/1.1");
    EXPECT_EQ(QString::fromStdString(requests[0].target), address.mid(server.baseUrl().size()));
    EXPECT_EQ(requests[0].header("User-Agent"), "GameSpyHTTP/1.0");
    EXPECT_FALSE(requests[0].hasHeader("Via"));
    EXPECT_FALSE(requests[0].hasHeader("Proxy-Authorization"));

    // The byte gauge ends at the full size of the answer.
    EXPECT_EQ(view.maximum("Load/PB_fortschritt"), kAnswer.size());
    EXPECT_EQ(view.value("Load/PB_fortschritt"), kAnswer.size());

    // The worker frees itself after its hand-back.
    EXPECT_TRUE(test::WaitFor([&] { return dispatcher->liveWorkers() == 0; }, 5000, 5));
}

TEST_F(DispatcherTest, AnswerBytesAreDecodedAsUtf8OrWindows1252) {
    const std::string utf8 = "D\tJ\xC3\xB6hn";
    const std::string cp1252 = "D\tJ\xF6hn \x80";
    server.on("/utf8", Reply::text(utf8));
    server.on("/cp1252", Reply::text(cp1252));
    dispatcher->StartRequest(url("/utf8"), RequestKind::PlayerInfo, GameSpyUserAgent);
    dispatcher->StartRequest(url("/cp1252"), RequestKind::MapInfo, GameSpyUserAgent);
    ASSERT_TRUE(waitFinished(2));
    ASSERT_EQ(handled.size(), 2u);
    for (const Handled& h : handled) {
        EXPECT_EQ(h.body, h.kind == RequestKind::PlayerInfo ? QString::fromUtf8("D\tJ\u00f6hn")
                                                 : QString::fromUtf8("D\tJ\u00f6hn \u20ac"));
    }
}

TEST_F(DispatcherTest, ErrorStatusesAndRedirectsAreReportedAsHttpErrors) {
    struct Case {
        const char* what;
        Reply reply;
        int reported;
        bool loadVisible;
    };
    const std::vector<Case> cases = {
        {"server error", Reply::text("<html>boom</html>", 500), 500, true},
        {"unavailable", Reply::text("<html>busy</html>", 503), 503, true},
        {"not found", Reply::text("<html>gone</html>", 404), 404, true},
        {"redirect", Reply::redirect("/elsewhere", 302), 302, true},
        {"permanent redirect", Reply::redirect("/elsewhere", 301), 301, true},
        {"success other than 200", Reply::text("", 204), 204, true},
        {"progress window hidden", Reply::text("<html>boom</html>", 500), 500, false},
    };
    server.on("/elsewhere", Reply::text(kAnswer.toStdString()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        view.setVisible("Load", false);
        view.setText("Load/La_status", "untouched");
        view.setVisible("Load/Bu_schliessen", false);
        if (c.loadVisible) showLoad();
        server.on("/fail", c.reply);

        dispatcher->StartRequest(url("/fail?pid=45"), RequestKind::PlayerInfo, GameSpyUserAgent);
        ASSERT_TRUE(waitFinished(1));

        EXPECT_TRUE(handled.empty());
        EXPECT_EQ(sink.errors, std::vector<QString>{QStringLiteral("HTTP-Error: %1").arg(c.reported)});
        EXPECT_EQ(finished, (std::vector<std::pair<RequestKind, int>>{{RequestKind::PlayerInfo, c.reported}}));
        if (c.loadVisible) {
            expectLoadShowsFailure(language.text(Txt::HttpError).arg(c.reported));
        } else {
            EXPECT_EQ(view.text("Load/La_status"), "untouched");
            EXPECT_FALSE(view.isVisible("Load/Bu_schliessen"));
        }
    }
    // Redirects are not followed.
    for (const auto& r : server.requests()) EXPECT_NE(r.path, "/elsewhere");
    EXPECT_EQ(language.text(Txt::HttpError).arg(500), "HTTP error 500");
}

TEST_F(DispatcherTest, TransportFailuresAreReportedWithTheirCause) {
    RawTcpServer silent(RawTcpServer::Mode::Reply);
    RawTcpServer garbage(RawTcpServer::Mode::Reply, std::string("\x01\x02 garbage \xFF\r\n\r\nmore", 21));
    ASSERT_GT(silent.start(), 0);
    ASSERT_GT(garbage.start(), 0);
    const int closedPort = kelmora::test::FreeLoopbackPort();

    Reply dropped = Reply::text(std::string(20000, 'x'));
    dropped.dropMidway = true;
    // The slow server holds its answer far longer than any test runs (it lets go when the
    // server stops), so a failure that arrives at all came from the read time-out.
    constexpr int kNeverMs = 600000;
    Reply slowStart = Reply::text(kAnswer.toStdString());
    slowStart.delayMs = kNeverMs;
    Reply stalls = Reply::text(std::string(2000, 'x'));
    stalls.pieces = 2;
    stalls.pieceDelayMs = kNeverMs;
    Reply tooLarge = Reply::text(std::string(4 * 1024 * 1024 + 1, 'x'));
    Reply tooLargeChunked = Reply::text(std::string(5 * 1024 * 1024, 'x'));
    tooLargeChunked.chunked = true;
    tooLargeChunked.pieces = 20;
    server.on("/dropped", dropped);
    server.on("/slow-start", slowStart);
    server.on("/stalls", stalls);
    server.on("/too-large", tooLarge);
    server.on("/too-large-chunked", tooLargeChunked);

    // The message says in plain words what happened at which address and what to check; the
    // transfer's own text goes into its details, for a bug report.
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(closedPort);
    const QString self = QStringLiteral("127.0.0.1:%1").arg(server.port());
    struct Case {
        const char* what;
        QString address;
        int readTimeOut;
        QString plain;      // part of the plain description
        const char* cause;  // part of the technical text
    };
    const std::vector<Case> cases = {
        {"connection dropped mid-answer", url("/dropped"), 5000,
         "the connection to " + self + " ended without a complete answer", ""},
        {"connection closed without an answer", silent.baseUrl() + "/x", 5000,
         QStringLiteral("the connection to 127.0.0.1:%1 ended without").arg(silent.port()), ""},
        {"answer that is no HTTP", garbage.baseUrl() + "/x", 5000,
         QStringLiteral("the connection to 127.0.0.1:%1 ended without").arg(garbage.port()), ""},
        {"connection refused", QStringLiteral("http://%1/x").arg(closed), 5000,
         closed + " refused the connection. Check that the address and port are right", "Failed to connect"},
        {"secure connection to a plain server", QStringLiteral("https://%1/x").arg(self), 5000,
         "the secure connection to " + self + " failed", ""},
        {"read time-out before the answer", url("/slow-start"), 300, self + " did not answer in time",
         "no data received for 300 ms"},
        {"read time-out within the answer", url("/stalls"), 300, self + " did not answer in time",
         "no data received for 300 ms"},
        {"answer announced too large", url("/too-large"), 5000, "the answer of " + self + " is far larger",
         "answer larger than 262144 bytes"},
        {"answer growing too large", url("/too-large-chunked"), 5000, "the answer of " + self + " is far larger",
         "answer larger than 262144 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        showLoad();
        settings.httpTimeOut = c.readTimeOut;
        dispatcher->StartRequest(c.address, RequestKind::Awards, GameSpyUserAgent);
        ASSERT_TRUE(waitFinished(1));

        EXPECT_TRUE(handled.empty());
        ASSERT_EQ(sink.errors.size(), 1u);
        const QString& message = sink.errors[0];
        EXPECT_TRUE(message.startsWith("Connection error: " + c.plain)) << message.toStdString();
        EXPECT_TRUE(message.endsWith(u'.')) << "the sentence ends the text: " << message.toStdString();
        EXPECT_FALSE(message.contains(u'[')) << message.toStdString();
        EXPECT_FALSE(message.contains(u'\n')) << message.toStdString();
        ASSERT_EQ(sink.details.size(), 1u);
        EXPECT_FALSE(sink.details[0].isEmpty()) << "the transfer's own text is in the details";
        EXPECT_TRUE(sink.details[0].contains(QString::fromUtf8(c.cause))) << sink.details[0].toStdString();
        EXPECT_EQ(finished, (std::vector<std::pair<RequestKind, int>>{{RequestKind::Awards, 0}}));
        expectLoadShowsFailure();
    }
}

// The statistics service's answers are a few kilobytes: one of more than 256 KiB fails as too
// large, while a monitor page of that size is read.
TEST_F(DispatcherTest, StatisticsAnswersAreLimitedTighterThanPages) {
    constexpr int kLimit = 256 * 1024;
    server.on("/at-limit", Reply::text(std::string(kLimit, 'x')));
    server.on("/over-limit", Reply::text(std::string(kLimit + 1, 'x')));
    const struct {
        RequestKind kind;
        const char* path;
        bool read;
    } cases[] = {
        {RequestKind::PlayerInfo, "/at-limit", true},          {RequestKind::PlayerInfo, "/over-limit", false},
        {RequestKind::FriendInfo, "/over-limit", false},       {RequestKind::PlayerSearch, "/over-limit", false},
        {RequestKind::GameMonitorPage, "/over-limit", true},   {RequestKind::Bf2MonitorPage, "/over-limit", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " as kind " + std::to_string(KindNumber(c.kind)));
        reset();
        dispatcher->StartRequest(url(c.path), c.kind, UserAgentFor(c.kind));
        ASSERT_TRUE(waitFinished(1));
        EXPECT_EQ(handled.size(), c.read ? 1u : 0u);
        EXPECT_EQ(sink.errors.size(), c.read ? 0u : 1u);
        if (!c.read && !sink.details.empty()) {
            EXPECT_TRUE(sink.details[0].contains(QStringLiteral("answer larger than 262144 bytes")))
                << sink.details[0].toStdString();
        }
    }
}

TEST_F(DispatcherTest, ConnectTimeOutIsReportedAs408) {
    RawTcpServer full(RawTcpServer::Mode::NeverAccept);
    ASSERT_GT(full.start(), 0);
    showLoad();
    dispatcher->setConnectTimeOut(300);
    dispatcher->StartRequest(full.baseUrl() + "/x", RequestKind::Unlocks, GameSpyUserAgent);
    ASSERT_TRUE(waitFinished(1, 10000));
    EXPECT_EQ(sink.errors, std::vector<QString>{"HTTP-Error: 408"});
    EXPECT_EQ(finished, (std::vector<std::pair<RequestKind, int>>{{RequestKind::Unlocks, 408}}));
    EXPECT_TRUE(handled.empty());
    // No server answered with that status: the progress window tells of a connection error.
    expectLoadShowsFailure();
}

TEST_F(DispatcherTest, OnlyMonitorPagesAndSearchesGetTheirExtraTextBack) {
    server.on("/page", Reply::text("answer"));
    for (int number = 0; number <= 11; ++number) {
        const auto kind = static_cast<RequestKind>(number);
        dispatcher->StartRequest(url("/page"), kind, UserAgentFor(kind), QStringLiteral("Friend %1").arg(number));
    }
    EXPECT_EQ(dispatcher->inFlight(), 12);
    ASSERT_TRUE(waitFinished(12));
    ASSERT_EQ(handled.size(), 12u);
    std::set<RequestKind> kinds;
    for (const Handled& h : handled) {
        SCOPED_TRACE(KindNumber(h.kind));
        kinds.insert(h.kind);
        EXPECT_EQ(h.body, "answer");
        EXPECT_TRUE(h.onMainThread);
        const bool withExtra = h.kind == RequestKind::GameMonitorPage || h.kind == RequestKind::Bf2MonitorPage ||
                               h.kind == RequestKind::NickSearch || h.kind == RequestKind::PlayerSearch;
        EXPECT_EQ(h.extra, withExtra ? QStringLiteral("Friend %1").arg(KindNumber(h.kind)) : QString());
    }
    EXPECT_EQ(kinds.size(), 12u);
    // The monitor sites see a browser, the statistics service its own client.
    for (const auto& r : server.requests()) {
        EXPECT_TRUE(r.header("User-Agent") == GameSpyUserAgent || r.header("User-Agent") == BrowserUserAgent);
    }
}

TEST_F(DispatcherTest, NicknameArrivesAsItsUtf8) {
    const QString nick = QString::fromUtf8("J\u00f6hn D\u0153 &x+y#%=\u4e2d");
    server.on("/ASP/searchforplayers.aspx", Reply::text("O\n$\t1\t$"));
    server.on("/search.php", Reply::text("<html></html>"));
    dispatcher->StartRequest(RequestUrl(serverAddresses(), RequestKind::NickSearch, nick), RequestKind::NickSearch,
                             GameSpyUserAgent);
    dispatcher->StartRequest(RequestUrl(serverAddresses(), RequestKind::GameMonitorPage, nick), RequestKind::GameMonitorPage,
                             BrowserUserAgent, nick);
    ASSERT_TRUE(waitFinished(2));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string utf8 = nick.toUtf8().toStdString();
    for (const auto& r : requests) {
        if (r.path == "/ASP/searchforplayers.aspx") {
            EXPECT_EQ(r.param("nick"), utf8);
            EXPECT_EQ(r.param("where"), "a");
            EXPECT_EQ(r.params.size(), 2u);
        } else {
            EXPECT_EQ(r.param("player"), utf8 + "*");
            EXPECT_EQ(r.param("num"), "10");
            EXPECT_EQ(r.param("game"), "bf2");
            EXPECT_NE(r.target.find("*&num=10&game=bf2"), std::string::npos);
        }
    }
}

TEST_F(DispatcherTest, TwoRequestsInFlightMoveTheSameByteGauge) {
    // Each answer starts only once both requests have arrived, then comes in four pieces.
    auto streamed = [this](size_t size) {
        return TestHttpServer::Handler([this, size](const kelmora::test::RecordedRequest&) {
            server.waitForRequests(2, 5000);
            Reply r = Reply::text(std::string(size, 'x'));
            r.pieces = 4;
            r.pieceDelayMs = 60;
            return r;
        });
    };
    server.on("/a", streamed(3000));  // 750, 1500, 2250, 3000
    server.on("/b", streamed(4000));  // 1000, 2000, 3000, 4000
    view.setValue("Load/PB_fortschrittgesamt", 40);

    std::vector<qint64> maxima;
    std::vector<qint64> values;
    bool overallTouched = false;
    QObject::connect(&view, &ViewModel::changed, [&](const QString& control, ViewField field, int, int) {
        if (control == "Load/PB_fortschrittgesamt") overallTouched = true;
        if (control != "Load/PB_fortschritt") return;
        if (field == ViewField::Maximum) maxima.push_back(view.maximum(control));
        if (field == ViewField::Value) values.push_back(view.value(control));
    });
    dispatcher->StartRequest(url("/a"), RequestKind::Awards, GameSpyUserAgent);
    dispatcher->StartRequest(url("/b"), RequestKind::Unlocks, GameSpyUserAgent);
    ASSERT_TRUE(waitFinished(2));
    EXPECT_EQ(handled.size(), 2u);

    std::sort(maxima.begin(), maxima.end());
    EXPECT_EQ(maxima, (std::vector<qint64>{3000, 4000}));
    auto seen = [&](std::initializer_list<qint64> candidates) {
        return std::any_of(candidates.begin(), candidates.end(), [&](qint64 v) {
            return std::find(values.begin(), values.end(), v) != values.end();
        });
    };
    EXPECT_TRUE(seen({750, 1500, 2250})) << "no progress of the first request on the gauge";
    EXPECT_TRUE(seen({1000, 2000, 4000})) << "no progress of the second request on the gauge";
    EXPECT_FALSE(overallTouched);
    EXPECT_EQ(view.value("Load/PB_fortschrittgesamt"), 40);
}

// The gauge and the boxes belong to the callers that follow their kinds: a kind nobody
// follows moves no gauge and shows no box, while its handler and requestFinished still run.
// An error a handler lets escape reaches the user as a box of its own.
TEST_F(DispatcherTest, FeedbackComesOnlyForTheKindsItFollows) {
    server.on("/x", Reply::text("answer"));
    server.on("/fail", Reply::text("<html>boom</html>", 500));
    RequestDispatcher own(settings);
    RequestFeedback feedback(own, language, view, sink);
    feedback.follow({RequestKind::Awards});
    std::vector<std::pair<RequestKind, int>> done;
    QObject::connect(&own, &RequestDispatcher::requestFinished,
                     [&](RequestKind kind, int status) { done.emplace_back(kind, status); });
    int unfollowedHandled = 0;
    own.registerHandler(RequestKind::Unlocks, [&](const QString&, const QString&) { ++unfollowedHandled; });
    own.registerHandler(RequestKind::Awards,
                        [](const QString&, const QString&) { throw ConversionError(QStringLiteral("No Hex-Number")); });

    showLoad();
    view.setValue("Load/PB_fortschritt", 77);
    own.StartRequest(url("/x"), RequestKind::Unlocks, GameSpyUserAgent);
    own.StartRequest(url("/fail"), RequestKind::Unlocks, GameSpyUserAgent);
    EXPECT_EQ(view.value("Load/PB_fortschritt"), 77);
    ASSERT_TRUE(test::WaitFor([&] { return done.size() == 2; }, 15000, 5));
    EXPECT_EQ(unfollowedHandled, 1);
    EXPECT_TRUE(sink.errors.empty());
    EXPECT_EQ(view.value("Load/PB_fortschritt"), 77);
    EXPECT_EQ(view.text("Load/La_status"), "Loading...");
    EXPECT_TRUE(view.isVisible("Load/PB_fortschrittgesamt"));

    own.StartRequest(url("/x"), RequestKind::Awards, GameSpyUserAgent);
    ASSERT_TRUE(test::WaitFor([&] { return done.size() == 3; }, 15000, 5));
    EXPECT_EQ(sink.errors, std::vector<QString>{"No Hex-Number"});
    EXPECT_EQ(done.back(), (std::pair<RequestKind, int>{RequestKind::Awards, 200}));
    EXPECT_EQ(view.value("Load/PB_fortschritt"), 6);  // the followed answer moved the gauge
}

// Proxy settings that cannot be used (the program names them once at start) leave the proxy
// out: every request still goes out, straight to the server.
TEST_F(DispatcherTest, UnusableProxySettingsSendRequestsDirectly) {
    struct Case {
        const char* what;
        QString host;
        QString port;
        QString password;
    };
    const std::vector<Case> cases = {
        {"port not a number", "127.0.0.1", "abc", Scramble("pass")},
        {"port empty", "127.0.0.1", "", Scramble("pass")},
        {"port out of range", "127.0.0.1", "70000", Scramble("pass")},
        {"host empty", "", "8080", Scramble("pass")},
        {"password not hexadecimal", "127.0.0.1", "8080", "zz!!"},
    };
    server.on("/x", Reply::text("answer"));
    settings.proxySupport = true;
    settings.proxyAuthentication = true;
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.proxyHost = c.host;
        settings.proxyPort = c.port;
        settings.proxyPassword = c.password;
        EXPECT_NO_THROW(dispatcher->StartRequest(url("/x"), RequestKind::Awards, GameSpyUserAgent));
        ASSERT_TRUE(waitFinished(++sent));
        ASSERT_EQ(server.requests().size(), sent);
        EXPECT_FALSE(server.requests().back().hasHeader("Proxy-Authorization"));
        EXPECT_EQ(finished.back().second, 200);
    }
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(DispatcherTest, DestroyingTheDispatcherAbandonsRequestsInFlight) {
    Reply slow = Reply::text(kAnswer.toStdString());
    slow.delayMs = 10000;
    server.on("/slow", slow);
    Reply stalls = Reply::text(std::string(2000, 'x'));
    stalls.pieces = 2;
    stalls.pieceDelayMs = 10000;
    server.on("/stalls", stalls);
    settings.httpTimeOut = 60000;
    dispatcher->StartRequest(url("/slow"), RequestKind::Awards, GameSpyUserAgent);
    dispatcher->StartRequest(url("/stalls"), RequestKind::Awards, GameSpyUserAgent);
    ASSERT_TRUE(server.waitForRequests(2, 5000));
    QThread::msleep(100);

    QElapsedTimer elapsed;
    elapsed.start();
    dispatcher.reset();
    EXPECT_LT(elapsed.elapsed(), 3000);
    test::WaitFor([] { return false; }, 200, 5);  // nothing queued may run afterwards
    EXPECT_TRUE(handled.empty());
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(sink.errors.empty());
}

// Requests through tinyproxy on loopback, which asks for basic authentication.
class DispatcherProxyTest : public DispatcherTest {
protected:
    void SetUp() override {
        DispatcherTest::SetUp();
        ASSERT_TRUE(TinyProxy::available()) << "tinyproxy is not installed";
        ASSERT_GT(proxy.start("user", "pass"), 0) << proxy.log().toStdString();
        server.on("/ASP/getawardsinfo.aspx", Reply::text(kAnswer.toStdString()));
        settings.proxySupport = true;
        settings.proxyHost = "127.0.0.1";
        settings.proxyPort = QString::number(proxy.port());
        settings.proxyUsername = "user";
        settings.proxyPassword = Scramble("pass");
        settings.proxyAuthentication = true;
    }

    void fetch() {
        reset();
        dispatcher->StartRequest(RequestUrl(serverAddresses(), RequestKind::Awards, "45"), RequestKind::Awards, GameSpyUserAgent);
        ASSERT_TRUE(waitFinished(1));
    }

    TinyProxy proxy;
};

TEST_F(DispatcherProxyTest, RequestsGoThroughTheProxyWhenItIsOn) {
    fetch();
    ASSERT_EQ(handled.size(), 1u) << (sink.errors.empty() ? "" : sink.errors[0].toStdString());
    EXPECT_EQ(handled[0].body, kAnswer);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].header("Via").find("tinyproxy"), std::string::npos);
    EXPECT_EQ(requests[0].header("User-Agent"), "GameSpyHTTP/1.0");
}

TEST_F(DispatcherProxyTest, RefusedProxyCredentialsAreAnHttpError) {
    struct Case {
        const char* what;
        QString password;
        bool authentication;
        const char* reported;  // the proxy's own refusal status
    };
    const std::vector<Case> cases = {
        {"wrong password", Scramble("wrong"), true, "HTTP-Error: 401"},
        {"credentials stored but authentication off", Scramble("pass"), false, "HTTP-Error: 407"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings.proxyPassword = c.password;
        settings.proxyAuthentication = c.authentication;
        fetch();
        EXPECT_TRUE(handled.empty());
        EXPECT_EQ(sink.errors, std::vector<QString>{QString::fromLatin1(c.reported)});
        EXPECT_TRUE(server.requests().empty());
    }
}

TEST_F(DispatcherProxyTest, NoProxyIsUsedWhenItIsOff) {
    // Not the stored proxy, and not one named by the environment either.
    settings.proxySupport = false;
    const QByteArray proxyUrl = QStringLiteral("http://user:pass@127.0.0.1:%1").arg(proxy.port()).toUtf8();
    const QByteArray savedLower = qgetenv("http_proxy");
    const QByteArray savedUpper = qgetenv("HTTP_PROXY");
    qputenv("http_proxy", proxyUrl);
    qputenv("HTTP_PROXY", proxyUrl);
    fetch();
    auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("http_proxy", savedLower);
    restore("HTTP_PROXY", savedUpper);

    ASSERT_EQ(handled.size(), 1u);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].hasHeader("Via"));
    EXPECT_FALSE(requests[0].hasHeader("Proxy-Authorization"));
}

}  // namespace
