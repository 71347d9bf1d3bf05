/*
 * Runs a tinyproxy child process that a test can send requests through. Starting it writes a
 * config file into a temporary directory, launches the program with that file and polls the port
 * with plain connects until one succeeds. The process and the port number are the shared state:
 * stopping kills the one and resets the other, and both the destructor and a failed attempt go
 * through it.
 */
#include "support/tiny_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "support/test_http_server.h"

namespace kelmora::test {

namespace {
const QString kProgram = QStringLiteral("/usr/bin/tinyproxy");

// A completed connect shows that something listens on the port; the connection is closed again
// without sending a byte.
bool accepts(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    close(fd);
    return ok;
}
}  // namespace

TinyProxy::~TinyProxy() { stop(); }

bool TinyProxy::available() { return QFileInfo(kProgram).isExecutable(); }

int TinyProxy::start(const QString& user, const QString& password) {
    if (!available() || !dir_.isValid()) return -1;
    // A port taken between the look-up and tinyproxy's start makes it exit: try a few.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int port = FreeLoopbackPort();
        const QString conf = dir_.filePath(QStringLiteral("tinyproxy.conf"));
        QFile f(conf);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return -1;
        QString text;
        text += QStringLiteral("Port %1\n").arg(port);
        text += QStringLiteral("Listen 127.0.0.1\n");
        text += QStringLiteral("Timeout 30\n");
        text += QStringLiteral("MaxClients 20\n");
        text += QStringLiteral("Allow 127.0.0.1\n");
        text += QStringLiteral("BasicAuth %1 %2\n").arg(user, password);
        text += QStringLiteral("LogLevel Info\n");
        f.write(text.toUtf8());
        f.close();

        process_.setProcessChannelMode(QProcess::MergedChannels);
        // With -d tinyproxy stays in the foreground, so the process held here is the proxy itself
        // and kill() reaches it.
        process_.start(kProgram, {QStringLiteral("-d"), QStringLiteral("-c"), conf});
        if (!process_.waitForStarted(5000)) return -1;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 5000 && process_.state() == QProcess::Running) {
            if (accepts(port)) return port_ = port;
            QThread::msleep(20);
        }
        // QProcess refuses to start while its previous process still runs, so the failed attempt
        // is ended before the next port is tried.
        stop();
    }
    return -1;
}

void TinyProxy::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();  // our own child, by its process id
        process_.waitForFinished(5000);
    }
    port_ = -1;
}

// Reading consumes the buffered output, so a second call returns only what was read from the
// process since the first.
QString TinyProxy::log() { return QString::fromLocal8Bit(process_.readAll()); }

}  // namespace kelmora::test
