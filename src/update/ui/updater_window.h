#pragma once
// TUpdater, the updater window "Kelmora Updater": a header band, the status line with its
// shadow, the transfer gauge and speed text, and the buttons "&Check Version" and "&Update".
// The work itself is done by Updater (update/updater.h); the window renders its view-model
// entries and forwards the clicks.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "update/updater.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QFrame;

namespace kelmora {

class Session;

class TUpdater : public QWidget {
    Q_OBJECT
public:
    // `verifier` checks installers (the build's release key when not given).
    explicit TUpdater(Session& session, QWidget* parent = nullptr);
    TUpdater(Session& session, std::optional<SignatureVerifier> verifier, QWidget* parent = nullptr);
    ~TUpdater() override;

    using Proxy = UpdaterProxy;

    // Takes over the "Proxy Settings" of the session's settings. Raises ConversionError when
    // the proxy is on and its port is not a whole number or its stored password is damaged;
    // the proxy in use then stays as it was.
    void ApplyUpdaterProxy();
    const Proxy& proxy() const;

    // The start-up trigger: `automatic` is the check at start, which is skipped silently when
    // no update site is configured and otherwise shows the window; the window closes itself
    // when nothing new is found.
    void StartVersionCheck(bool automatic);
    void SetStartupMode(bool on) { updater_->setStartupMode(on); }
    bool startupMode() const { return updater_->startupMode(); }
    int versionChecksRequested() const { return versionChecks_; }

    void Bu_versionClick();
    void Bu_updateClick();

    Updater& updater() { return *updater_; }

    // Replaces the desktop opener (tests record the path instead).
    void setOpener(std::function<bool(const QString&)> opener) { opener_ = std::move(opener); }

Q_SIGNALS:
    // The window was closed; the main window takes the keyboard focus back.
    void closed();
    // An installer has been handed to the desktop: the program ends.
    void programEndRequested();
    // An update replaced the language files, then the award requirement files: the program
    // loads them again.
    void languageFilesUpdated();
    void requirementFilesUpdated();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void prepareRequest();

    Session& session_;
    std::unique_ptr<Updater> updater_;
    std::function<bool(const QString&)> opener_;
    int versionChecks_ = 0;

    QFrame* Panel1;
    QLabel* Im_bg;
    QLabel* Image1;
    QLabel* La_caption;
    QLabel* La_caption2;
    QLabel* La_captiondesc;
    QLabel* La_Statusbg;
    QLabel* La_status;
    QProgressBar* PB_fortschritt;
    QLabel* La_Speed;
    QPushButton* Bu_version;
    QPushButton* Bu_update;
};

}  // namespace kelmora
