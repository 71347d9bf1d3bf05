#pragma once
// A real HTTP proxy on loopback for tests: tinyproxy with basic authentication, started in
// the foreground as a child process and killed when the object goes.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace kelmora::test {

class TinyProxy {
public:
    ~TinyProxy();
    // Starts /usr/bin/tinyproxy on 127.0.0.1 at a free port, accepting only clients from
    // 127.0.0.1 that authenticate as user/password; waits (bounded) until it accepts
    // connections. Returns the port, or -1 when tinyproxy is missing or does not come up.
    int start(const QString& user, const QString& password);
    void stop();
    int port() const { return port_; }
    static bool available();
    QString log();  // what tinyproxy printed so far

private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = -1;
};

}  // namespace kelmora::test
