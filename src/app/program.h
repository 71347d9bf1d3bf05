#pragma once
// The program's ten windows, created at start in their fixed order (the main window first)
// and living until the program ends.
#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "common/messages.h"

namespace kelmora {

class Clock;
class TAbout;
class TChangelog;
class TLoad;
class TLogin;
class TMainForm;
class TOptions;
class TPaypal;
class TPlayersearch;
class TServerinfo;
class TUpdater;

class Program {
public:
    // Creates the windows; creating the main window runs its start-up checks. Messages go to
    // `messageTarget` when given (see TMessageBox). Every part that reads the time reads
    // `clock`, which must outlive the program.
    Program(const QStringList& parameters, const Clock& clock, MessageSink* messageTarget = nullptr);
    ~Program();

    // Shows the main window (it activates and runs its first-activation sequence).
    void start();

    // The windows in creation order.
    QList<QWidget*> windows() const;
    // Their class names in creation order ("TMainForm", "TLoad", ...).
    static QStringList WindowClasses();

    TMainForm& mainForm() { return *mainForm_; }
    TLoad& load() { return *load_; }
    TUpdater& updater() { return *updater_; }
    TAbout& about() { return *about_; }
    TChangelog& changelog() { return *changelog_; }
    TOptions& options() { return *options_; }
    TPaypal& paypal() { return *paypal_; }
    TLogin& login() { return *login_; }
    TServerinfo& serverinfo() { return *serverinfo_; }
    TPlayersearch& playersearch() { return *playersearch_; }

private:
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<TLoad> load_;
    std::unique_ptr<TUpdater> updater_;
    std::unique_ptr<TAbout> about_;
    std::unique_ptr<TChangelog> changelog_;
    std::unique_ptr<TOptions> options_;
    std::unique_ptr<TPaypal> paypal_;
    std::unique_ptr<TLogin> login_;
    std::unique_ptr<TServerinfo> serverinfo_;
    std::unique_ptr<TPlayersearch> playersearch_;
};

}  // namespace kelmora
