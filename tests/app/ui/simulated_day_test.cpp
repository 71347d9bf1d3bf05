// A day at the desk in about a minute: the whole program runs its timed export and its timed
// upload every minute for 24 hours of a test clock, against the sample service and a real FTP
// server, while faults come and go on a fixed schedule. Boxes stay open for a few minutes
// before the "user" answers them, so the timers run on inside them as they do for a user who
// is away.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <map>
#include <unistd.h>

#include "app/main_form.h"
#include "common/config.h"
#include "common/helpers.h"
#include "common/settings_keys.h"
#include "common/view_model.h"
#include "export/export_scheduler.h"
#include "support/ftp_server.h"
#include "support/program_fixture.h"
#include "support/wait_for.h"

namespace kelmora {
namespace {

constexpr int kDayMinutes = 24 * 60;
constexpr int kMinuteMs = 30;     // real milliseconds a simulated minute lasts
constexpr int kBoxMinutes = 3;    // a box stays open this long before it is answered
constexpr int kCycleMinutes = 120;  // the fault schedule repeats every two hours
constexpr int kTimeOutMs = 1000;  // the HTTP time-out of the day
const QString kUser = QStringLiteral("webmaster");
const QString kPassword = QStringLiteral("pa55word");
const QString kPlayer = QStringLiteral("45012873");

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

enum class Fault { None, Service500, Garbage, TimeOut, FtpDown, WrongPassword, ExportBlocked, Cancel, Apply };

// Minutes [from, to) of every two hours.
struct Spell {
    int from, to;
    Fault fault;
};
constexpr Spell kSchedule[] = {
    {10, 15, Fault::Service500},    {25, 30, Fault::Garbage},       {40, 42, Fault::TimeOut},
    {50, 60, Fault::FtpDown},       {70, 80, Fault::WrongPassword}, {85, 95, Fault::ExportBlocked},
    {100, 104, Fault::Cancel},      {110, 112, Fault::Apply},
};

Fault FaultAt(int minute) {
    const int phase = minute % kCycleMinutes;
    for (const Spell& s : kSchedule)
        if (phase >= s.from && phase < s.to) return s.fault;
    return Fault::None;
}

qint64 ResidentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

int OpenDescriptors() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd"))
                                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                                .size());
}

// The number of open descriptors once it has stopped changing for a moment (at most `limitMs`):
// the in-process sample service closes its side of a connection on its own thread after the
// client's side, so right after the last answer some are still on their way out.
int SettledDescriptors(int limitMs = 10000) {
    constexpr int kStillMs = 300;
    QElapsedTimer total, still;
    total.start();
    still.start();
    int last = OpenDescriptors();
    while (total.elapsed() < limitMs && still.elapsed() < kStillMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
        const int now = OpenDescriptors();
        if (now != last) {
            last = now;
            still.restart();
        }
    }
    return last;
}

// What each open descriptor is ("socket:[1234]", a file's path, "anon_inode:[eventfd]"), so
// that a descriptor left open can be named.
QStringList DescriptorTargets() {
    QStringList targets;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        targets << fd + QStringLiteral(" -> ") + QFile::symLinkTarget(fds.filePath(fd));
    return targets;
}

// Every file below `folder`, relative to it.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A box stays open (a nested event loop, as a modal box runs one) until `kBoxMinutes` have
// passed on the day's clock; the timers go on meanwhile.
class DaySink : public MessageSink {
public:
    explicit DaySink(const int& minute, const bool& dayOver) : minute_(minute), dayOver_(dayOver) {}

    void showMessage(MessageType type, const QString& text) override { showDetailedMessage(type, text, {}); }
    void showDetailedMessage(MessageType, const QString& text, const QString&) override {
        ++boxes;
        shownTexts.insert(text);
        open_.append(text);
        mostOfOneKind = std::max(mostOfOneKind, static_cast<int>(open_.count(text)));
        mostOpen = std::max(mostOpen, static_cast<int>(open_.size()));
        const int answerAt = minute_ + kBoxMinutes;
        if (!dayOver_) test::WaitFor([&] { return minute_ >= answerAt || dayOver_; }, 60000, 5);
        open_.removeOne(text);
    }

    int openNow() const { return static_cast<int>(open_.size()); }
    int boxes = 0;
    int mostOfOneKind = 0;  // boxes with the same text open at once
    int mostOpen = 0;       // boxes open at once
    QSet<QString> shownTexts;

private:
    const int& minute_;
    const bool& dayOver_;
    QStringList open_;
};

class SimulatedDay : public test::ProgramFixture {
protected:
    void SetUp() override {
        if (!test::FtpServer::available()) GTEST_SKIP() << "pyftpdlib is not installed";
        ASSERT_NO_FATAL_FAILURE(ProgramFixture::SetUp());
        messageTarget_ = &daySink_;
        ASSERT_GT(ftp_.start({{kUser, kPassword}}), 0);
        out_ = home_.filePath(QStringLiteral("out")) + u'/';
        IniFile ini = settings();
        const QString exports = QStringLiteral("Export Settings"), ftp = QStringLiteral("FTP Settings");
        ini.WriteBool(exports, QStringLiteral("Autogen"), true);
        ini.WriteBool(exports, QStringLiteral("Autoupl"), true);
        ini.WriteInteger(exports, QStringLiteral("Geninterv"), 1);
        ini.WriteInteger(exports, QStringLiteral("Uplinterv"), 1);
        ini.WriteString(exports, QStringLiteral("Localpath"), out_);
        ini.WriteString(ftp, QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
        ini.WriteString(ftp, QStringLiteral("Port"), QString::number(ftp_.port()));
        ini.WriteString(ftp, QStringLiteral("Username"), kUser);
        ini.WriteString(ftp, QStringLiteral("Password"), Scramble(kPassword));
        ini.WriteString(ftp, QStringLiteral("Ftppath"), QStringLiteral("stats"));
        ini.WriteInteger(QStringLiteral("General"), QStringLiteral("HttpTimeOut"), kTimeOutMs);
        clock_.setTimerIntervalMs(kMinuteMs);
    }

    Config& config() { return session().config; }
    ExportScheduler& scheduler() { return session().exportScheduler; }

    // What changes as minute `minute` begins.
    void enter(int minute) {
        const Fault was = FaultAt(minute - 1), now = FaultAt(minute);
        if (minute % 60 == 0) service_.clearRequestLog();  // the log is the test's, not the program's
        if (was == now) {
            if (now == Fault::Apply) config().setInt(keys::Uplinterv, 1);  // Apply again, the interval back
            return;
        }
        switch (was) {
            case Fault::Service500:
            case Fault::Garbage:
            case Fault::TimeOut: service_.clearFaults(); break;
            case Fault::FtpDown:
                ASSERT_GT(ftp_.start({{kUser, kPassword}}), 0);
                config().setText(keys::FtpPort, QString::number(ftp_.port()));  // the new port applied
                break;
            case Fault::WrongPassword: config().setText(keys::FtpPassword, Scramble(kPassword)); break;
            case Fault::ExportBlocked: QDir(out_ + QStringLiteral("kelmora.html")).removeRecursively(); break;
            default: break;
        }
        switch (now) {
            case Fault::Service500: service_.setFault("*", "status:500"); break;
            case Fault::Garbage: service_.setFault("/ASP/getplayerinfo.aspx", "garbage"); break;
            case Fault::TimeOut: service_.setFault("*", "delay:" + std::to_string(3 * kTimeOutMs)); break;
            case Fault::FtpDown: ftp_.stop(); break;
            case Fault::WrongPassword: config().setText(keys::FtpPassword, Scramble(QStringLiteral("wrong"))); break;
            case Fault::ExportBlocked:
                // A folder where the page goes: the export cannot put its file in place.
                QFile::remove(out_ + QStringLiteral("kelmora.html"));
                QDir().mkpath(out_ + QStringLiteral("kelmora.html/x"));
                break;
            case Fault::Apply: config().setInt(keys::Uplinterv, 2); break;
            default: break;
        }
    }

    // The first moment without a request or an upload under way, for comparable measurements.
    void awaitQuiet() {
        test::WaitFor([this] { return session().dispatcher.inFlight() == 0 && !scheduler().uploading(); }, 20000, 5);
    }

    int minute_ = 0;
    bool dayOver_ = false;
    DaySink daySink_{minute_, dayOver_};
    test::FtpServer ftp_;
    QString out_;
};

TEST_F(SimulatedDay, TheTimedExportAndUploadRunAllDayThroughFaults) {
    startProgram();
    main().findChild<QComboBox*>(QStringLiteral("Ed_Username"))->setEditText(kPlayer);

    // Every tick is reported with what it did; the minute moves with the generation timer.
    std::map<TickOutcome, int> genTicks, uplTicks;
    int lookupsLastHour = 0;
    bool timersStopped = false;
    qint64 rssBaseline = -1;
    int fdBaseline = -1;
    QStringList fdTargets;
    QObject::connect(&scheduler(), &ExportScheduler::ticked, [&](ExportTimer timer, TickOutcome outcome) {
        if (dayOver_) return;
        // Both timers tick every minute and either may be the one that starts the lookup (the
        // other then finds it running): which one depends on their phase and on how long a
        // lookup takes, so both count.
        if (outcome == TickOutcome::LookupStarted && minute_ >= kDayMinutes - 60) ++lookupsLastHour;
        if (timer == ExportTimer::Upload) {
            ++uplTicks[outcome];
            return;
        }
        ++genTicks[outcome];
    });
    QObject::connect(&main().timerAutoGen(), &QTimer::timeout, [&] {
        if (dayOver_) return;
        timersStopped |= !main().timerAutoGen().isActive() || !main().timerAutoUpl().isActive();
        clock_.advanceMs(60000);
        ++minute_;
        enter(minute_);
        if (minute_ == 60) QTimer::singleShot(0, [&] {
            awaitQuiet();
            rssBaseline = ResidentBytes();
            fdBaseline = SettledDescriptors();
            fdTargets = DescriptorTargets();
        });
        if (minute_ >= kDayMinutes) dayOver_ = true;
    });
    QObject::connect(&session().lookup, &LookupController::lookupStarted, [&] {
        if (FaultAt(minute_) == Fault::Cancel)
            QTimer::singleShot(0, &main(), [this] { session().lookup.CancelLookup(); });
    });

    // Every failure of the timed export or upload, and the status bar at that moment.
    int failures = 0;
    QStringList unreported;  // failures the status bar did not show
    // The texts the status bar showed, each of which can tell of one failure. A failure's box
    // may stay open for minutes before the failure is signalled, so its status text is looked
    // for among those not yet claimed by another failure.
    QStringList statusLog;
    QList<bool> claimed;
    QObject::connect(&session().view, &ViewModel::changed, [&](const QString& c, ViewField f, int, int) {
        if (c != QLatin1String("SB_Status") || f != ViewField::Text) return;
        // Only what may tell of a failure: a log of every progress text would itself grow the
        // memory measured below.
        const QString text = session().view.text(c);
        if (text.startsWith(QLatin1String("Upload")) || text.startsWith(QLatin1String("Exported on"))) return;
        statusLog << text;
        claimed << false;
    });
    const auto failed = [&](const QString& error) {
        ++failures;
        for (qsizetype i = statusLog.size() - 1; i >= 0; --i) {
            if (claimed[i] || !statusLog[i].startsWith(error + QStringLiteral(" ("))) continue;
            claimed[i] = true;
            return;
        }
        unreported << QStringLiteral("minute %1: %2").arg(minute_).arg(error);
    };
    QObject::connect(&scheduler(), &ExportScheduler::timedExportFailed, failed);
    QObject::connect(&scheduler(), &ExportScheduler::uploadFailed, [&](const QString& e, const QString&) { failed(e); });
    // An upload round is a lookup, an export and a real FTP transfer, which on a busy machine
    // can outlast the few fault-free minutes of one simulated hour (30 ms each): uploads are
    // counted over the last quarter of the day.
    int uploads = 0, uploadsLateInTheDay = 0;
    QObject::connect(&scheduler(), &ExportScheduler::uploadCompleted, [&] {
        ++uploads;
        if (!dayOver_ && minute_ >= kDayMinutes - kDayMinutes / 4) ++uploadsLateInTheDay;
    });

    main().FormActivate();  // the first activation starts both timers
    ASSERT_TRUE(test::WaitFor([&] { return dayOver_; }, 4 * kDayMinutes * kMinuteMs, 20))
        << "the day stopped at minute " << minute_;

    // The evening: faults gone, one more completed round, then the timers stop.
    service_.clearFaults();
    const int uploadsBefore = uploads;
    EXPECT_TRUE(test::WaitFor([&] { return uploads > uploadsBefore; }, 20000, 10)) << "no upload after the day";
    scheduler().StopTimers();
    awaitQuiet();

    SCOPED_TRACE(testing::Message() << "ticks started/counting/left to a running lookup: "
                                    << genTicks[TickOutcome::LookupStarted] << '/' << genTicks[TickOutcome::Counting]
                                    << '/' << genTicks[TickOutcome::LeftToRunningLookup] << ", uploads " << uploads
                                    << ", failures " << failures << ", boxes " << daySink_.boxes);
    EXPECT_FALSE(timersStopped) << "a timer was off at a minute of the day";
    EXPECT_EQ(genTicks[TickOutcome::LookupStarted] + genTicks[TickOutcome::Counting] +
                  genTicks[TickOutcome::LeftToRunningLookup],
              kDayMinutes)
        << "every tick of the day said what it did";
    EXPECT_GT(lookupsLastHour, 0) << "the timers still start lookups at the end of the day";
    EXPECT_GT(uplTicks[TickOutcome::LookupStarted] + uplTicks[TickOutcome::LeftToRunningLookup], 0);
    EXPECT_GT(uploadsLateInTheDay, 0) << "the timers still upload late in the day";

    EXPECT_LE(daySink_.mostOfOneKind, 1) << "a second box of a kind while the first was open";
    EXPECT_LE(daySink_.mostOpen, static_cast<int>(daySink_.shownTexts.size()));
    EXPECT_GT(failures, 0) << "the faults were felt";
    EXPECT_TRUE(unreported.isEmpty()) << unreported.join(u'\n').toStdString();
    for (const QString& text : std::as_const(daySink_.shownTexts))
        EXPECT_FALSE(text.startsWith(QStringLiteral("Kelmora met an unexpected error"))) << text.toStdString();

    // Nothing half written: no temporary file beside the page, here or on the server, and the
    // page sent is the one written.
    EXPECT_EQ(FilesBelow(out_), QStringList{QStringLiteral("kelmora.html")});
    const QStringList onServer = FilesBelow(ftp_.root());
    EXPECT_TRUE(onServer.contains(QStringLiteral("stats/kelmora.html"))) << onServer.join(u' ').toStdString();
    EXPECT_TRUE(onServer.filter(QStringLiteral(".part")).isEmpty()) << onServer.join(u' ').toStdString();
    {
        // Closed again before the descriptors are counted.
        QFile written(home_.filePath(QStringLiteral("upload/kelmora.html")));
        QFile sent(ftp_.path(QStringLiteral("stats/kelmora.html")));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly) && sent.open(QIODevice::ReadOnly));
        const QByteArray page = sent.readAll();
        EXPECT_EQ(page, written.readAll());
        EXPECT_TRUE(page.trimmed().endsWith("</html>"));
    }

    // Flat after the first hour: descriptors come back to where they were, memory within 5%.
    ASSERT_GT(fdBaseline, 0);
    // Under the sanitizers on a busy machine the service's closing can take seconds.
    test::WaitFor([&] { return OpenDescriptors() <= fdBaseline; }, 10000, 20);
    const int fdEnd = SettledDescriptors();
    const qint64 rssEnd = ResidentBytes();
    std::printf("simulated day: descriptors %d -> %d, resident memory %lld -> %lld KiB\n", fdBaseline, fdEnd,
                static_cast<long long>(rssBaseline / 1024), static_cast<long long>(rssEnd / 1024));
    if (fdEnd > fdBaseline) {
        QStringList added = DescriptorTargets();
        for (const QString& target : std::as_const(fdTargets)) added.removeOne(target);
        ADD_FAILURE() << "descriptors left open: " << fdBaseline << " after the first hour, " << fdEnd
                      << " at the end; not there then: " << added.join(QStringLiteral(", ")).toStdString();
    }
    // AddressSanitizer keeps freed memory in quarantine, so there the resident size grows by
    // design; its leak check covers what was never freed.
    if (!kAddressSanitizer) {
        EXPECT_LE(rssEnd, rssBaseline + rssBaseline / 20) << "memory grew over the day";
    }
}

}  // namespace
}  // namespace kelmora
