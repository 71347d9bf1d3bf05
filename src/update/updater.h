#pragma once
// The updater without its window: the version check, the comparison of the local language
// and requirement files with the update site's list, their download, and the installer road
// (mirror, download, signature check, hand-over to the desktop's opener, end of the program).
//
// It writes what the updater window shows into the view model ("Updater/La_status",
// "Updater/La_Statusbg", "Updater/PB_fortschritt", "Updater/La_Speed", "Updater/Bu_version",
// "Updater/Bu_update") and reports every outcome as a signal.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "common/language_tables.h"
#include "common/program_version.h"
#include "common/view_model.h"
#include "update/signature.h"
#include "update/update_client.h"
#include "update/update_lists.h"

namespace kelmora {

class Clock;
class MessageSink;

// What the updater needs from the rest of the program; every part can be replaced in tests.
struct UpdaterEnvironment {
    QString programFolder;  // holds lng/, data/ and receives the installer
    // Hands a file to the desktop's default handler ("open"); false when that failed.
    std::function<bool(const QString& path)> openFile;
    // A random index in 0..count-1, each with the same chance.
    std::function<int(int count)> randomIndex;
};

class Updater : public QObject {
    Q_OBJECT
public:
    enum class Step { Idle, Version, FileList, DataFile, Mirrors, Installer, Signature };
    enum class Outcome {
        NoUpdateSite,        // no update site configured: nothing asked
        NewVersion,          // version.xml differs from ProgramVersion
        FilesAvailable,      // the comparison found files to update
        NothingNew,          // same version and no file to update
        HttpError,           // the site answered with an error status (shown in the status line)
        Failed,              // no answer or a broken transfer (reported as a message)
        FilesUpdated,        // every listed file downloaded; language and requirements reloaded
        InstallerRefused,    // no mirror, a failed download or signature, or the opener failed
        InstallerStarted,    // handed to the opener; the program ends
        Aborted,             // the window was closed during a transfer
    };
    Q_ENUM(Outcome)

    static inline const QString kProgramVersion = ProgramVersion();
    static inline const QString kNoUpdateSiteText = QStringLiteral(
        "No update site is configured. Set UpdateBaseUrl in the section [Services] of Settings.ini.");

    // `verifier` checks installers; without one every installer is refused. The speed text
    // measures time on `clock`.
    Updater(ViewModel& view, const LanguageTables& language, MessageSink& messages, const Clock& clock,
            UpdaterEnvironment environment, std::optional<SignatureVerifier> verifier, QObject* parent = nullptr);

    // The update site's base address (no trailing "/"); empty: none configured.
    void setSiteUrl(const QString& url);
    QString siteUrl() const { return site_; }
    UpdateClient& client() { return client_; }

    // The window was shown: drop any transfer, reset the controls, clear the closed flag.
    void windowShown();
    // The window was closed: the running transfer stops at once.
    void windowClosed();

    // The start-up trigger: with `due` set and a site configured, sets start-up mode and runs
    // the check (returns true: the caller shows the window); otherwise clears start-up mode.
    bool startupCheck(bool due);
    void checkVersion();  // "&Check Version"
    void update();        // "&Update"

    bool startupMode() const { return startupMode_; }
    void setStartupMode(bool on) { startupMode_ = on; }
    bool newVersion() const { return newVersion_; }
    QString remoteVersion() const { return remoteVersion_; }
    const QStringList& updateList() const { return updateList_; }
    Step step() const { return step_; }
    bool busy() const { return step_ != Step::Idle; }
    // Where the last installer was (or would have been) stored.
    QString installerPath() const { return installerPath_; }

Q_SIGNALS:
    void finished(kelmora::Updater::Outcome outcome);
    // Start-up mode found nothing new: the window closes itself.
    void closeRequested();
    // An update has replaced the language files and the award requirement files: the
    // program loads both again (the language first), before the outcome is reported.
    void languageFilesUpdated();
    void requirementFilesUpdated();
    // An installer has been handed to the desktop: the program ends.
    void programEndRequested();

private:
    void setStatus(const QString& text, StatusColor color);
    void setButtons(bool version, bool update);
    void resetProgress();
    void fetch(Step step, const QString& url, const QString& path = QString());
    void onReply(const UpdateReply& reply);
    void onVersion(const QString& body);
    void onFileList(const QString& body);
    void nextDataFile();
    void onMirrors(const QString& body);
    void onInstaller();
    void onSignature();
    void refuseInstaller();
    void removePartFiles();
    void fail(const QString& message, const QString& details = QString());
    // Whether "&Update" has something to do: a new version, or files to fetch.
    bool canUpdate() const;
    void finish(Outcome outcome);
    QString msg(Msg m) const;
    QString siteFile(const QString& path) const { return site_ + QStringLiteral("/kelmora/") + path; }

    ViewModel& view_;
    const LanguageTables& language_;
    MessageSink& messages_;
    const Clock& clock_;
    UpdaterEnvironment env_;
    std::optional<SignatureVerifier> verifier_;
    UpdateClient client_;
    QString site_;

    Step step_ = Step::Idle;
    bool startupMode_ = false;
    bool newVersion_ = false;
    bool closed_ = false;
    QString remoteVersion_;
    QStringList updateList_;
    qsizetype nextFile_ = 0;
    QString currentName_;
    QString installerPath_;
    QString partPath_;       // the installer until its signature has been checked
    QString signaturePath_;
    // Speed bookkeeping of the running transfer.
    qint64 total_ = 0;
    qint64 speedTick_ = 0;
    qint64 speedBytes_ = 0;
};

}  // namespace kelmora
