/*
 * Runs a pyftpdlib FTP server as a Python child process. start() writes the embedded script and a
 * JSON configuration into the temporary folder, launches the interpreter on them and learns the
 * port from the child's standard output. The child appends its log to a file in the same folder,
 * which log() reads back, so the two sides share nothing but files and that one line of output.
 * stop() ends the child and resets the port.
 */
#include "support/ftp_server.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kelmora::test {

namespace {

// Debian's interpreter, where python3-pyftpdlib is installed (not one from PATH).
const QString kPython = QStringLiteral("/usr/bin/python3");

// Binds port 0, prints "PORT <n>" once listening, then serves until killed. Log lines go to
// the log file named in the configuration.
const char kServerScript[] = R"PY(
import json, logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer

config = json.load(open(sys.argv[1]))
authorizer = DummyAuthorizer()
for user in config["users"]:
    authorizer.add_user(user["name"], user["password"], config["root"], perm=user["perm"])
if config.get("cert"):
    from pyftpdlib.handlers import TLS_FTPHandler as Handler
    Handler.certfile = config["cert"]
    Handler.keyfile = config["key"]
else:
    from pyftpdlib.handlers import FTPHandler as Handler
Handler.authorizer = authorizer
Handler.passive_ports = None
Handler.auth_failed_timeout = 0.1
Handler.log_cmds_list = list(Handler.log_cmds_list) + ["AUTH", "PBSZ", "PROT"]
logging.basicConfig(filename=config["log"], level=logging.INFO, format="%(message)s")
server = FTPServer(("127.0.0.1", 0), Handler)
print("PORT %d" % server.socket.getsockname()[1], flush=True)
server.serve_forever(timeout=0.2)
)PY";

}  // namespace

// The child is ended here, before the members go, so it no longer runs when dir_ removes the
// folder it serves.
FtpServer::~FtpServer() { stop(); }

// Blocks while a short interpreter run tries the import; a missing module gives a non-zero exit
// code and so false.
bool FtpServer::available() {
    if (!QFileInfo(kPython).isExecutable()) return false;
    return QProcess::execute(kPython, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")}) == 0;
}

QString FtpServer::path(const QString& relative) const { return QDir(root()).filePath(relative); }

// Stop a running server before calling this again, because process_ holds one child at a time.
int FtpServer::start(const std::vector<FtpUser>& users, const QString& certificate, const QString& key) {
    if (!dir_.isValid() || !QDir().mkpath(root())) return -1;
    QJsonArray list;
    for (const FtpUser& u : users)
        list.append(QJsonObject{{"name", u.name}, {"password", u.password}, {"perm", u.permissions}});
    // Without a certificate "cert" becomes an empty string, which the script treats as false, so
    // it picks the plain FTP handler.
    const QJsonObject config{{"root", root()}, {"users", list}, {"cert", certificate}, {"key", key},
                             {"log", dir_.filePath(QStringLiteral("server.log"))}};
    const QString configPath = dir_.filePath(QStringLiteral("config.json"));
    const QString scriptPath = dir_.filePath(QStringLiteral("server.py"));
    QFile c(configPath), s(scriptPath);
    if (!c.open(QIODevice::WriteOnly) || !s.open(QIODevice::WriteOnly)) return -1;
    c.write(QJsonDocument(config).toJson());
    s.write(kServerScript);
    // Closing flushes the buffered writes; the child must find both files complete when it starts.
    c.close();
    s.close();

    QFile::remove(dir_.filePath(QStringLiteral("server.log")));  // each start logs afresh
    process_.setStandardErrorFile(dir_.filePath(QStringLiteral("stderr.txt")));
    process_.start(kPython, {scriptPath, configPath});
    if (!process_.waitForStarted(5000)) return -1;
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    // The output is gathered across reads because the line may arrive in parts, and the short
    // waits let an early exit of the child end the loop. For "PORT 40123" and a line end, at is 0
    // and end is 10, so mid(5, 5) yields 40123.
    while (timer.elapsed() < 10000 && process_.state() == QProcess::Running) {
        process_.waitForReadyRead(100);
        out += process_.readAllStandardOutput();
        const qsizetype at = out.indexOf("PORT ");
        const qsizetype end = out.indexOf('\n', at);
        if (at >= 0 && end > at) {
            port_ = out.mid(at + 5, end - at - 5).trimmed().toInt();
            return port_ > 0 ? port_ : -1;
        }
    }
    stop();
    return -1;
}

// Does nothing to a child that has already ended, so repeated calls are fine. The log file stays
// readable until the next start() removes it.
void FtpServer::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();  // our own child, by its process id
        process_.waitForFinished(5000);
    }
    port_ = -1;
}

QString FtpServer::log() {
    QFile f(dir_.filePath(QStringLiteral("server.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The key is written without a passphrase (-nodes), so a server can load it unattended. The
// address is also given as subjectAltName, where TLS clients look for it.
bool MakeLoopbackCertificate(const QString& folder) {
    const QString openssl = QStringLiteral("/usr/bin/openssl");
    if (!QFileInfo(openssl).isExecutable()) return false;
    QProcess p;
    p.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                      QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                      QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                      QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                      QStringLiteral("-keyout"), QDir(folder).filePath(QStringLiteral("key.pem")),
                      QStringLiteral("-out"), QDir(folder).filePath(QStringLiteral("cert.pem"))});
    // A failed start or a timeout makes waitForFinished return false; the exit code has meaning
    // only after a normal exit.
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace kelmora::test
