#pragma once
// TOptions, the window "Options": a header and six tabs that edit every user setting. Each
// activation reloads Settings.ini and shows its values; " &Apply" checks every field, writes
// the whole file at once, applies what must take effect now and closes the window.
//
// The field logic lives in dialogs/options.h; this window copies between its controls and an
// OptionsForm. What Apply changes in other windows (the main window's timers and history, the
// updater's proxy, the language of all windows, the leaderboard refresh) it reaches through
// OptionsHooks, set by whoever creates the windows.
#include <QWidget>
#include <functional>

#include "dialogs/options.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace kelmora {

class Session;

struct OptionsHooks {
    // Empties the main window's lookup history lists and its nickname box.
    std::function<void()> clearHistory;
    // Starts or stops the two export timers as their flags now say (each one that starts
    // also starts a lookup).
    std::function<void()> restartExportTimers;
    // The main window's online-status flag follows the check box.
    std::function<void(bool)> setOnlineStatus;
    // Hands the proxy settings to the updater's HTTP client.
    std::function<void()> applyUpdaterProxy;
    // Applies the current language file to all windows.
    std::function<void()> loadLanguage;
    // Refreshes the personal leaderboard.
    std::function<void()> refreshLeaderboard;
    // Gives the main window's nickname box the focus (when the dialog closes).
    std::function<void()> focusNickname;
    // Asks for a folder, starting at `start`; empty when the user cancels.
    std::function<QString(const QString& start)> chooseFolder;
    // Deletes every stored lookup of the career history; the reason when that failed, else
    // the empty text.
    std::function<QString()> clearStoredLookups;
};

class TOptions : public QWidget {
    Q_OBJECT
public:
    explicit TOptions(Session& session, QWidget* parent = nullptr);

    void setHooks(OptionsHooks hooks) { hooks_ = std::move(hooks); }

    // Loads the settings file and shows its values (runs on every activation).
    void FormActivate();
    // Checks, takes over, writes and applies; closes the window. False when a field was
    // refused or the file could not be written (the window then stays open).
    bool Bu_applyClick();

    void Bu_addnickClick();
    void Bu_deletenickClick();
    void Bu_clearallClick();
    void LB_plnicksListBoxClick();
    void Bu_historydeleteClick();
    // Deletes the stored lookups of the career history after a Yes/No question.
    void Bu_storeddeleteClick();
    void Bu_accdatadeleteClick();
    void La_uplftpsettingsClick();
    void Bu_localpathClick();
    void Bu_gamefolderClick();

    // The controls as an OptionsForm, and back.
    OptionsForm form() const;
    void setForm(const OptionsForm& form);

    bool changeMark() const { return changeMark_; }

    // Asks a Yes/No question; true for Yes. A message box by default (No without a user).
    std::function<bool(const QString& question)> confirm;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildGeneralTab();
    QWidget* buildConnectionTab();
    QWidget* buildSavedDataTab();
    QWidget* buildLanguagesTab();
    QWidget* buildExportTab();
    QWidget* buildFtpTab();
    void fillLanguages();
    // CB_statsservice has a fourth entry while an address given on the command line is in use.
    void showGivenService(const QString& url);
    int serviceOfIndex(int index) const;
    int indexOfService(int service) const;
    void statsServiceChosen(int index);
    void updateEnableStates();
    void refuse(const OptionsRefusal& refusal);
    QString chooseFolder(const QString& start);

    Session& session_;
    OptionsHooks hooks_;
    bool changeMark_ = false;
    // What activation showed that the controls do not hold by themselves: the service chosen
    // then, the user's own custom address and the given one, and whether each password field
    // stands for a password the user stored.
    int loadedService_ = 0;
    int shownServiceIndex_ = 0;
    QString customServiceUrl_;
    QString givenServiceUrl_;
    bool ftpPasswordStored_ = false;
    bool proxyPasswordStored_ = false;

    QTabWidget* PC_options = nullptr;
    QPushButton* Bu_apply = nullptr;
    // General
    QCheckBox* RB_getstatsonstart = nullptr;
    QLabel* La_statsstart = nullptr;
    QLineEdit* Ed_startstatsname = nullptr;
    QCheckBox* RB_updatecheckonstart = nullptr;
    QListWidget* LB_plnicks = nullptr;
    QLineEdit* Ed_plnickname = nullptr;
    QCheckBox* RB_paonlinestatus = nullptr;
    QGroupBox* RG_plossource = nullptr;
    QList<QRadioButton*> sourceButtons_;
    QLineEdit* Ed_startparameters = nullptr;
    QLineEdit* Ed_gamefolder = nullptr;
    QLineEdit* Ed_launchcommand = nullptr;
    // Connection
    QCheckBox* CB_Proxy = nullptr;
    QLabel* La_Proxyhost = nullptr;
    QLabel* La_Proxyport = nullptr;
    QLineEdit* Ed_ProxyServer = nullptr;
    QLineEdit* Ed_ProxyPort = nullptr;
    QCheckBox* CB_ProxyAuthent = nullptr;
    QLabel* La_Proxyuser = nullptr;
    QLabel* La_Proxypass = nullptr;
    QLineEdit* Ed_ProxyUser = nullptr;
    QLineEdit* Ed_ProxyPass = nullptr;
    QSpinBox* Ed_TimeOut = nullptr;
    QComboBox* CB_statsservice = nullptr;
    QLabel* La_statsserviceurl = nullptr;
    QLineEdit* Ed_statsserviceurl = nullptr;
    // Languages
    QComboBox* CB_languages = nullptr;
    QLabel* LLa_morelanguages = nullptr;
    // Export
    QComboBox* CB_exporttype = nullptr;
    QLineEdit* DE_localpath = nullptr;
    QLineEdit* Ed_filename = nullptr;
    QCheckBox* CB_dateasfilename = nullptr;
    QCheckBox* CB_directory = nullptr;
    QCheckBox* CB_HTMLimages = nullptr;
    QCheckBox* CB_HTMLcoloredratios = nullptr;
    QCheckBox* CB_autogeneration = nullptr;
    QList<QWidget*> generationControls_;
    QLineEdit* Ed_generationinterval = nullptr;
    QCheckBox* CB_autoupload = nullptr;
    QList<QWidget*> uploadControls_;
    QLineEdit* Ed_uploadinterval = nullptr;
    // FTP
    QLineEdit* Ed_ftphost = nullptr;
    QLineEdit* Ed_ftpport = nullptr;
    QLineEdit* Ed_ftpusername = nullptr;
    QLineEdit* Ed_ftppass = nullptr;
    QLineEdit* Ed_ftppath = nullptr;
    QCheckBox* CB_ftppassive = nullptr;
    QCheckBox* CB_ftptls = nullptr;
    // Saved data: the career history
    QCheckBox* CB_historyenabled = nullptr;
    QCheckBox* CB_historykeep = nullptr;
    QSpinBox* Ed_historykeep = nullptr;
    QLabel* La_historydays = nullptr;

    void askToClearStoredLookups(const QString& question);
};

}  // namespace kelmora
