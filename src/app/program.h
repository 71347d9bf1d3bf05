#pragma once
// The program's ten windows in their fixed order (the main window first), living until the
// program ends. The main window, the progress window, the updater and the donation reminder
// are made at start (the first activation uses them); the others at their first use, with the
// texts of the language in force then.
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/messages.h"

namespace kelmora {

class Clock;
class LeaderboardActions;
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
    // Creates the windows of the start; creating the main window runs its start-up checks. Messages go to
    // `messageTarget` when given (see TMessageBox). Every part that reads the time reads
    // `clock`, which must outlive the program.
    Program(const QStringList& parameters, const Clock& clock, MessageSink* messageTarget = nullptr);
    ~Program();

    // Shows the main window (it activates and runs its first-activation sequence).
    void start();

    // The ten windows in their order, each made now if it was not yet.
    QList<QWidget*> windows();
    // The windows made so far, in that order; nullptr in the place of one not made yet.
    QList<QWidget*> madeWindows() const;
    // Their class names in creation order ("TMainForm", "TLoad", ...).
    static QStringList WindowClasses();

    // Each window; one made at first use is made by the first call.
    TMainForm& mainForm() { return *mainForm_; }
    TLoad& load() { return *load_; }
    TUpdater& updater() { return *updater_; }
    TAbout& about();
    TChangelog& changelog();
    TOptions& options();
    TPaypal& paypal() { return *paypal_; }
    TLogin& login();
    TServerinfo& serverinfo();
    TPlayersearch& playersearch();

private:
    // Window `index` of windows(), made if need be.
    QWidget* window(int index);
    template <typename W>
    W& made(std::unique_ptr<W>& slot, const std::function<std::unique_ptr<W>()>& make,
            bool languageOnActivation = true);

    QObject* language_ = nullptr;  // applies the language again when a window is activated
    LeaderboardActions* leaderboardActions_ = nullptr;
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
