// The FTP client against a real FTP server (pyftpdlib) on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "common/language_file.h"
#include "export/ftp_failure_text.h"
#include "export/ftp_upload.h"
#include "support/files.h"
#include "support/ftp_server.h"
#include "support/qstring_printer.h"
#include "support/wait_for.h"

// Failure messages quote server logs and error texts.
inline std::ostream& operator<<(std::ostream& os, const QString& text) { return os << text.toStdString(); }

namespace kelmora {
namespace {

using test::FtpServer;
using test::FtpUser;

const QString kUser = QStringLiteral("webmaster");
const QString kPassword = QStringLiteral("s3cret-Pa55");

// A socket listening on a loopback port the system picks; the kernel takes connections into
// its queue, and nobody ever answers them. Closed when the object goes.
class MuteListener {
public:
    MuteListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The braces set the whole address to zero, port included. Port 0 asks the system for a
        // free port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters: the socket must be bound before it can listen, and getsockname then
        // tells which port was picked. If a step fails, port_ stays -1, which the tests check for.
        // Nothing calls accept, so a client connects and then waits for a greeting.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~MuteListener() { close(); }
    // May be called more than once: the destructor calls it again after an early close. Resetting
    // fd_ matters, because the system may have given the old number to another file by then.
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // Keeps giving the number after close(), and -1 if the listener could not be set up.
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = -1;
};

// What one upload reported, in order.
struct Report {
    // A list and not a single number, so that a start reported twice would show.
    std::vector<qint64> begun;
    std::vector<int> percents;
    // Empty means that no result came, either because the job did not start or because the wait
    // ran out. Tests must check for a value before reading it.
    std::optional<FtpOutcome> outcome;
};

// Runs `job` and waits (at most 20 s) for its result.
Report Upload(const FtpJob& job) {
    // Declared before the uploader, so it is destroyed after it: a signal sent while the uploader
    // winds down still finds the report.
    Report report;
    FtpUploader uploader;
    // All three signals are connected before start, so none can be missed, however quickly the job
    // ends.
    QObject::connect(&uploader, &FtpUploader::begun, [&](qint64 total) { report.begun.push_back(total); });
    QObject::connect(&uploader, &FtpUploader::progress, [&](int p) { report.percents.push_back(p); });
    QObject::connect(&uploader, &FtpUploader::finished, [&](const FtpOutcome& o) { report.outcome = o; });
    if (!uploader.start(job)) return report;
    test::WaitFor([&] { return report.outcome.has_value(); }, 20000);
    return report;
}

class FtpUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test has to ask again whether
        // the server is available.
        if (!FtpServer::available()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
        ASSERT_TRUE(local_.isValid());
    }

    // Without a certificate and a key the server speaks plain FTP. A test that starts it again for
    // another case stops the running one first.
    void StartServer(const std::vector<FtpUser>& users = {{kUser, kPassword}}, const QString& cert = QString(),
                     const QString& key = QString()) {
        ASSERT_GT(server_.start(users, cert, key), 0) << "the FTP server did not come up";
    }

    // A local file of `bytes` and a job that sends it as `name` into `folder`.
    FtpJob Job(const QByteArray& bytes, const QString& folder = QStringLiteral("/kelmora/"),
               const QString& name = QStringLiteral("kelmora.html")) {
        // Every job uses the same local file, so making a new job overwrites the bytes of the one
        // before. The local name differs from the remote one, which shows that the server is given
        // remoteName.
        const QString file = QDir(local_.path()).filePath(QStringLiteral("local.bin"));
        test::writeAll(file, bytes);
        FtpJob job;
        job.host = QStringLiteral("127.0.0.1");
        // The port is read here, so StartServer must have run before a job is made, and again
        // after each restart.
        job.port = server_.port();
        job.user = kUser;
        job.password = kPassword;
        job.remoteFolder = folder;
        job.remoteName = name;
        job.localFile = file;
        return job;
    }

    // Numbered lines make every part of the data different, so lost or swapped blocks show up, and
    // the line ends would betray a transfer that converts text. The first line has 8 bytes, so
    // Page(10) builds two lines, 16 bytes, and cuts them to 10.
    static QByteArray Page(int size) {
        QByteArray bytes;
        for (int i = 0; bytes.size() < size; ++i) bytes += QByteArray::number(i) + " <td>\r\n";
        return bytes.left(size);
    }

    FtpServer server_;
    QTemporaryDir local_;
};

TEST(FtpSettingsTest, PathPortAndPercentRules) {
    const struct {
        const char* path;
        const char* normalised;
    } paths[] = {
        {"kelmora", "/kelmora/"}, {"/kelmora", "/kelmora/"}, {"kelmora/", "/kelmora/"},
        {"", "/"},                {"/", "/"},                {"a/b", "/a/b/"},
    };
    // The normal form has one slash at each end, so a file name can be put straight behind it.
    // "a/b" becomes "/a/b/", and a path that is already "/" does not become "//".
    for (const auto& c : paths)
        EXPECT_EQ(NormaliseFtpPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.normalised)) << c.path;

    const struct {
        const char* text;
        int port;
    } ports[] = {{"21", 21}, {"1", 1}, {"65535", 65535}, {"2121", 2121}, {"", 21},  {"0", -1},
                 {"65536", -1}, {"-21", -1}, {"+21", -1}, {" 21", -1}, {"21a", -1}, {"abc", -1},
                 {"0000021", -1}, {"99999999999", -1}};
    // The rules are stricter than an ordinary number conversion: signs, blanks and trailing
    // letters are refused. "0000021" fails although its value is 21, and "99999999999" would not
    // fit into an int. A refused text gives -1.
    for (const auto& c : ports) EXPECT_EQ(ParseFtpPort(QString::fromUtf8(c.text)), c.port) << c.text;

    EXPECT_EQ(UploadPercent(1000, 2000), 50);
    // 1999 of 2000 bytes are 99.95 per cent. Rounding up would claim 100 before the last byte was
    // sent.
    EXPECT_EQ(UploadPercent(1999, 2000), 99) << "whole per cent, rounded down";
    EXPECT_EQ(UploadPercent(2000, 2000), 100);
    // A total of 0 must be caught before the division.
    EXPECT_EQ(UploadPercent(0, 0), 100) << "an empty file is sent at once";
}

// The sentences of the shipped language files name what failed and where.
TEST(FtpFailureTextTest, NamesTheServerTheFolderAndTheFile) {
    // The port and the time-out are set to known values, so the sentences that quote 2121 and 30
    // seconds prove that the numbers come from the job.
    FtpJob job;
    job.host = QStringLiteral("ftp.example.org");
    job.port = 2121;
    job.user = QStringLiteral("webmaster");
    job.remoteFolder = QStringLiteral("/kel/stats/");
    job.timeoutSeconds = 30;
    // The folder in a sentence comes from the outcome and not from the job. The case for
    // FolderNotMade names /kel/, the level that failed, while the job wanted /kel/stats/.
    const struct {
        FtpFailure failure;
        const char* folder;
        const char* file;
        const char* english;
        const char* german;
    } cases[] = {
        {FtpFailure::LoginRefused, "", "",
         "The FTP server ftp.example.org refused the login of the user \"webmaster\". Check the user name and the "
         "password.",
         "Der FTP-Server ftp.example.org hat die Anmeldung des Benutzers \"webmaster\" abgelehnt. Bitte prüfe "
         "Benutzernamen und Passwort."},
        {FtpFailure::HostUnreachable, "", "",
         "The FTP server ftp.example.org cannot be reached at port 2121. It may be down, or the port may be wrong.",
         "Der FTP-Server ftp.example.org ist über Port 2121 nicht erreichbar. Vielleicht ist er nicht in Betrieb, "
         "oder der Port stimmt nicht."},
        {FtpFailure::HostNotFound, "", "",
         "The FTP server ftp.example.org was not found. Check the server name in the FTP settings.",
         "Der FTP-Server ftp.example.org wurde nicht gefunden. Bitte prüfe den Servernamen in den FTP-Einstellungen."},
        {FtpFailure::TimedOut, "", "", "The FTP server ftp.example.org did not answer within 30 seconds.",
         "Der FTP-Server ftp.example.org hat nicht innerhalb von 30 Sekunden geantwortet."},
        {FtpFailure::FolderNotMade, "/kel/", "",
         "The folder /kel/ could not be made on the FTP server ftp.example.org. The user may not be allowed to make "
         "folders there.",
         "Der Ordner /kel/ konnte auf dem FTP-Server ftp.example.org nicht angelegt werden. Vielleicht darf der "
         "Benutzer dort keine Ordner anlegen."},
        {FtpFailure::FileRefused, "/kel/stats/images/awards/", "1031105_2.png",
         "The FTP server ftp.example.org refused to store 1031105_2.png in the folder /kel/stats/images/awards/.",
         "Der FTP-Server ftp.example.org hat das Speichern von 1031105_2.png im Ordner /kel/stats/images/awards/ "
         "abgelehnt."},
        {FtpFailure::Other, "", "", "The upload to the FTP server ftp.example.org failed.",
         "Das Hochladen zum FTP-Server ftp.example.org ist fehlgeschlagen."},
    };
    for (const char* file : {"english.xml", "deutsch.xml"}) {
        SCOPED_TRACE(file);
        // The shipped files are read from the source tree, so a text changed there without
        // changing this table makes the test fail.
        const auto root = ReadLanguageFile(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + QLatin1String(file));
        ASSERT_TRUE(root.has_value());
        // New tables for each file: a text missing in the second language cannot be covered by one
        // left over from the first.
        LanguageTables language;
        ApplyLanguageVariables(*root, BindLanguageVariables(language));
        language.keepAcceptableNamedTexts();
        const bool german = QLatin1String(file) == QLatin1String("deutsch.xml");
        for (const auto& c : cases) {
            FtpOutcome outcome;
            outcome.failure = c.failure;
            outcome.folder = QString::fromUtf8(c.folder);
            outcome.file = QString::fromUtf8(c.file);
            // Set in every case but expected in no sentence: the library's words must stay out of
            // the main text.
            outcome.details = QStringLiteral("Access denied: 530");
            EXPECT_EQ(FtpFailureText(job, outcome, language), QString::fromUtf8(german ? c.german : c.english));
        }
        // No host at all, or a text that is none: the sentence says so instead of quoting "".
        FtpOutcome unusable;
        unusable.failure = FtpFailure::HostUnusable;
        job.host = QString();
        EXPECT_EQ(FtpFailureText(job, unusable, language), language.text(Txt::FtpNoHost));
        EXPECT_FALSE(language.text(Txt::FtpNoHost).contains(u'"'));
        // The blank makes this no host name. The sentence quotes it, so that the user sees what
        // was typed.
        job.host = QStringLiteral("ftp example");
        EXPECT_TRUE(FtpFailureText(job, unusable, language).contains(QStringLiteral("\"ftp example\"")));
        // The job outlives the loop, so the host is put back for the cases of the next language
        // file.
        job.host = QStringLiteral("ftp.example.org");
    }
}

// An aborted upload reports nothing more and leaves the uploader free for the next one.
TEST(FtpUploaderTest, AbortStopsAnUploadAndReportsNothingMore) {
    QTemporaryDir local;
    ASSERT_TRUE(local.isValid());
    const QString file = QDir(local.path()).filePath(QStringLiteral("page.html"));
    test::writeAll(file, "<html></html>");
    // Declared outside the inner block, so the socket stays open until the uploader is gone. If it
    // closed earlier, the transfer could end by itself and the abort would prove nothing.
    MuteListener mute;
    ASSERT_GT(mute.port(), 0);
    FtpJob job;
    job.host = QStringLiteral("127.0.0.1");
    job.port = mute.port();
    job.user = kUser;
    job.password = kPassword;
    job.remoteFolder = QStringLiteral("/kelmora/");
    job.remoteName = QStringLiteral("kelmora.html");
    job.localFile = file;

    QElapsedTimer elapsed;
    // Started before the uploader is made and read after it is destroyed, so the time its
    // destructor spends waiting is counted.
    elapsed.start();
    {
        FtpUploader uploader;
        int reports = 0;
        QObject::connect(&uploader, &FtpUploader::begun, [&] { ++reports; });
        QObject::connect(&uploader, &FtpUploader::finished, [&] { ++reports; });
        EXPECT_FALSE(uploader.abort()) << "nothing is running yet";
        // The second round starts straight after the first abort and shows that the uploader takes
        // a new job at once. The last abort of a round returns false, as there is nothing left to
        // stop.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(uploader.start(job));
            EXPECT_TRUE(uploader.busy());
            EXPECT_TRUE(uploader.abort());
            EXPECT_FALSE(uploader.busy());
            EXPECT_FALSE(uploader.abort());
        }
        // Signals from a stopping transfer could be waiting in the event queue. Running the loop
        // for 300 ms gives them the chance to arrive before the count is checked.
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(reports, 0);
    }  // waits for the stopping transfers
    // The silent server would hold a transfer until its time-out, so finishing earlier shows that
    // the abort really cut it short.
    EXPECT_LT(elapsed.elapsed(), job.timeoutSeconds * 1000) << "the transfers stopped before their time-out";
}

TEST_F(FtpUploadTest, StoresTheFileInPassiveAndActiveMode) {
    StartServer();
    // With the folder already there the first attempt succeeds. This is what makes the road Direct
    // and keeps MKD out of the log.
    ASSERT_TRUE(QDir().mkpath(server_.path(QStringLiteral("kelmora"))));
    const QByteArray page = Page(70000);
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        // Without this the second round could pass on the file that the first one stored.
        QFile::remove(server_.path(QStringLiteral("kelmora/kelmora.html")));
        FtpJob job = Job(page);
        job.passive = passive;
        const Report r = Upload(job);
        ASSERT_TRUE(r.outcome.has_value()) << "no result in time";
        ASSERT_TRUE(r.outcome->ok) << r.outcome->details;
        EXPECT_EQ(r.outcome->road, FtpRoad::Direct);
        // The file is sent under a temporary name and renamed when it is complete, so visitors
        // never get half a page.
        EXPECT_TRUE(r.outcome->renamed);
        EXPECT_EQ(test::readAll(server_.path(QStringLiteral("kelmora/kelmora.html"))), page);
        EXPECT_EQ(QDir(server_.path(QStringLiteral("kelmora"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("kelmora.html")})
            << "no temporary file is left behind";
    }
    const QString log = server_.log();
    // A log entry holds the command, the full path and the reply code. 250 means that the command
    // was carried out, so a refused CWD or RNTO would not match.
    EXPECT_TRUE(log.contains(QStringLiteral("CWD %1 250").arg(server_.path(QStringLiteral("kelmora"))))) << log;
    EXPECT_TRUE(log.contains(QStringLiteral("RNTO %1 250").arg(server_.path(QStringLiteral("kelmora/kelmora.html")))))
        << log;
    // The log covers both rounds, so this holds for passive and active mode alike.
    EXPECT_FALSE(log.contains(QStringLiteral("MKD"))) << "the direct road needs no folder made";
}

// The direct attempt changes into the folder and fails, then the fallback makes the folder and
// stores the file by its full path. The log must show these steps in that order.
TEST_F(FtpUploadTest, AMissingFolderIsMadeAndTheFileStoredUnderTheFullPath) {
    StartServer();
    const QByteArray page = Page(3000);
    const Report r = Upload(Job(page, NormaliseFtpPath(QStringLiteral("stats"))));
    ASSERT_TRUE(r.outcome.has_value());
    ASSERT_TRUE(r.outcome->ok) << r.outcome->details;
    EXPECT_EQ(r.outcome->road, FtpRoad::Fallback);
    EXPECT_EQ(test::readAll(server_.path(QStringLiteral("stats/kelmora.html"))), page);
    const QString log = server_.log();
    const QString folder = server_.path(QStringLiteral("stats"));
    // 550 is the server's refusal and 257 confirms a folder made. indexOf returns -1 for a missing
    // entry, so the comparison below also fails if the folder was never made.
    const qsizetype cwd = log.indexOf(QStringLiteral("CWD %1 550").arg(folder));
    const qsizetype mkd = log.indexOf(QStringLiteral("MKD %1 257").arg(folder));
    EXPECT_GE(cwd, 0) << log;
    EXPECT_GT(mkd, cwd) << "MKD follows the failed CWD\n" << log;
    // The fallback uses the temporary name too, so a page is not visible half written on this road
    // either.
    EXPECT_TRUE(log.contains(QStringLiteral("STOR ") + server_.path(QStringLiteral("stats/kelmora.html.part"))))
        << "stored under the full path\n"
        << log;
}

TEST_F(FtpUploadTest, ANestedFolderIsMadeLevelByLevel) {
    StartServer();
    ASSERT_TRUE(QDir().mkpath(server_.path(QStringLiteral("kel"))));  // the first level is there
    const QByteArray page = Page(800);
    const Report r = Upload(Job(page, NormaliseFtpPath(QStringLiteral("kel/stats/2026"))));
    ASSERT_TRUE(r.outcome.has_value());
    ASSERT_TRUE(r.outcome->ok) << r.outcome->details;
    EXPECT_EQ(r.outcome->road, FtpRoad::Fallback);
    EXPECT_EQ(test::readAll(server_.path(QStringLiteral("kel/stats/2026/kelmora.html"))), page);
    const QString log = server_.log();
    // The blank after the path is needed: without it the search would also find the entries for
    // kel/stats and kel/stats/2026, which are expected.
    EXPECT_FALSE(log.contains(QStringLiteral("MKD %1 ").arg(server_.path(QStringLiteral("kel")))))
        << "a level that is there is not made again\n" << log;
    const qsizetype stats = log.indexOf(QStringLiteral("MKD %1 257").arg(server_.path(QStringLiteral("kel/stats"))));
    const qsizetype year = log.indexOf(QStringLiteral("MKD %1 257").arg(server_.path(QStringLiteral("kel/stats/2026"))));
    EXPECT_GE(stats, 0) << log;
    // A server refuses to make a folder whose parent is missing, so the upper level has to come
    // first.
    EXPECT_GT(year, stats) << "one level after the other\n" << log;
}

TEST_F(FtpUploadTest, AFailureSaysWhatFailedAndWhere) {
    // Nothing listens on a port that was just free.
    MuteListener probe;
    // The number is noted while the listener holds the port. Closing it then leaves a port that
    // was free a moment ago, where a connection is refused at once.
    const int freePort = probe.port();
    probe.close();
    // A server that takes the connection and never greets.
    MuteListener mute;
    // A listener that could not be set up reports -1. Going on with it would test something other
    // than the case's name says.
    ASSERT_GT(freePort, 0);
    ASSERT_GT(mute.port(), 0);

    // These pyftpdlib permissions allow entering folders, listing and reading, but neither making
    // folders nor storing files. The login itself still succeeds.
    const QString readOnly = QStringLiteral("elr");
    // The road tells how far a case got. Failures of the connection, the login or the host end on
    // the direct road, while a refused folder or file is reported by the fallback, after the
    // direct attempt has failed.
    const struct {
        const char* name;
        QString permissions;
        const char* password;  // nullptr: the right one
        const char* host;      // nullptr: the test server
        int port;              // 0: the test server's
        const char* folder;
        FtpFailure failure;
        const char* failedFolder;  // the folder the outcome names
        const char* file;          // the file the outcome names
        const char* details;       // part of the library's details
        FtpRoad road;
    } cases[] = {
        {"wrong password", "elradfmw", "wrong", nullptr, 0, "/kelmora/", FtpFailure::LoginRefused, "", "", "530",
         FtpRoad::Direct},
        {"nothing listening", "elradfmw", nullptr, nullptr, freePort, "/kelmora/", FtpFailure::HostUnreachable, "", "",
         "", FtpRoad::Direct},
        {"a server that never answers", "elradfmw", nullptr, nullptr, mute.port(), "/kelmora/",
         FtpFailure::TimedOut, "", "", "", FtpRoad::Direct},
        {"no host", "elradfmw", nullptr, "", 0, "/kelmora/", FtpFailure::HostUnusable, "", "", "", FtpRoad::Direct},
        {"a host name that is none", "elradfmw", nullptr, "ftp example", 0, "/kelmora/", FtpFailure::HostUnusable, "",
         "", "", FtpRoad::Direct},
        {"folder not allowed to be made", readOnly, nullptr, nullptr, 0, "/missing/", FtpFailure::FolderNotMade,
         "/missing/", "", "550", FtpRoad::Fallback},
        {"second level not allowed to be made", readOnly, nullptr, nullptr, 0, "/kel/stats/",
         FtpFailure::FolderNotMade, "/kel/stats/", "", "550", FtpRoad::Fallback},
        {"store refused", readOnly, nullptr, nullptr, 0, "/", FtpFailure::FileRefused, "/", "kelmora.html", "550",
         FtpRoad::Fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The permissions belong to the server's user, so every case needs a fresh server. This
        // also starts each case without commands logged for the one before.
        server_.stop();
        StartServer({{kUser, kPassword, c.permissions}});
        // With kel in place the case "/kel/stats/" fails at the second level, and the outcome has
        // to name that level and not the first.
        ASSERT_TRUE(QDir().mkpath(server_.path(QStringLiteral("kel"))));
        FtpJob job = Job(Page(500), QString::fromUtf8(c.folder));
        // Only the silent server needs a short wait; the others answer, and a busy machine
        // can take longer than a second to open the passive data connection.
        job.timeoutSeconds = c.port == mute.port() ? 1 : 5;
        if (c.password) job.password = QString::fromUtf8(c.password);
        if (c.host) job.host = QString::fromUtf8(c.host);
        if (c.port) job.port = c.port;
        QElapsedTimer timer;
        timer.start();
        // The overrides above must be done by now. Job() fills in the values that work, and a case
        // replaces just those it is about.
        const Report r = Upload(job);
        ASSERT_TRUE(r.outcome.has_value());
        EXPECT_FALSE(r.outcome->ok);
        EXPECT_EQ(r.outcome->failure, c.failure) << r.outcome->details;
        EXPECT_EQ(r.outcome->road, c.road) << "a connection that fails is not tried a second time";
        // The longest time-out used is 5 seconds, so 10 leave room for a slow machine but not for
        // a job that ignores its limit.
        EXPECT_LT(timer.elapsed(), 10000) << "bounded by the time-out";
        // Folder and file are checked just for the failures whose sentences name them.
        if (c.failure == FtpFailure::FolderNotMade || c.failure == FtpFailure::FileRefused) {
            EXPECT_EQ(r.outcome->folder, QString::fromUtf8(c.failedFolder));
        }
        if (c.failure == FtpFailure::FileRefused) {
            EXPECT_EQ(r.outcome->file, QString::fromUtf8(c.file));
        }
        EXPECT_TRUE(r.outcome->details.contains(QString::fromUtf8(c.details))) << r.outcome->details;
        // This compares with the password of the case, be it the right one or "wrong".
        EXPECT_FALSE(r.outcome->details.contains(job.password)) << "the password is never shown";
        EXPECT_FALSE(QFileInfo::exists(server_.path(QStringLiteral("missing")))) << "nothing was made";
        EXPECT_FALSE(QFileInfo::exists(server_.path(QStringLiteral("kel/stats"))));
        // STOR may appear in the log just where the server refused the file itself. In the other
        // cases the job has to end before it sends anything.
        EXPECT_FALSE(server_.log().contains(QStringLiteral("STOR")) && c.failure != FtpFailure::FileRefused);
    }
}

TEST_F(FtpUploadTest, AnExistingFileIsReplacedAlsoWhereTheServerRefusesTheRename) {
    // The two sets differ in the letter f, the right to rename. Without it the client has to store
    // the file under its final name directly.
    for (const char* permissions : {"elradfmw", "elradmw"}) {
        SCOPED_TRACE(permissions);
        server_.stop();
        StartServer({{kUser, kPassword, QString::fromUtf8(permissions)}});
        ASSERT_TRUE(QDir().mkpath(server_.path(QStringLiteral("kelmora"))));
        // The old page is longer than the new one, 9000 bytes against 1234, so a replacement that
        // left the old tail in place would be noticed.
        test::writeAll(server_.path(QStringLiteral("kelmora/kelmora.html")), Page(9000));
        const QByteArray page = Page(1234);
        const Report r = Upload(Job(page));
        ASSERT_TRUE(r.outcome.has_value());
        ASSERT_TRUE(r.outcome->ok) << r.outcome->details;
        // The expected value follows from the permissions: true for "elradfmw", false for
        // "elradmw". The upload counts as a success both times.
        EXPECT_EQ(r.outcome->renamed, QByteArray(permissions).contains('f'));
        EXPECT_EQ(test::readAll(server_.path(QStringLiteral("kelmora/kelmora.html"))), page);
        // Also where the rename is refused the temporary file has to be gone, or the folder would
        // collect leftovers beside the page.
        EXPECT_EQ(QDir(server_.path(QStringLiteral("kelmora"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("kelmora.html")});
    }
}

TEST_F(FtpUploadTest, ProgressCountsBytesSentInWholePerCent) {
    StartServer();
    FtpJob job = Job(Page(2000), QStringLiteral("/"));
    // The chunk size fixes how often progress is reported, which makes the list of percentages
    // predictable.
    job.chunkBytes = 1000;
    const Report r = Upload(job);
    ASSERT_TRUE(r.outcome.has_value());
    ASSERT_TRUE(r.outcome->ok) << r.outcome->details;
    // The total is announced once, in bytes, and matches the size of the local file.
    EXPECT_EQ(r.begun, std::vector<qint64>{2000});
    EXPECT_EQ(r.percents, (std::vector<int>{50, 100})) << "50% after the first 1000 bytes";

    job = Job(Page(1000), QStringLiteral("/"));
    job.chunkBytes = 300;
    // Chunks of 300 add up to 300, 600 and 900 of 1000 bytes. The last one has 100 bytes left and
    // brings the count to 100 per cent.
    EXPECT_EQ(Upload(job).percents, (std::vector<int>{30, 60, 90, 100}));
}

TEST_F(FtpUploadTest, ALocalFileThatCannotBeReadSendsNothing) {
    StartServer();
    FtpJob job = Job(Page(10), QStringLiteral("/"));
    // Replaced after Job() has written its usual file. Server, login and folder are all good, so
    // the missing local file is the one reason to fail.
    job.localFile = QDir(local_.path()).filePath(QStringLiteral("not-there.html"));
    const Report r = Upload(job);
    ASSERT_TRUE(r.outcome.has_value());
    EXPECT_FALSE(r.outcome->ok);
    EXPECT_EQ(r.outcome->failure, FtpFailure::LocalUnreadable);
    // For this failure the outcome's file names the local path, whereas a refused file is named as
    // it is called on the server.
    EXPECT_TRUE(r.outcome->file.contains(QStringLiteral("not-there.html"))) << r.outcome->file;
    EXPECT_FALSE(server_.log().contains(QStringLiteral("STOR")));
}

// libcurl 7.88 and pyftpdlib 1.5.7 do not agree on protected data connections (pyftpdlib
// drops a passive one whose handshake starts before the transfer command; libcurl skips the
// handshake on an active one), so a file is not stored over TLS here: these cases check the
// protected control connection, the certificate check and the refusal without TLS.
TEST_F(FtpUploadTest, TlsIsRequiredAndTheCertificateChecked) {
    QTemporaryDir certs;
    ASSERT_TRUE(certs.isValid());
    if (!test::MakeLoopbackCertificate(certs.path())) GTEST_SKIP() << "openssl could not make a certificate";
    const QString cert = QDir(certs.path()).filePath(QStringLiteral("cert.pem"));
    const QString key = QDir(certs.path()).filePath(QStringLiteral("key.pem"));
    // The rows vary one condition at a time: all in order, then a certificate without the
    // authority that vouches for it, then a server that offers no TLS at all.
    const struct {
        const char* name;
        bool serverTls;
        bool trustCertificate;
        bool loggedIn;
        FtpFailure failure;
    } cases[] = {
        {"TLS offered and the certificate trusted", true, true, true, FtpFailure::None},
        {"a certificate nobody vouches for", true, false, false, FtpFailure::TlsFailed},
        {"a server without TLS", false, true, false, FtpFailure::TlsMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.stop();
        if (c.serverTls) StartServer({{kUser, kPassword}}, cert, key);
        else StartServer();
        FtpJob job = Job(Page(5000), QStringLiteral("/"));
        // TLS is demanded and not merely preferred: against a plain server the job must fail and
        // not go on unprotected.
        job.tls = true;
        // Without it the system's authorities decide, and none of them vouches for the test's.
        if (c.trustCertificate) job.caFile = cert;
        const Report r = Upload(job);
        ASSERT_TRUE(r.outcome.has_value());
        const QString log = server_.log();
        // In both failing cases the job must stop before the login, so that the password is not
        // sent to a server that is unknown or unprotected.
        EXPECT_EQ(log.contains(QStringLiteral("logged in")), c.loggedIn) << log;
        // The log alone is judged here and the outcome is left aside, because storing the file is
        // not expected to work in this setup. The table's FtpFailure::None is therefore not
        // compared.
        if (c.loggedIn) {
            // 234 is the server's consent to start TLS on the control connection, and 200 its
            // consent to protect the data connections as well.
            EXPECT_TRUE(log.contains(QStringLiteral("AUTH TLS 234"))) << log;
            EXPECT_TRUE(log.contains(QStringLiteral("PROT P 200"))) << "data connections protected too\n" << log;
        } else {
            EXPECT_FALSE(r.outcome->ok);
            EXPECT_EQ(r.outcome->failure, c.failure) << r.outcome->details;
            EXPECT_FALSE(log.contains(QStringLiteral("STOR"))) << "nothing is sent in the clear";
        }
    }
}

}  // namespace
}  // namespace kelmora
