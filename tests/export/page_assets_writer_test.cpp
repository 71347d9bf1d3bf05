// "Export page assets" on a worker thread: the main thread's event loop keeps running while
// the pictures are made, the files are complete when the outcome arrives, and one run at a
// time.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include "export/page_assets.h"
#include "export/page_assets_writer.h"
#include "support/files.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

constexpr int kWaitMs = 10000;

// Holds every picture until opened, so a test sees the run at its slowest.
class Gate {
public:
    void open() {
        const std::lock_guard guard(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits on the worker; false when the gate stayed shut for `kWaitMs`.
    bool pass() {
        std::unique_lock guard(mutex_);
        ++waiting_;
        return changed_.wait_for(guard, std::chrono::milliseconds(kWaitMs), [this] { return open_; });
    }
    int waiting() {
        const std::lock_guard guard(mutex_);
        return waiting_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
    int waiting_ = 0;
};

QByteArray PictureBytes(const PageAsset& a) { return QByteArray(4096, 'p') + a.path.toUtf8(); }

struct Finished {
    int count = 0;
    AssetsOutcome outcome;
    Qt::HANDLE thread = nullptr;
};

void Follow(PageAssetsWriter& writer, Finished& finished) {
    QObject::connect(&writer, &PageAssetsWriter::finished, [&finished](const AssetsOutcome& o) {
        ++finished.count;
        finished.outcome = o;
        finished.thread = QThread::currentThreadId();
    });
}

TEST(PageAssetsWriter, TheEventLoopRunsWhilePicturesAreMadeAndTheFilesAreCompleteAtTheEnd) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("upload/");
    PageAssetsWriter writer;
    Finished finished;
    Follow(writer, finished);
    Gate gate;
    std::atomic<Qt::HANDLE> pictureThread{nullptr};
    ASSERT_TRUE(writer.start(folder, false, [&](const PageAsset& a) {
        pictureThread.store(QThread::currentThreadId());
        return gate.pass() ? PictureBytes(a) : QByteArray();
    }));
    EXPECT_TRUE(writer.running());

    // The first picture is held on the worker; the main thread's timers still run.
    ASSERT_TRUE(test::WaitFor([&] { return gate.waiting() > 0; }, kWaitMs));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(1);
    EXPECT_TRUE(test::WaitFor([&] { return ticks >= 5; }, kWaitMs));
    EXPECT_NE(pictureThread.load(), QThread::currentThreadId());
    // A second run while the first goes is refused and changes nothing.
    EXPECT_FALSE(writer.start(dir.filePath("elsewhere/"), true, &PictureBytes));
    EXPECT_EQ(finished.count, 0);

    gate.open();
    ASSERT_TRUE(test::WaitFor([&] { return finished.count > 0; }, kWaitMs));
    test::RunEventsFor(50);
    EXPECT_EQ(finished.count, 1);
    EXPECT_FALSE(writer.running());
    EXPECT_EQ(finished.thread, QThread::currentThreadId());
    ASSERT_TRUE(finished.outcome.ok()) << finished.outcome.error.toStdString();
    EXPECT_EQ(finished.outcome.written.size(), static_cast<qsizetype>(PageAssets().size()));
    for (const PageAsset& a : PageAssets()) {
        const QByteArray expected = a.kind == PageAsset::Kind::StyleSheet ? PageStyleSheet() : PictureBytes(a);
        ASSERT_EQ(test::readAll(folder + a.path), expected) << a.path.toStdString();
    }
    EXPECT_FALSE(QDir(dir.filePath("elsewhere")).exists());

    // Once ended, the next run starts and keeps what is there.
    ASSERT_TRUE(writer.start(folder, false, &PictureBytes));
    ASSERT_TRUE(test::WaitFor([&] { return finished.count == 2; }, kWaitMs));
    EXPECT_TRUE(finished.outcome.written.isEmpty());
    EXPECT_EQ(finished.outcome.kept.size(), static_cast<qsizetype>(PageAssets().size()));
}

TEST(PageAssetsWriter, ReportsTheFileThatCouldNotBeWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::writeAll(dir.filePath("plain"), "x");  // a file where the folder should be
    PageAssetsWriter writer;
    Finished finished;
    Follow(writer, finished);
    ASSERT_TRUE(writer.start(dir.filePath("plain/"), false, &PictureBytes));
    ASSERT_TRUE(test::WaitFor([&] { return finished.count > 0; }, kWaitMs));
    EXPECT_FALSE(finished.outcome.ok());
    EXPECT_TRUE(finished.outcome.error.contains(QDir::toNativeSeparators(dir.filePath("plain/style.css"))))
        << finished.outcome.error.toStdString();
    EXPECT_FALSE(writer.running());
}

TEST(PageAssetsWriter, EndedWhileWritingItStopsPaintingAndReportsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Finished finished;
    std::atomic<int> painted{0};
    Gate gate;
    QElapsedTimer ending;
    std::thread opener;
    {
        PageAssetsWriter writer;
        Follow(writer, finished);
        ASSERT_TRUE(writer.start(dir.filePath("upload/"), false, [&](const PageAsset& a) {
            ++painted;
            return gate.pass() ? PictureBytes(a) : QByteArray();
        }));
        ASSERT_TRUE(test::WaitFor([&] { return gate.waiting() > 0; }, kWaitMs));
        // The held picture is let go as the writer ends; no further one is painted.
        opener = std::thread([&] {
            QThread::msleep(50);
            gate.open();
        });
        ending.start();
    }
    opener.join();
    EXPECT_LT(ending.elapsed(), kWaitMs);
    EXPECT_EQ(painted.load(), 1);
    test::RunEventsFor(50);
    EXPECT_EQ(finished.count, 0);
}

}  // namespace
}  // namespace kelmora
