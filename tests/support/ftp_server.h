#pragma once
// A real FTP server on loopback for tests: pyftpdlib (Debian's python3-pyftpdlib) started as
// a child process with a temporary root folder and the users given, killed when the object
// goes. With a certificate it speaks explicit TLS (AUTH TLS) as well.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace kelmora::test {

struct FtpUser {
    QString name;
    QString password;
    // pyftpdlib's permission letters: e change folder, l list, r read, a append, d delete,
    // f rename, m make folder, w store. "elr" is a read-only user.
    QString permissions = QStringLiteral("elradfmw");
};

class FtpServer {
public:
    ~FtpServer();
    // Serves root() on 127.0.0.1 at a port the system picks; every user's home is the root.
    // With `certificate` and `key` (PEM files) AUTH TLS is offered. Waits (bounded) until the
    // server listens. Returns the port, or -1 when the server does not come up.
    int start(const std::vector<FtpUser>& users, const QString& certificate = QString(),
              const QString& key = QString());
    void stop();
    int port() const { return port_; }
    QString root() const { return dir_.filePath(QStringLiteral("root")); }
    // The path of `relative` under the root.
    QString path(const QString& relative) const;
    // The commands and transfers the server logged since it started (CWD, MKD, RNFR, RNTO, STOR,
    // AUTH, PROT ...).
    QString log();
    static bool available();

private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = -1;
};

// Makes a throwaway self-signed certificate for 127.0.0.1 with openssl into `folder`:
// folder/cert.pem and folder/key.pem. False when openssl is missing or fails.
bool MakeLoopbackCertificate(const QString& folder);

}  // namespace kelmora::test
