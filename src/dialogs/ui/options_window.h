#pragma once
// TOptions, the window "Options": a header and six tabs that edit every user setting, one page
// class per tab (options_pages.h). Each activation reads Settings.ini again through the
// program's Config and shows its values; " &Apply" checks every field, writes all of them in
// one write through Config and closes the window. What a changed setting changes elsewhere
// (timers, proxy, language, ...) follows Config's `changed` signal; the dialog's own signals
// tell what its buttons did.
#include <QWidget>
#include <functional>

#include "dialogs/options.h"

class QTabWidget;
class QPushButton;

namespace kelmora {

class Session;
class GeneralPage;
class ConnectionPage;
class SavedDataPage;
class LanguagesPage;
class ExportPage;
class FtpPage;
class OptionsPage;

class TOptions : public QWidget {
    Q_OBJECT
public:
    explicit TOptions(Session& session, QWidget* parent = nullptr);

    // Loads the settings file and shows its values (runs when the window opens).
    void FormActivate();
    // Checks, takes over, writes and applies; closes the window. False when a field was
    // refused or the file could not be written (the window then stays open).
    bool Bu_applyClick();

    void Bu_addnickClick();
    void Bu_deletenickClick();
    void Bu_clearallClick();
    void Bu_historydeleteClick();
    // Deletes the stored lookups of the career history after a Yes/No question.
    void Bu_storeddeleteClick();
    void Bu_accdatadeleteClick();
    void La_uplftpsettingsClick();

    // The controls as an OptionsForm, and back.
    OptionsForm form() const;
    void setForm(const OptionsForm& form);

    bool changeMark() const { return changeMark_; }

    // Asks a Yes/No question; true for Yes. A message box by default (No without a user).
    std::function<bool(const QString& question)> confirm;
    // Asks for a folder, starting at `start`; empty when the user cancels. A folder dialog by
    // default.
    std::function<QString(const QString& start)> chooseFolder;
    // Deletes every stored lookup of the career history; the reason when that failed, else the
    // empty text. Without it the stored lookups cannot be deleted from here.
    std::function<QString()> clearStoredLookups;

Q_SIGNALS:
    // The lookup history of the nickname box was emptied in the file.
    void historyCleared();
    // Apply took over a friend list or online status the user touched (the personal
    // leaderboard is then refreshed by whoever shows it).
    void leaderboardRefreshWanted();
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildHeader();
    void updateEnableStates();
    void refuse(const OptionsRefusal& refusal);
    void askToClearStoredLookups(const QString& question);
    QList<OptionsPage*> pages() const;

    Session& session_;
    bool changeMark_ = false;
    // The statistics service chosen when the window was loaded.
    int loadedService_ = 0;

    QTabWidget* PC_options = nullptr;
    QPushButton* Bu_apply = nullptr;
    GeneralPage* general_ = nullptr;
    ConnectionPage* connection_ = nullptr;
    SavedDataPage* savedData_ = nullptr;
    LanguagesPage* languages_ = nullptr;
    ExportPage* export_ = nullptr;
    FtpPage* ftp_ = nullptr;
};

}  // namespace kelmora
