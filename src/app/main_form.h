#pragma once
// TMainForm, the main window "Kelmora 0.96": menus, nickname bar, the seven tab pages, the
// status bar. It owns the session (settings, view model, answer tables, dispatcher and
// lookup) and ends the program when it is closed. What runs at start and at the first
// activation is decided and ordered by StartupSequence; MainWindowStartup does the steps. The
// tray icon and its menu belong to TrayPresence.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/messages.h"
#include "app/startup_sequence.h"

class QTabWidget;
class QTimer;

namespace kelmora {

class Clock;
class HintRouter;
class MainWindowStartup;
class NicknameBar;
class Session;
class StatusPanel;
class TAbout;
class TChangelog;
class TMessageBox;
class TOptions;
class TPaypal;
class TUpdater;
class TrayPresence;
class ViewBinder;
struct LanguageTables;

class TMainForm : public QWidget {
    Q_OBJECT
public:
    // One window the main window opens: a window that exists, or one made when first asked
    // for. Empty (false) when the program has none.
    template <typename W>
    class WindowSource {
    public:
        WindowSource() = default;
        WindowSource(W* window) {
            if (window) get_ = [window] { return window; };
        }
        WindowSource(std::function<W*()> get) : get_(std::move(get)) {}
        explicit operator bool() const { return static_cast<bool>(get_); }
        W* operator->() const { return get_(); }
        W* get() const { return get_ ? get_() : nullptr; }

    private:
        std::function<W*()> get_;
    };
    // The windows the main window opens; any of them may be missing.
    struct Windows {
        WindowSource<TUpdater> updater;
        WindowSource<TAbout> about;
        WindowSource<TChangelog> changelog;
        WindowSource<TOptions> options;
        WindowSource<TPaypal> paypal;
    };

    // `parameters` are the program's command-line parameters without the program name
    // ("-chlog" first shows the changelog). Messages go to the window's message box, and
    // from there to `messageTarget` when one is given. `clock` is the program's one clock.
    TMainForm(const QStringList& parameters, const Clock& clock, MessageSink* messageTarget = nullptr,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    static constexpr int kClientWidth = 1008;
    static constexpr int kClientHeight = 687;

    Session& session() { return *session_; }
    TMessageBox& messageBox() { return *messageBox_; }
    ViewBinder& binder() { return *binder_; }
    void setWindows(const Windows& windows) { windows_ = windows; }
    const Windows& windows() const { return windows_; }

    // A lookup of `text` to start at the end of the first activation (the --lookup option).
    void setStartupLookup(const QString& text);

    // The activation handler; runs on every activation of the window.
    void FormActivate();
    // "Go": looks up the text of the nickname box.
    void Ed_EingabeClick();
    // A double click in the player search: looks `pid` up, then shows `nick` in the box.
    void LookupFromSearch(const QString& pid, const QString& nick);
    // The same on the service at `serviceUrl` for this lookup alone (empty: the one in use).
    void LookupOnService(const QString& pid, const QString& nick, const QString& serviceUrl);
    // Looks up the favourite victim (row 5) or worst enemy (row 6) of the misc list.
    void LV_miscDblClick(int row);

    // State of the main window (start values as documented with each).
    bool firstActivationPending() const;
    bool changelogPending() const;
    bool statsOnStartPending() const;
    bool onlineStatus() const { return OnlineStatus; }
    bool updateCheck() const;
    bool showDonation() const;
    StartupSequence& startup() { return *startup_; }
    TrayPresence& tray() { return *tray_; }
    // The export timers and their request flags (ExportScheduler).
    int genTicks() const;
    int uplTicks() const;
    bool genRequested() const;
    bool uplRequested() const;
    QTimer& timerAutoGen();
    QTimer& timerAutoUpl();

    void TimerAutoGenTimer();
    void TimerAutoUplTimer();
    // After the options were applied: each export timer whose flag is on restarts from minute
    // 0, asks for its export and starts a lookup; the others stop.
    void RestartExportTimers();
    void setOnlineStatus(bool on) { OnlineStatus = on; }
    // Empties the lookup history lists and the nickname box (the history was cleared).
    void ClearHistoryLists();

    // Minimise-to-tray and back.
    void MinimizeToTray();
    void RestoreFromTray();

    // Gives the nickname box the keyboard focus.
    void FocusNickname();

    // The language loader: applies the chosen language file to every window that exists and
    // fills the message texts and rank tables. When that changed the texts, what is shown
    // from them (the player, the Top Ten column, the friends' status) follows at once.
    void LoadLanguage();
    // Loads the three award requirement files of the program folder (again after an update).
    void LoadRequirements();

Q_SIGNALS:
    // The first-activation sequence has run.
    void firstActivationDone();
    // The window was closed; the program ends.
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The start-up steps act on the window's controls and windows.
    friend class MainWindowStartup;

    void buildTabs();
    void connectLookup();
    void connectSorting();

    void FormCreate();
    void ReadStartSettings();
    void RefreshDescriptionPanels();
    // Everything shown that was built from the language tables, again from the same data in
    // the language loaded now; `before` is the tables it was built with.
    void ShowInNewLanguage(const LanguageTables& before);
    void StartLookup();
    void SetHistory(const QStringList& history);
    void ReportFailure(const QString& text);

    QStringList parameters_;
    TMessageBox* messageBox_;
    std::unique_ptr<Session> session_;
    ViewBinder* binder_ = nullptr;
    StatusPanel* SB_Status = nullptr;
    HintRouter* hintRouter_ = nullptr;
    Windows windows_;
    std::unique_ptr<MainWindowStartup> startupSteps_;
    std::unique_ptr<StartupSequence> startup_;
    TrayPresence* tray_ = nullptr;

    NicknameBar* nicknameBar_ = nullptr;
    QTabWidget* Tabmain = nullptr;

    bool OnlineStatus = true;
};

}  // namespace kelmora
