/*
 * Gathers start-up decisions in a few flags, then turns them into an ordered list of steps that
 * runs once, on the first activation. ReadStartSettings comes first, CheckLanguageFolder second
 * and Activate last: the settings overwrite the update-check flag that the folder check may force
 * on. Step actions go through RunStep, which turns an exception into a reported outcome, so the
 * sequence carries on after a failure.
 */
#include "app/startup_sequence.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "common/config.h"
#include "common/conversion.h"
#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/ini_file.h"
#include "common/messages.h"
#include "common/settings.h"

namespace kelmora {

QString StartupStepName(StartupStep step) {
    switch (step) {
        case StartupStep::FirstStartSettings: return QStringLiteral("first-start settings");
        case StartupStep::LanguageFolder: return QStringLiteral("language folder");
        case StartupStep::Changelog: return QStringLiteral("changelog");
        case StartupStep::LayOutPages: return QStringLiteral("page layout");
        case StartupStep::ApplyUpdaterProxy: return QStringLiteral("updater proxy");
        case StartupStep::ResetRankDisplay: return QStringLiteral("rank display reset");
        case StartupStep::VersionCheck: return QStringLiteral("version check");
        case StartupStep::NoVersionCheck: return QStringLiteral("no version check");
        case StartupStep::Donation: return QStringLiteral("donation reminder");
        case StartupStep::GenerationTimer: return QStringLiteral("export timer");
        case StartupStep::UploadTimer: return QStringLiteral("upload timer");
        case StartupStep::StatsOnStartLookup: return QStringLiteral("statistics on start");
        case StartupStep::LeaderboardRefresh: return QStringLiteral("leaderboard refresh");
        case StartupStep::LoadLanguage: return QStringLiteral("language");
        case StartupStep::CommandLineLookup: return QStringLiteral("command-line lookup");
    }
    // Reached only by a value outside the enumerators, since the switch names each of them.
    return QString();
}

// The two specific handlers stand before the general one so that their own message() text is used.
// An empty action counts as completed.
std::optional<QString> RunCatchingFailure(const std::function<void()>& action) {
    try {
        if (action) action();
        return std::nullopt;
    } catch (const ConversionError& e) {
        return e.message();
    } catch (const IniWriteError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown failure");
    }
}

// Both references are kept, not copied: settings_ is read again when the start-up lookup runs, so
// it must outlive the sequence just as steps_ must.
StartupSequence::StartupSequence(const Settings& settings, QStringList parameters, StartupSteps& steps)
    : settings_(settings), parameters_(std::move(parameters)), steps_(steps) {}

// ---- While the main window is created ------------------------------------------------------

QStringList StartupSequence::ReadStartSettings(Config& config) {
    if (config.exists()) {
        config.reload();
        TakeSettings(config.values());
        return config.history();
    }
    // A failed write skips the reload and is reported, and the start still goes on. TakeSettings
    // is not called here, so the flags keep their initial values: donation reminder on, update
    // check and statistics on start off.
    RunStep(StartupStep::FirstStartSettings, [&] {
        config.write(FirstStartWrites());
        config.reload();
    });
    return {};
}

void StartupSequence::TakeSettings(const Settings& settings) {
    // Both conditions are needed: a stored nickname with the option off leaves the flag false, and
    // the first activation then refreshes the leaderboard.
    statsOnStartPending_ = !settings.getstatsnick.isEmpty() && settings.getstatsonstart;
    updateCheck_ = settings.updatecheck;
    showDonation_ = settings.showpaypalform;
}

LanguageFolderState StartupSequence::CheckLanguageFolder(const QString& programFolder, MessageSink& messages) {
    const QString folder = QDir(programFolder).filePath(QStringLiteral("lng"));
    // A plain file named "lng" is not a directory either, so it takes the path for a missing
    // folder, where mkpath fails and the step is reported as failed.
    if (QFileInfo(folder).isDir()) {
        if (!FolderHasNoFiles(folder)) {
            RunStep(StartupStep::LoadLanguage, [this] { steps_.loadLanguage(); });
            return LanguageFolderState::HasFiles;
        }
        messages.showMessage(
            MessageType::Information,
            QStringLiteral("No language files found. Kelmora will try to download the required files."));
        // The files Kelmora ships make the texts readable until the updater brings newer ones.
        RestoreShippedFiles(QStringLiteral("lng"), programFolder);
        updateCheck_ = true;
        RunStep(StartupStep::LoadLanguage, [this] { steps_.loadLanguage(); });
        return LanguageFolderState::Empty;
    }
    messages.showMessage(MessageType::Information,
                         QStringLiteral("No language directory found. Kelmora will create a 'lng' folder "
                                        "and try to download the required files."));
    RunStep(StartupStep::LanguageFolder, [&] {
        // mkpath signals failure only by its return value; throwing hands it to RunStep for
        // reporting and skips the restore, which would have no folder to fill.
        if (!QDir().mkpath(folder))
            throw std::runtime_error(
                QStringLiteral("Unable to create the folder %1").arg(QDir::toNativeSeparators(folder)).toStdString());
        RestoreShippedFiles(QStringLiteral("lng"), programFolder);
    });
    // The language loads at the first activation, after the shipped files are back.
    updateCheck_ = true;
    // Returned even when creating the folder failed; the update check is forced in that case too.
    return LanguageFolderState::Missing;
}

// ---- Activation ----------------------------------------------------------------------------

bool StartupSequence::changelogDue() const {
    // value(0) gives an empty string when there are no parameters, so no length check is needed.
    return changelogPending_ && parameters_.value(0) == QLatin1String("-chlog");
}

// Only reads the flags, so it can be called without side effects. With the update check on, no
// donation reminder, no start-up nickname and no command-line lookup it gives eight steps: the
// three fixed ones, VersionCheck, both timers, LeaderboardRefresh and LoadLanguage.
std::vector<StartupStep> StartupSequence::FirstActivationSteps() const {
    std::vector<StartupStep> steps{StartupStep::LayOutPages, StartupStep::ApplyUpdaterProxy,
                                   StartupStep::ResetRankDisplay,
                                   updateCheck_ ? StartupStep::VersionCheck : StartupStep::NoVersionCheck};
    if (showDonation_) steps.push_back(StartupStep::Donation);
    steps.push_back(StartupStep::GenerationTimer);
    steps.push_back(StartupStep::UploadTimer);
    steps.push_back(statsOnStartPending_ ? StartupStep::StatsOnStartLookup : StartupStep::LeaderboardRefresh);
    steps.push_back(StartupStep::LoadLanguage);
    if (!commandLineLookup_.isEmpty()) steps.push_back(StartupStep::CommandLineLookup);
    return steps;
}

// Builds the action without running it; the values it uses are read when the step runs.
std::function<void()> StartupSequence::actionOf(StartupStep step) {
    switch (step) {
        case StartupStep::Changelog: return [this] { steps_.showChangelog(); };
        case StartupStep::LayOutPages: return [this] { steps_.layOutPages(); };
        case StartupStep::ApplyUpdaterProxy: return [this] { steps_.applyUpdaterProxy(); };
        case StartupStep::ResetRankDisplay: return [this] { steps_.resetRankDisplay(); };
        case StartupStep::VersionCheck: return [this] { steps_.startVersionCheck(); };
        case StartupStep::NoVersionCheck: return [this] { steps_.markNotStartedAutomatically(); };
        case StartupStep::Donation: return [this] { steps_.showDonation(); };
        case StartupStep::GenerationTimer: return [this] { steps_.startGenerationTimer(); };
        case StartupStep::UploadTimer: return [this] { steps_.startUploadTimer(); };
        case StartupStep::StatsOnStartLookup:
            return [this] {
                // The flag goes first: the lookup may activate the window again.
                statsOnStartPending_ = false;
                steps_.lookUp(settings_.getstatsnick);
            };
        case StartupStep::LeaderboardRefresh: return [this] { steps_.refreshLeaderboard(); };
        case StartupStep::LoadLanguage: return [this] { steps_.loadLanguage(); };
        case StartupStep::CommandLineLookup: return [this] { steps_.lookUp(commandLineLookup_); };
        case StartupStep::FirstStartSettings:
        // These two run earlier with their own lambdas in ReadStartSettings and
        // CheckLanguageFolder, so they have no action here.
        case StartupStep::LanguageFolder: break;
    }
    return {};
}

StartupStepOutcome StartupSequence::RunStep(StartupStep step, const std::function<void()>& action) {
    StartupStepOutcome outcome{step, false, QString()};
    if (const std::optional<QString> failure = RunCatchingFailure(action)) {
        outcome.failed = true;
        outcome.error = *failure;
        steps_.stepFailed(step, outcome.error);
    }
    return outcome;
}

StartupActivation StartupSequence::Activate() {
    StartupActivation result;
    // A window shown from inside this handler (the modal changelog) hands the activation back
    // when it closes; the handler that is already running does the work.
    if (inActivation_) {
        result.reentered = true;
        return result;
    }
    inActivation_ = true;
    // Clears the flag on every way out, including an exception from the every-activation calls,
    // which do not go through RunStep. A flag left set would make each later activation return as
    // reentered.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inActivation_};

    if (changelogDue()) {
        // Cleared before the window opens, so the changelog is tried once, even if showing it
        // fails.
        changelogPending_ = false;
        result.steps.push_back(RunStep(StartupStep::Changelog, actionOf(StartupStep::Changelog)));
    }
    steps_.onEveryActivation();
    if (firstActivation_) {
        // Also cleared beforehand: a step that fails is not retried on the next activation.
        firstActivation_ = false;
        result.firstActivation = true;
        runFirstActivation(result.steps);
    }
    steps_.afterEveryActivation();
    return result;
}

void StartupSequence::runFirstActivation(std::vector<StartupStepOutcome>& outcomes) {
    // The list is fixed before the first step runs: a step may change a decision (the
    // statistics-on-start lookup clears its flag) but not the steps of this activation.
    for (StartupStep step : FirstActivationSteps()) outcomes.push_back(RunStep(step, actionOf(step)));
    // Called even when some steps failed, as their failures end up in the outcomes.
    steps_.firstActivationDone();
}

}  // namespace kelmora
