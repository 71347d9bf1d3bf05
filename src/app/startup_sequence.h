#pragma once
// What happens right after the program starts, without any window: which start-up steps
// apply (decided from the settings, the language folder and the command line), the order in
// which the main window's first activation runs them, and the guard that keeps an activation
// from running again while a modal window it opened is up.
//
// The steps themselves are supplied by the main window through StartupSteps. Each runs on its
// own: one that throws is reported through StartupSteps::stepFailed and the steps after it
// still run, so a proxy port that is not a number does not cost the user the donation
// reminder, the export timers or the start-up lookup.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace kelmora {

class Config;
class MessageSink;
struct Settings;

enum class StartupStep {
    // While the main window is created.
    FirstStartSettings,  // writing Settings.ini on the first start
    LanguageFolder,      // creating the missing lng/ folder
    // On an activation of the main window.
    Changelog,           // the changelog, modal, for "-chlog" as the first parameter
    // The first activation, in this order.
    LayOutPages,         // each of the first three tab pages shown once
    ApplyUpdaterProxy,   // the updater takes over the proxy settings
    ResetRankDisplay,
    VersionCheck,        // the updater opens and checks for a new version
    NoVersionCheck,      // the updater is told that it was not started automatically
    Donation,            // the donation reminder
    GenerationTimer,     // the timed export's timer (it decides itself whether it runs)
    UploadTimer,         // the timed upload's timer (likewise)
    StatsOnStartLookup,  // the lookup of the start-up nickname of the settings
    LeaderboardRefresh,  // instead of that lookup
    LoadLanguage,
    CommandLineLookup,   // the lookup asked for on the command line (--lookup)
};

// A short English name of the step ("version check"), for failure texts and test output.
QString StartupStepName(StartupStep step);

// The window's side of each step. Every step is a pure virtual function: whoever runs the
// sequence supplies all of them, so no step can be forgotten and silently do nothing.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;

    virtual void showChangelog() = 0;
    virtual void layOutPages() = 0;
    virtual void applyUpdaterProxy() = 0;
    virtual void resetRankDisplay() = 0;
    virtual void startVersionCheck() = 0;
    virtual void markNotStartedAutomatically() = 0;
    virtual void showDonation() = 0;
    virtual void startGenerationTimer() = 0;
    virtual void startUploadTimer() = 0;
    // Puts `text` into the nickname box and looks it up (both start-up lookups).
    virtual void lookUp(const QString& text) = 0;
    virtual void refreshLeaderboard() = 0;
    virtual void loadLanguage() = 0;
    // Every activation: before the first-activation steps (menu states) and after them
    // (description panels, keyboard focus).
    virtual void onEveryActivation() = 0;
    virtual void afterEveryActivation() = 0;
    // The first-activation steps have all run.
    virtual void firstActivationDone() = 0;
    // Called once for each step that failed, with the failure's text.
    virtual void stepFailed(StartupStep step, const QString& text) = 0;
};

// Runs `action`; returns the text of what it threw, or nothing when it completed.
std::optional<QString> RunCatchingFailure(const std::function<void()>& action);

struct StartupStepOutcome {
    StartupStep step;
    bool failed = false;
    QString error;
};

// What one call of Activate did.
struct StartupActivation {
    bool reentered = false;        // an activation was already running: nothing was done
    bool firstActivation = false;  // this was the first activation
    std::vector<StartupStepOutcome> steps;
};

// How the language folder looked at start.
enum class LanguageFolderState { Missing, Empty, HasFiles };

class StartupSequence {
public:
    // `settings` are the program's loaded settings (read again where a step needs a value);
    // `parameters` the command-line parameters without the program name; `steps` the
    // window's side of each step, which must outlive the sequence.
    StartupSequence(const Settings& settings, QStringList parameters, StartupSteps& steps);

    // A lookup to run as the last step of the first activation (empty: none).
    void setCommandLineLookup(const QString& text) { commandLineLookup_ = text; }

    // ---- While the main window is created -------------------------------------------------
    // Reads the settings file into `config`'s record and decides from it; returns the lookup
    // history kept in the file. When the file is missing it is created with the three
    // first-start keys and read back; the history is then empty and the start values stay.
    QStringList ReadStartSettings(Config& config);
    // The decisions taken from a settings file that exists: statistics on start when a
    // start-up nickname is set and wanted, the update check, the donation reminder.
    void TakeSettings(const Settings& settings);
    // Looks at `programFolder`/lng: an empty folder gets the shipped files back, a missing
    // one is created with them; both tell the user, force the update check (so the updater
    // can fetch language files) and leave the language to the first activation when the
    // folder was missing. Otherwise the language is loaded now.
    LanguageFolderState CheckLanguageFolder(const QString& programFolder, MessageSink& messages);

    // ---- Activation -----------------------------------------------------------------------
    // The activation handler of the main window. Runs the changelog while it is due, the
    // every-activation steps and, the first time only, the first-activation steps. A call
    // made while one is running (a modal window it opened hands the activation back) does
    // nothing.
    StartupActivation Activate();
    // The steps the first activation would run now, in order.
    std::vector<StartupStep> FirstActivationSteps() const;
    bool changelogDue() const;

    // Runs one step's action; a failure goes to the failure sink.
    StartupStepOutcome RunStep(StartupStep step, const std::function<void()>& action);

    bool firstActivationPending() const { return firstActivation_; }
    bool changelogPending() const { return changelogPending_; }
    bool statsOnStartPending() const { return statsOnStartPending_; }
    bool updateCheck() const { return updateCheck_; }
    bool showDonation() const { return showDonation_; }
    bool inActivation() const { return inActivation_; }

private:
    void runFirstActivation(std::vector<StartupStepOutcome>& outcomes);
    std::function<void()> actionOf(StartupStep step);

    const Settings& settings_;
    QStringList parameters_;
    StartupSteps& steps_;
    QString commandLineLookup_;

    bool inActivation_ = false;
    bool firstActivation_ = true;
    bool changelogPending_ = true;
    bool statsOnStartPending_ = false;
    bool updateCheck_ = false;
    bool showDonation_ = true;
};

}  // namespace kelmora
