#pragma once
// Timed export and export-and-upload: the two minute timers that repeat the lookup of the
// nickname box, the steps that run when a lookup completes, and the menu command
// "&Export and Upload".
//
// A timer counts its ticks (one a minute) and, when the count reaches its interval, asks for
// a lookup and sets its request flag. A completed lookup then writes the timed export while
// automatic generation is on and an export was asked for, and writes and uploads the file
// while automatic upload is on and an upload was asked for. The lookup that the program
// starts by itself at first activation sets no flag, so it writes nothing; every completed
// lookup after it writes the timed export.
//
// The export itself (the HTML page or the CSV file) is injected, so this class only decides
// when and where it is written. The upload runs on a worker thread (FtpUploader); its
// progress and result arrive later on this object's thread.
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "export/export_file.h"
#include "export/ftp_upload.h"
#include "export/page_assets.h"
#include "export/signature_banner.h"

class QTemporaryDir;
class QTimer;

namespace kelmora {

class Clock;
class MessageSink;
class ViewModel;
struct LanguageTables;
class Config;
struct Settings;

// Writes the current player's statistics into `folder` (ending in "/") as `fileName`.
using ExportStep = std::function<ExportOutcome(const QString& folder, const QString& fileName)>;

// The two minute timers.
enum class ExportTimer { Generation, Upload };
// What one minute tick of a timer did. A tick that starts no lookup says why.
enum class TickOutcome {
    LookupStarted,         // the count reached the interval: a lookup was asked for
    Counting,              // the count has not reached the interval yet
    LeftToRunningLookup,   // the count reached the interval while a lookup runs: that one serves it
};

class ExportScheduler : public QObject {
    Q_OBJECT
public:
    static constexpr int kTickMs = 60000;  // the timers count minutes

    // `clock` stamps the status texts and sets the timers' interval.
    ExportScheduler(Config& config, ViewModel& view, const LanguageTables& language, MessageSink& messages,
                    const Clock& clock, QObject* parent = nullptr);
    ~ExportScheduler() override;

    // Set by the owner: the export steps write the page (export type 0) and the CSV file
    // (type 1).
    ExportStep ExportHTML;
    ExportStep ExportCSV;
    // Paints a picture the page refers to, as file bytes (the program's picture code, given
    // by the main window); without it the upload sends the style sheet and the pictures that
    // "Export page assets" left in the export folder.
    std::function<QByteArray(const PageAsset&)> AssetPicture;
    // Writes the signature picture of the player shown into a folder (ending in "/"), dated
    // `at` under "Dateasfilename" (given by the main window, which paints it). With the setting
    // "Banner" on, the timed export writes it beside its file and the upload sends it beside
    // the page; without it neither does.
    std::function<ExportOutcome(const QString& folder, const QDateTime& at)> ExportBanner;
    // When the last live lookup completed (a stored lookup shown again does not count).
    QDateTime LookedUpAt;

    // Certificates the upload checks an FTPS server against (empty: the system's).
    void setFtpCaFile(const QString& path) { ftpCaFile_ = path; }

    QTimer& TimerAutoGen() { return *timerAutoGen_; }
    QTimer& TimerAutoUpl() { return *timerAutoUpl_; }

    // Request flags and minute counters (see the class comment).
    bool GenRequested = false;
    bool UplRequested = false;
    int GenTicks = 0;
    int UplTicks = 0;
    // The name under which the last export-and-upload wrote and sent its file.
    QString LastExportName;

    // Both timers off (while the main window is being created).
    void StopTimers();
    // First activation: a timer whose setting is on starts (an interval of 0 or less becomes
    // 1) and asks for one lookup, which sets no request flag; the upload timer asks only when
    // the generation timer is off. A timer whose setting is off stops.
    void StartGenTimer();
    void StartUplTimer();
    // The options dialog's Apply: the interval was taken over and its counter starts again;
    // a ticked box restarts its timer, sets its flag and asks for a lookup, else the timer stops.
    void ApplyGeneration(bool ticked);
    void ApplyUpload(bool ticked);

    // One minute of a timer; also reported by `ticked`.
    TickOutcome TimerAutoGenTimer();
    TickOutcome TimerAutoUplTimer();

    // Whether a lookup is under way; a timer that fires meanwhile sets its flag and leaves the
    // lookup to the one running, whose completion serves it. A lookup ends when it completes,
    // fails or is cancelled.
    void LookupStarted() { lookupRunning_ = true; }
    void LookupEnded() { lookupRunning_ = false; }

    // Runs when a lookup has completed. False when the timed export failed: the completion
    // ends there (no upload, flags unchanged) and the status bar says what failed.
    bool AutoExportSteps();
    // Writes the timed export into "Localpath" and stamps the status bar; a failure replaces
    // the status text with what failed, stamped.
    ExportOutcome TimedExport();

    enum class Caller { Menu, AutoExport };
    // Writes the export into the program folder's "upload/" and starts sending it; a page
    // takes along the style sheet and pictures it refers to, each when it is missing on the
    // server or changed since it was sent (UploadRecord). False when
    // it failed before anything was sent; the failure has then been reported. A failure of
    // the transfer is reported when the transfer ends.
    bool ExportAndUpload(Caller caller);
    // "&Export and Upload"; a failure shows its own text.
    void MI_ExportUploadClick() { ExportAndUpload(Caller::Menu); }
    bool uploading() const { return uploader_.busy(); }

Q_SIGNALS:
    // Every tick of either timer and what it did.
    void ticked(kelmora::ExportTimer timer, kelmora::TickOutcome outcome);
    // A timer wants fresh statistics: the owner looks up what the nickname box holds ("Go").
    void lookupRequested();
    void timedExportWritten(const QString& path);
    void timedExportFailed(const QString& error);
    void uploadCompleted(const QString& remoteName);
    // ExportAndUpload failed, before sending or in the transfer (after it has been reported):
    // the sentence shown, and the transfer library's own words (empty before sending).
    void uploadFailed(const QString& error, const QString& details);

private:
    void setStatus(const QString& text);
    // Counts one minute of a timer and asks for a lookup when the count reaches `interval`.
    TickOutcome tick(ExportTimer timer, int& ticks, int interval, bool& requested);
    QString stamp() const;
    void fail(Caller caller, const QString& error, const QString& details = QString());
    void onUploadFinished(const FtpOutcome& outcome);
    ExportOutcome runExport(const QString& folder, const QString& fileName);
    std::vector<FtpAsset> stagePageAssets(const QString& pageFile);
    // Writes the signature picture into `folder` when the setting asks for it (an empty
    // outcome when not).
    ExportOutcome writeBanner(const QString& folder);
    void rememberSentAssets(const FtpOutcome& outcome);

    Config& config_;
    const Settings& settings_;
    ViewModel& view_;
    const LanguageTables& language_;
    MessageSink& messages_;
    QTimer* timerAutoGen_;
    QTimer* timerAutoUpl_;
    FtpUploader uploader_;
    Caller uploadCaller_ = Caller::Menu;
    FtpJob uploadJob_;
    std::unique_ptr<QTemporaryDir> staging_;  // the assets of the running upload
    bool lookupRunning_ = false;
    QSet<QString> openFailures_;  // failures whose message box is open now
    QString ftpCaFile_;
    const Clock& clock_;
};

}  // namespace kelmora
