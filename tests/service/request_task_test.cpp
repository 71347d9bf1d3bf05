// One request as a task against a loopback server: its typed result, its progress, abort(),
// and a file download that replaces its target only when complete.
#include "service/request_task.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "support/test_http_server.h"

using namespace kelmora;
using kelmora::test::Reply;
using kelmora::test::TestHttpServer;

namespace {

// Runs the calling thread's event loop in slices of up to 20 ms until cond holds or timeoutMs has
// passed, so queued events reach their receivers while a test waits. A plain sleep would deliver
// none of them. With a cond that is never true it serves as a pause of fixed length.
bool waitUntil(const std::function<bool()>& cond, int timeoutMs = 10000) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!cond() && elapsed.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    // Asks once more, because the last slice may have fulfilled the condition just as the time ran
    // out.
    return cond();
}

// A task with everything it reports recorded.
struct Recorded {
    // The lambdas hold the address of this object, so it has to stay where it was built. That is
    // why fetch() further down hands it out through a unique_ptr.
    explicit Recorded(const RequestOptions& options) : task(options) {
        QObject::connect(&task, &RequestTask::progress, [this](qint64 received, qint64 total) {
            progress.emplace_back(received, total);
            // A connection without a context object runs the lambda in the thread that emits, so
            // this compares the emitting thread with the application's. The flag can only fall:
            // one emission from elsewhere leaves it false for good.
            onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        });
        QObject::connect(&task, &RequestTask::finished, [this](const RequestResult& r) {
            results.push_back(r);
            onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
        });
        QObject::connect(&task, &RequestTask::workerEnded, [this] { workerEnded = true; });
    }
    RequestTask task;
    std::vector<std::pair<qint64, qint64>> progress;
    // A list instead of a single value, so that a second finished signal, or one after abort(),
    // shows up in the size.
    std::vector<RequestResult> results;
    bool workerEnded = false;
    bool onMainThread = true;
};

class RequestTaskTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, as every URL in it is built from the
    // running server's baseUrl().
    void SetUp() override { ASSERT_GT(server.start(), 0); }

    RequestOptions options(const char* path) const {
        RequestOptions s;
        s.url = server.baseUrl() + QString::fromUtf8(path);
        s.userAgent = QStringLiteral("test agent");
        // Far above the longest pause set for a reply here (300 ms), so slow pieces do not time
        // out, and below the 10 s that waitUntil allows by default.
        s.readTimeOutMs = 5000;
        return s;
    }

    TestHttpServer server;
};

TEST_F(RequestTaskTest, ResultCarriesStatusBodyAndHeaders) {
    Reply answer = Reply::text(std::string(3000, 'x'));
    // Three pieces 30 ms apart let the body arrive in steps. The checks below ask for at least two
    // progress events and not for an exact number, since reads need not match the pieces.
    answer.pieces = 3;
    answer.pieceDelayMs = 30;
    answer.headers.emplace_back("X-Total-Pages", "7");
    server.on("/answer", answer);
    server.on("/missing", Reply::text("<html>gone</html>", 404));

    Recorded ok(options("/answer"));
    ok.task.start();
    // No event has been processed since start(), so the call itself must have set the running
    // state.
    EXPECT_TRUE(ok.task.running());
    // Waiting for workerEnded and not for finished lets the checks of running() and workerAlive()
    // below see the final state.
    ASSERT_TRUE(waitUntil([&] { return ok.workerEnded; }));
    ASSERT_EQ(ok.results.size(), 1u);
    const RequestResult& r = ok.results[0];
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.receivedStatus, 200);
    EXPECT_EQ(r.body, QString(3000, u'x'));
    EXPECT_TRUE(r.file.isEmpty());
    EXPECT_TRUE(r.transportError.isEmpty());
    EXPECT_EQ(r.header("x-total-pages"), "7");  // names without regard to case
    EXPECT_EQ(r.header("x-absent"), "");
    EXPECT_FALSE(ok.task.running());
    EXPECT_FALSE(ok.task.workerAlive());
    EXPECT_TRUE(ok.onMainThread);
    // The first event announces the size; the received count then only grows, up to it.
    ASSERT_GE(ok.progress.size(), 2u);
    EXPECT_EQ(ok.progress.front(), (std::pair<qint64, qint64>{0, 3000}));
    EXPECT_EQ(ok.progress.back(), (std::pair<qint64, qint64>{3000, 3000}));
    // Strictly greater, so an event that repeats the previous count fails as well.
    for (size_t i = 1; i < ok.progress.size(); ++i) EXPECT_GT(ok.progress[i].first, ok.progress[i - 1].first);

    // An error status is a result too: no body, no transport error, the status as sent.
    Recorded failed(options("/missing"));
    // The reply to this request does have a body, "<html>gone</html>", which must not turn up in
    // the result.
    failed.task.start();
    ASSERT_TRUE(waitUntil([&] { return failed.workerEnded; }));
    ASSERT_EQ(failed.results.size(), 1u);
    EXPECT_FALSE(failed.results[0].ok());
    EXPECT_EQ(failed.results[0].status, 404);
    EXPECT_TRUE(failed.results[0].answeredWithStatus());
    EXPECT_TRUE(failed.results[0].body.isEmpty()) << "no marker text stands in for a failure";
    EXPECT_TRUE(failed.results[0].transportError.isEmpty());
}

TEST_F(RequestTaskTest, AbortStopsTheTransferAndReportsNothingMore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("list.txt"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Half the answer after a pause, the other half after another.
    Reply halves = Reply::text(std::string(4000, 'x'));
    // Two pieces of 2000 bytes, 300 ms apart, leave a window in which exactly half has arrived and
    // abort() meets a transfer that is still going on.
    halves.pieces = 2;
    halves.pieceDelayMs = 300;
    server.on("/halves", halves);

    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "file" : "text");
        RequestOptions s = options("/halves");
        // Only the second round names the target. The first keeps its text in memory, so there the
        // file checks at the end just confirm that the directory was left alone.
        if (toFile) s.outputPath = target;
        Recorded r(s);
        r.task.start();
        ASSERT_TRUE(waitUntil([&] { return !r.progress.empty() && r.progress.back().first == 2000; }));
        // Taken before abort(), so that any progress event delivered afterwards makes the count
        // differ.
        const size_t seen = r.progress.size();
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_TRUE(r.task.abort());
        EXPECT_FALSE(r.task.abort()) << "a second abort finds nothing running";
        EXPECT_FALSE(r.task.running());
        // An aborted task still reports workerEnded, although finished must not come.
        ASSERT_TRUE(waitUntil([&] { return r.workerEnded; }, 5000)) << "the worker stops at its next chance";
        EXPECT_LT(elapsed.elapsed(), 5000);
        // The result is ignored on purpose: the condition is never true, so this only processes
        // events for 500 ms, longer than the 300 ms pause. A late progress or finished signal
        // would be delivered here and counted below.
        waitUntil([] { return false; }, 500);  // past the second half's time
        EXPECT_TRUE(r.results.empty());
        EXPECT_EQ(r.progress.size(), seen);
        // The target keeps its old content and no temporary file is left beside it.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "old");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.txt")});
    }
}

TEST_F(RequestTaskTest, FileRequestReplacesItsTargetOnlyWhenComplete) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("setup.exe"));
    server.on("/file", Reply::text("new content"));
    server.on("/broken", Reply::text("partial", 500));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Runs one request to its end with the shared target as output and returns the recording. Both
    // calls write to the same path, so the order matters: the failing request has to come first,
    // while the target still holds "old".
    auto fetch = [&](const char* path) {
        RequestOptions s = options(path);
        s.outputPath = target;
        auto r = std::make_unique<Recorded>(s);
        r->task.start();
        EXPECT_TRUE(waitUntil([&] { return r->workerEnded; }));
        return r;
    };
    // Gives an empty array when the target cannot be opened, so a deleted target fails the
    // comparison with "old" too.
    auto content = [&] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    const auto failed = fetch("/broken");
    ASSERT_EQ(failed->results.size(), 1u);
    EXPECT_EQ(failed->results[0].status, 500);
    EXPECT_TRUE(failed->results[0].file.isEmpty());
    EXPECT_EQ(content(), "old");

    const auto done = fetch("/file");
    ASSERT_EQ(done->results.size(), 1u);
    EXPECT_TRUE(done->results[0].ok());
    // The result names the file only after success; the failed request above left this field
    // empty. The downloaded text is not repeated in body.
    EXPECT_EQ(done->results[0].file, target);
    EXPECT_TRUE(done->results[0].body.isEmpty());
    EXPECT_EQ(content(), "new content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("setup.exe")});
}

}  // namespace
