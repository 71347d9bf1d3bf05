#pragma once
// The main window's side of the start-up sequence: what each step does in the window (the
// changelog, the page layout, the updater's proxy and version check, the donation reminder,
// the export timers, the start-up lookups, the language) and how a failing step is shown.
#include "app/startup_sequence.h"

namespace kelmora {

class TMainForm;

class MainWindowStartup : public StartupSteps {
public:
    explicit MainWindowStartup(TMainForm& form) : form_(form) {}

    void showChangelog() override;
    void layOutPages() override;
    void applyUpdaterProxy() override;
    void resetRankDisplay() override;
    void startVersionCheck() override;
    void markNotStartedAutomatically() override;
    void showDonation() override;
    void startGenerationTimer() override;
    void startUploadTimer() override;
    void lookUp(const QString& text) override;
    void refreshLeaderboard() override;
    void loadLanguage() override;
    void onEveryActivation() override;
    void afterEveryActivation() override;
    void firstActivationDone() override;
    void stepFailed(StartupStep step, const QString& text) override;

private:
    TMainForm& form_;
};

}  // namespace kelmora
