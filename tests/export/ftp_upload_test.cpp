// The FTP client against a real FTP server (pyftpdlib) on loopback.
#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <optional>

#include "export/ftp_upload.h"
#include "support/files.h"
#include "support/ftp_server.h"
#include "support/qstring_printer.h"

// Failure messages quote server logs and error texts.
inline std::ostream& operator<<(std::ostream& os, const QString& text) { return os << text.toStdString(); }

namespace kelmora {
namespace {

using test::FtpServer;
using test::FtpUser;

const QString kUser = QStringLiteral("webmaster");
const QString kPassword = QStringLiteral("s3cret-Pa55");

// What one upload reported, in order.
struct Report {
    std::vector<qint64> begun;
    std::vector<int> percents;
    std::optional<FtpOutcome> outcome;
};

// Runs `job` and waits (at most 20 s) for its result.
Report Upload(const FtpJob& job) {
    Report report;
    FtpUploader uploader;
    QEventLoop loop;
    QObject::connect(&uploader, &FtpUploader::begun, [&](qint64 total) { report.begun.push_back(total); });
    QObject::connect(&uploader, &FtpUploader::progress, [&](int p) { report.percents.push_back(p); });
    QObject::connect(&uploader, &FtpUploader::finished, [&](const FtpOutcome& o) {
        report.outcome = o;
        loop.quit();
    });
    if (!uploader.start(job)) return report;
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return report;
}

class FtpUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!FtpServer::available()) GTEST_SKIP() << "python3-pyftpdlib is not installed";
        ASSERT_TRUE(local_.isValid());
    }

    void StartServer(const std::vector<FtpUser>& users = {{kUser, kPassword}}, const QString& cert = QString(),
                     const QString& key = QString()) {
        ASSERT_GT(server_.start(users, cert, key), 0) << "the FTP server did not come up";
    }

    // A local file of `bytes` and a job that sends it as `name` into `folder`.
    FtpJob Job(const QByteArray& bytes, const QString& folder = QStringLiteral("/kelmora/"),
               const QString& name = QStringLiteral("kelmora.html")) {
        const QString file = QDir(local_.path()).filePath(QStringLiteral("local.bin"));
        test::writeAll(file, bytes);
        FtpJob job;
        job.host = QStringLiteral("127.0.0.1");
        job.port = server_.port();
        job.user = kUser;
        job.password = kPassword;
        job.remoteFolder = folder;
        job.remoteName = name;
        job.localFile = file;
        return job;
    }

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
    for (const auto& c : paths)
        EXPECT_EQ(NormaliseFtpPath(QString::fromUtf8(c.path)), QString::fromUtf8(c.normalised)) << c.path;

    const struct {
        const char* text;
        int port;
    } ports[] = {{"21", 21}, {"1", 1}, {"65535", 65535}, {"2121", 2121}, {"", -1},  {"0", -1},
                 {"65536", -1}, {"-21", -1}, {"+21", -1}, {" 21", -1}, {"21a", -1}, {"abc", -1},
                 {"0000021", -1}, {"99999999999", -1}};
    for (const auto& c : ports) EXPECT_EQ(ParseFtpPort(QString::fromUtf8(c.text)), c.port) << c.text;

    EXPECT_EQ(UploadPercent(1000, 2000), 50);
    EXPECT_EQ(UploadPercent(1999, 2000), 99) << "whole per cent, rounded down";
    EXPECT_EQ(UploadPercent(2000, 2000), 100);
    EXPECT_EQ(UploadPercent(0, 0), 100) << "an empty file is sent at once";
}

TEST_F(FtpUploadTest, StoresTheFileInPassiveAndActiveMode) {
    StartServer();
    ASSERT_TRUE(QDir().mkpath(server_.path(QStringLiteral("kelmora"))));
    const QByteArray page = Page(70000);
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        QFile::remove(server_.path(QStringLiteral("kelmora/kelmora.html")));
        FtpJob job = Job(page);
        job.passive = passive;
        const Report r = Upload(job);
        ASSERT_TRUE(r.outcome.has_value()) << "no result in time";
        ASSERT_TRUE(r.outcome->ok) << r.outcome->error;
        EXPECT_EQ(r.outcome->road, FtpRoad::Direct);
        EXPECT_TRUE(r.outcome->renamed);
        EXPECT_EQ(test::readAll(server_.path(QStringLiteral("kelmora/kelmora.html"))), page);
        EXPECT_EQ(QDir(server_.path(QStringLiteral("kelmora"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("kelmora.html")})
            << "no temporary file is left behind";
    }
    const QString log = server_.log();
    EXPECT_TRUE(log.contains(QStringLiteral("CWD %1 250").arg(server_.path(QStringLiteral("kelmora"))))) << log;
    EXPECT_TRUE(log.contains(QStringLiteral("RNTO %1 250").arg(server_.path(QStringLiteral("kelmora/kelmora.html")))))
        << log;
    EXPECT_FALSE(log.contains(QStringLiteral("MKD"))) << "the direct road needs no folder made";
}

TEST_F(FtpUploadTest, AMissingFolderIsMadeAndTheFileStoredUnderTheFullPath) {
    StartServer();
    const QByteArray page = Page(3000);
    const Report r = Upload(Job(page, NormaliseFtpPath(QStringLiteral("stats"))));
    ASSERT_TRUE(r.outcome.has_value());
    ASSERT_TRUE(r.outcome->ok) << r.outcome->error;
    EXPECT_EQ(r.outcome->road, FtpRoad::Fallback);
    EXPECT_EQ(test::readAll(server_.path(QStringLiteral("stats/kelmora.html"))), page);
    const QString log = server_.log();
    const QString folder = server_.path(QStringLiteral("stats"));
    const qsizetype cwd = log.indexOf(QStringLiteral("CWD %1 550").arg(folder));
    const qsizetype mkd = log.indexOf(QStringLiteral("MKD %1 257").arg(folder));
    EXPECT_GE(cwd, 0) << log;
    EXPECT_GT(mkd, cwd) << "MKD follows the failed CWD\n" << log;
    EXPECT_TRUE(log.contains(QStringLiteral("STOR ") + server_.path(QStringLiteral("stats/kelmora.html.part"))))
        << "stored under the full path\n"
        << log;
}

TEST_F(FtpUploadTest, FailuresOfTheFallbackRoadAreReported) {
    const struct {
        const char* name;
        FtpUser user;
        const char* password;
        const char* folder;
        const char* expected;  // part of the failure text
    } cases[] = {
        {"refused login", {kUser, kPassword}, "wrong", "/kelmora/", "530"},
        {"refused MKD (read-only user)", {kUser, kPassword, QStringLiteral("elr")}, nullptr, "/missing/", "550"},
        {"refused store", {kUser, kPassword, QStringLiteral("elr")}, nullptr, "/", "550"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.stop();
        StartServer({c.user});
        FtpJob job = Job(Page(500), QString::fromUtf8(c.folder));
        if (c.password) job.password = QString::fromUtf8(c.password);
        const Report r = Upload(job);
        ASSERT_TRUE(r.outcome.has_value());
        EXPECT_FALSE(r.outcome->ok);
        EXPECT_EQ(r.outcome->road, FtpRoad::Fallback) << "the direct road's failure alone is not the end";
        EXPECT_TRUE(r.outcome->error.contains(QString::fromUtf8(c.expected))) << r.outcome->error;
        EXPECT_TRUE(r.outcome->error.contains(QStringLiteral("127.0.0.1"))) << r.outcome->error;
        EXPECT_FALSE(r.outcome->error.contains(job.password)) << "the password is never shown";
        EXPECT_FALSE(QFileInfo::exists(server_.path(QStringLiteral("missing")))) << "nothing was made";
    }
}

TEST_F(FtpUploadTest, AnExistingFileIsReplacedAlsoWhereTheServerRefusesTheRename) {
    for (const char* permissions : {"elradfmw", "elradmw"}) {
        SCOPED_TRACE(permissions);
        server_.stop();
        StartServer({{kUser, kPassword, QString::fromUtf8(permissions)}});
        ASSERT_TRUE(QDir().mkpath(server_.path(QStringLiteral("kelmora"))));
        test::writeAll(server_.path(QStringLiteral("kelmora/kelmora.html")), Page(9000));
        const QByteArray page = Page(1234);
        const Report r = Upload(Job(page));
        ASSERT_TRUE(r.outcome.has_value());
        ASSERT_TRUE(r.outcome->ok) << r.outcome->error;
        EXPECT_EQ(r.outcome->renamed, QByteArray(permissions).contains('f'));
        EXPECT_EQ(test::readAll(server_.path(QStringLiteral("kelmora/kelmora.html"))), page);
        EXPECT_EQ(QDir(server_.path(QStringLiteral("kelmora"))).entryList(QDir::Files),
                  QStringList{QStringLiteral("kelmora.html")});
    }
}

TEST_F(FtpUploadTest, ProgressCountsBytesSentInWholePerCent) {
    StartServer();
    FtpJob job = Job(Page(2000), QStringLiteral("/"));
    job.chunkBytes = 1000;
    const Report r = Upload(job);
    ASSERT_TRUE(r.outcome.has_value());
    ASSERT_TRUE(r.outcome->ok) << r.outcome->error;
    EXPECT_EQ(r.begun, std::vector<qint64>{2000});
    EXPECT_EQ(r.percents, (std::vector<int>{50, 100})) << "50% after the first 1000 bytes";

    job = Job(Page(1000), QStringLiteral("/"));
    job.chunkBytes = 300;
    EXPECT_EQ(Upload(job).percents, (std::vector<int>{30, 60, 90, 100}));
}

TEST_F(FtpUploadTest, ALocalFileThatCannotBeReadSendsNothing) {
    StartServer();
    FtpJob job = Job(Page(10), QStringLiteral("/"));
    job.localFile = QDir(local_.path()).filePath(QStringLiteral("not-there.html"));
    const Report r = Upload(job);
    ASSERT_TRUE(r.outcome.has_value());
    EXPECT_FALSE(r.outcome->ok);
    EXPECT_TRUE(r.outcome->error.contains(QStringLiteral("not-there.html"))) << r.outcome->error;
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
    const struct {
        const char* name;
        bool serverTls;
        bool trustCertificate;
        bool loggedIn;
        const char* expected;  // part of the failure text
    } cases[] = {
        {"TLS offered and the certificate trusted", true, true, true, nullptr},
        {"a certificate nobody vouches for", true, false, false, "certificate"},
        {"a server without TLS", false, true, false, "does not offer TLS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_.stop();
        if (c.serverTls) StartServer({{kUser, kPassword}}, cert, key);
        else StartServer();
        FtpJob job = Job(Page(5000), QStringLiteral("/"));
        job.tls = true;
        // Without it the system's authorities decide, and none of them vouches for the test's.
        if (c.trustCertificate) job.caFile = cert;
        const Report r = Upload(job);
        ASSERT_TRUE(r.outcome.has_value());
        const QString log = server_.log();
        EXPECT_EQ(log.contains(QStringLiteral("logged in")), c.loggedIn) << log;
        if (c.loggedIn) {
            EXPECT_TRUE(log.contains(QStringLiteral("AUTH TLS 234"))) << log;
            EXPECT_TRUE(log.contains(QStringLiteral("PROT P 200"))) << "data connections protected too\n" << log;
        } else {
            EXPECT_FALSE(r.outcome->ok);
            EXPECT_TRUE(r.outcome->error.contains(QString::fromUtf8(c.expected))) << r.outcome->error;
            EXPECT_FALSE(log.contains(QStringLiteral("STOR"))) << "nothing is sent in the clear";
        }
    }
}

}  // namespace
}  // namespace kelmora
