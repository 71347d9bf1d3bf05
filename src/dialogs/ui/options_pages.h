#pragma once
// The pages of the options dialog, one per tab. Each page builds its controls (with the
// objectNames the language files and tests use), shows its part of an OptionsForm and puts its
// controls back into one; the dialog turns the settings into the form and the form into the
// settings (dialogs/options.h), so a page never copies a field the other pages hold.
#include <QList>
#include <QWidget>
#include <functional>

#include "dialogs/options.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace kelmora {

class Session;

// Asks for a folder, starting at `start`; empty when the user cancels.
using FolderChooser = std::function<QString(const QString& start)>;

class OptionsPage : public QWidget {
public:
    using QWidget::QWidget;
    // Shows the page's fields of `form`.
    virtual void load(const OptionsForm& form) = 0;
    // Puts the page's fields into `form`.
    virtual void store(OptionsForm& form) const = 0;
    // Enables the controls that the page's own check boxes and choices govern.
    virtual void updateEnableStates() {}
};

// "General": start options, the friends of the personal leaderboard, the game's start.
class GeneralPage : public OptionsPage {
    Q_OBJECT
public:
    GeneralPage(FolderChooser chooseFolder, QWidget* parent);
    void load(const OptionsForm& form) override;
    void store(OptionsForm& form) const override;
    void updateEnableStates() override;

    void Bu_addnickClick();
    void Bu_deletenickClick();
    void Bu_clearallClick();
    void LB_plnicksListBoxClick();
    void Bu_gamefolderClick();

Q_SIGNALS:
    // The friend list or the online status was changed by the user.
    void friendsChanged();

private:
    QStringList nicks() const;

    FolderChooser chooseFolder_;
    QCheckBox* RB_getstatsonstart = nullptr;
    QLabel* La_statsstart = nullptr;
    QLineEdit* Ed_startstatsname = nullptr;
    QCheckBox* RB_updatecheckonstart = nullptr;
    QListWidget* LB_plnicks = nullptr;
    QLineEdit* Ed_plnickname = nullptr;
    QCheckBox* RB_paonlinestatus = nullptr;
    QGroupBox* RG_plossource = nullptr;
    QList<QRadioButton*> sourceButtons_;
    QCheckBox* CB_watch = nullptr;
    QSpinBox* Ed_watchminutes = nullptr;
    QLabel* La_watchminutes = nullptr;
    QCheckBox* CB_notify = nullptr;
    QLineEdit* Ed_startparameters = nullptr;
    QLineEdit* Ed_gamefolder = nullptr;
    QLineEdit* Ed_launchcommand = nullptr;
};

// "Connection": the proxy, the time-out and the statistics service.
class ConnectionPage : public OptionsPage {
    Q_OBJECT
public:
    ConnectionPage(Session& session, QWidget* parent);
    void load(const OptionsForm& form) override;
    void store(OptionsForm& form) const override;
    void updateEnableStates() override;

    // The service list's buttons: the name and address fields as a new entry, in place of the
    // selected entry, and the selected entry removed. A refused entry is told through the
    // message sink and changes nothing.
    void Bu_serviceaddClick();
    void Bu_servicerenameClick();
    void Bu_serviceremoveClick();

private:
    // CB_statsservice holds the list's entries, then "Custom", then, while an address given on
    // the command line is in use, that one.
    void fillServices();
    void showGivenService(const QString& url);
    int serviceOfIndex(int index) const;
    int indexOfService(int service) const;
    void statsServiceChosen(int index);
    void serviceSelected();
    // The entry typed into the fields, put into the list at `index` (-1: as a new entry), or
    // with `remove` entry `index` taken out.
    void editService(int index, bool remove = false);
    int selectedService() const;

    Session& session_;
    // What loading showed that the controls do not hold by themselves: the user's own custom
    // address and the given one, the entry shown last, and whether the password field stands
    // for a password the user stored.
    int shownServiceIndex_ = 0;
    QString customServiceUrl_;
    QString givenServiceUrl_;
    bool proxyPasswordStored_ = false;
    // The service list as edited (services, servicesEdited, servicesStored of a form).
    OptionsForm list_;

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
    QTreeWidget* LV_statsservices = nullptr;
    QLineEdit* Ed_servicename = nullptr;
    QLineEdit* Ed_serviceaddress = nullptr;
};

// "Saved Data": the lookup history, the game account and the career history. Its buttons
// act at once; the dialog carries out what they ask.
class SavedDataPage : public OptionsPage {
    Q_OBJECT
public:
    explicit SavedDataPage(QWidget* parent);
    void load(const OptionsForm& form) override;
    void store(OptionsForm& form) const override;
    void updateEnableStates() override;

Q_SIGNALS:
    void historyDeleteClicked();
    void accountDeleteClicked();
    void storedDeleteClicked();

private:
    QCheckBox* CB_historyenabled = nullptr;
    QCheckBox* CB_historykeep = nullptr;
    QSpinBox* Ed_historykeep = nullptr;
    QLabel* La_historydays = nullptr;
};

// "Languages": the language files of the lng/ folder, each by its own name.
class LanguagesPage : public OptionsPage {
public:
    LanguagesPage(Session& session, QWidget* parent);
    void load(const OptionsForm& form) override;
    void store(OptionsForm& form) const override;

private:
    QComboBox* CB_languages = nullptr;
};

// "Export": the exported file and the timed export and upload.
class ExportPage : public OptionsPage {
    Q_OBJECT
public:
    ExportPage(FolderChooser chooseFolder, QWidget* parent);
    void load(const OptionsForm& form) override;
    void store(OptionsForm& form) const override;
    void updateEnableStates() override;

    void Bu_localpathClick();

Q_SIGNALS:
    // One of the "FTP Settings..." links was clicked.
    void ftpSettingsRequested();

private:
    FolderChooser chooseFolder_;
    QComboBox* CB_exporttype = nullptr;
    QLineEdit* DE_localpath = nullptr;
    QLineEdit* Ed_filename = nullptr;
    QCheckBox* CB_dateasfilename = nullptr;
    QCheckBox* CB_directory = nullptr;
    QCheckBox* CB_HTMLimages = nullptr;
    QCheckBox* CB_HTMLcoloredratios = nullptr;
    QCheckBox* CB_banner = nullptr;  // the signature picture with the timed export and upload
    QCheckBox* CB_autogeneration = nullptr;
    QList<QWidget*> generationControls_;
    QLineEdit* Ed_generationinterval = nullptr;
    QCheckBox* CB_autoupload = nullptr;
    QList<QWidget*> uploadControls_;
    QLineEdit* Ed_uploadinterval = nullptr;
};

// "FTP": where the timed upload sends the exported page.
class FtpPage : public OptionsPage {
public:
    explicit FtpPage(QWidget* parent);
    void load(const OptionsForm& form) override;
    void store(OptionsForm& form) const override;

private:
    bool ftpPasswordStored_ = false;
    QLineEdit* Ed_ftphost = nullptr;
    QLineEdit* Ed_ftpport = nullptr;
    QLineEdit* Ed_ftpusername = nullptr;
    QLineEdit* Ed_ftppass = nullptr;
    QLineEdit* Ed_ftppath = nullptr;
    QCheckBox* CB_ftppassive = nullptr;
    QCheckBox* CB_ftptls = nullptr;
};

}  // namespace kelmora
