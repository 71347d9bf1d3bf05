// Measures what one request through the dispatcher costs beyond the server's own latency:
// worker thread start, libcurl set-up and connection, the progress and done hand-offs to the
// main thread, answer decoding and the worker's clean-up. Against a loopback server whose
// answer is held back by a fixed latency; compares with a bare libcurl GET on the main
// thread, and times a batch of requests in flight together (a leaderboard refresh).
//
//   bench_request_overhead [requests per series, default 200]
#include <curl/curl.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "common/language_tables.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/view_model.h"
#include "service/dispatcher.h"
#include "service/request_feedback.h"
#include "service/down_thread.h"
#include "service/request.h"
#include "support/test_http_server.h"

using namespace kelmora;
using kelmora::test::Reply;
using kelmora::test::TestHttpServer;

namespace {

class SilentSink : public MessageSink {
public:
    void showMessage(MessageType, const QString& text) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

struct Figures {
    double mean, median, p95;
};

Figures figuresOf(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    return {mean, ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

// A player answer of typical size (about 6 KB).
std::string playerAnswer() {
    std::string head = "O\nH\tasof\nD\t1200000000\nH";
    std::string data = "D";
    for (int i = 0; i < 400; ++i) {
        head += "\tk" + std::to_string(i);
        data += "\t" + std::to_string(100000 + i);
    }
    return head + "\n" + data + "\n$\t6000\t$\n";
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Bare libcurl: one easy handle per GET, on the calling thread.
std::vector<double> bareCurl(const QString& url, int n) {
    std::vector<double> ms;
    const QByteArray u = url.toUtf8();
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        CURL* c = curl_easy_init();
        curl_easy_setopt(c, CURLOPT_URL, u.constData());
        curl_easy_setopt(c, CURLOPT_PROXY, "");
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &discard);
        curl_easy_perform(c);
        curl_easy_cleanup(c);
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    return ms;
}

// Through the dispatcher, one request at a time: from StartRequest until the handler ran.
std::vector<double> dispatched(RequestDispatcher& d, const QString& url, int n) {
    std::vector<double> ms;
    QEventLoop loop;
    QElapsedTimer t;
    d.registerHandler(RequestKind::Awards,
                      [&](const QString&, const QString&) { ms.push_back(t.nsecsElapsed() / 1e6); });
    auto conn = QObject::connect(&d, &RequestDispatcher::requestFinished, &loop, [&](RequestKind, int status) {
        if (status != 200 || static_cast<int>(ms.size()) >= n) {
            loop.quit();
            return;
        }
        t.start();
        d.StartRequest(url, RequestKind::Awards, GameSpyUserAgent);
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);  // bounded whatever happens
    t.start();
    d.StartRequest(url, RequestKind::Awards, GameSpyUserAgent);
    loop.exec();
    QObject::disconnect(conn);
    return ms;
}

// `batch` requests started together; the time until the last handler ran.
double batchOf(RequestDispatcher& d, const QString& url, int batch) {
    int done = 0;
    QEventLoop loop;
    auto conn = QObject::connect(&d, &RequestDispatcher::requestFinished, &loop, [&](RequestKind, int) {
        if (++done == batch) loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < batch; ++i) d.StartRequest(url, RequestKind::Awards, GameSpyUserAgent);
    loop.exec();
    QObject::disconnect(conn);
    return t.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;

    TestHttpServer server;
    if (server.start() <= 0) {
        std::fprintf(stderr, "no loopback server\n");
        return 1;
    }
    const std::string answer = playerAnswer();
    for (int latency : {0, 20}) {
        Reply r = Reply::text(answer);
        r.delayMs = latency;
        server.on("/lat" + std::to_string(latency), r);
    }

    Settings settings;
    LanguageTables language;
    ViewModel view;
    SilentSink sink;
    RequestDispatcher dispatcher(settings);
    // The gauge moves as in the program.
    RequestFeedback feedback(dispatcher, language, view, sink);
    feedback.follow({RequestKind::Awards});

    std::printf("answer %zu bytes, %d requests per series, loopback\n", answer.size(), n);
    std::printf("%-34s %9s %9s %9s %11s\n", "series", "mean ms", "median", "p95", "overhead");
    for (int latency : {0, 20}) {
        const QString url = server.baseUrl() + QStringLiteral("/lat%1").arg(latency);
        const int count = latency == 0 ? n : std::max(10, n / 4);
        bareCurl(url, 5);
        dispatched(dispatcher, url, 5);  // warm-up
        const Figures bare = figuresOf(bareCurl(url, count));
        const Figures disp = figuresOf(dispatched(dispatcher, url, count));
        std::printf("%-34s %9.3f %9.3f %9.3f %11.3f\n",
                    qPrintable(QStringLiteral("bare libcurl, latency %1 ms").arg(latency)), bare.mean,
                    bare.median, bare.p95, bare.mean - latency);
        std::printf("%-34s %9.3f %9.3f %9.3f %11.3f\n",
                    qPrintable(QStringLiteral("dispatcher, latency %1 ms").arg(latency)), disp.mean,
                    disp.median, disp.p95, disp.mean - latency);
    }
    const QString url = server.baseUrl() + QStringLiteral("/lat20");
    for (int batch : {5, 20}) {
        std::vector<double> runs;
        for (int i = 0; i < 5; ++i) runs.push_back(batchOf(dispatcher, url, batch));
        const Figures f = figuresOf(runs);
        std::printf("%-34s %9.3f %9.3f %9.3f %11.3f\n",
                    qPrintable(QStringLiteral("%1 in flight, latency 20 ms").arg(batch)), f.mean, f.median,
                    f.p95, f.mean - 20);
    }
    return 0;
}
