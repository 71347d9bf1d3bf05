// libcurl is loaded by the first transfer, not by the program loader: a program that has asked
// nothing yet holds none of its TLS and other libraries. A process of its own, so nothing
// else has loaded it before.
#include "service/curl_library.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <optional>

#include "common/settings.h"
#include "service/dispatcher.h"
#include "service/request_task.h"
#include "support/test_http_server.h"

using namespace kelmora;
using kelmora::test::Reply;
using kelmora::test::TestHttpServer;

namespace {

bool CurlMapped() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libcurl");
}

}  // namespace

TEST(CurlLibraryTest, LoadedByTheFirstTransferAndNotBefore) {
    if (!QFile::exists(QStringLiteral("/proc/self/maps"))) GTEST_SKIP() << "no /proc on this system";
    // What the program makes at start: the dispatcher of the requests.
    Settings settings;
    RequestDispatcher dispatcher(settings);
    EXPECT_FALSE(CurlMapped()) << "libcurl is mapped before any transfer";

    TestHttpServer server;
    ASSERT_GT(server.start(), 0);
    server.on("/answer", Reply::text("fine"));
    RequestOptions options;
    options.url = server.baseUrl() + QStringLiteral("/answer");
    options.userAgent = QStringLiteral("test agent");
    options.readTimeOutMs = 5000;
    RequestTask task(options);
    std::optional<RequestResult> result;
    QObject::connect(&task, &RequestTask::finished, [&](const RequestResult& r) { result = r; });
    task.start();
    QElapsedTimer elapsed;
    elapsed.start();
    while (!result && elapsed.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(CurlLibrary().loaded);
    EXPECT_TRUE(CurlMapped());
    EXPECT_TRUE(result->ok()) << result->failureText().toStdString();
    EXPECT_EQ(result->body, QStringLiteral("fine"));
}
