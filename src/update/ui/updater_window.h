#pragma once
// TUpdater, the updater window "Kelmora Updater". For now it holds the proxy hand-over and
// records the version checks asked of it; the check and the downloads come with the updater.
#include <QString>
#include <QWidget>

namespace kelmora {

class Session;

class TUpdater : public QWidget {
    Q_OBJECT
public:
    explicit TUpdater(Session& session, QWidget* parent = nullptr);

    struct Proxy {
        QString host;
        int port = 0;
        QString username;
        QString password;  // unscrambled
        bool basicAuthentication = false;
    };

    // Takes over the "Proxy Settings" of the session's settings. Raises ConversionError when
    // the proxy is on and its port is not a whole number or its stored password is damaged;
    // the proxy in use then stays as it was.
    void ApplyUpdaterProxy();
    const Proxy& proxy() const { return proxy_; }

    // Runs the version check; `automatic` marks the start-up check, which closes the window
    // when nothing new is found.
    void StartVersionCheck(bool automatic);
    // Start-up mode: set by the automatic check, cleared when the check at start is not due.
    void SetStartupMode(bool on) { startupMode_ = on; }
    bool startupMode() const { return startupMode_; }
    int versionChecksRequested() const { return versionChecks_; }

private:
    Session& session_;
    Proxy proxy_;
    bool startupMode_ = false;
    int versionChecks_ = 0;
};

}  // namespace kelmora
