#include "export/export_scheduler.h"

#include <QDir>
#include <QLocale>
#include <QTimer>

#include "common/conversion.h"
#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/language_tables.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/view_model.h"

namespace kelmora {

namespace {
const QString kStatusBar = QStringLiteral("SB_Status");
}  // namespace

ExportScheduler::ExportScheduler(Settings& settings, ViewModel& view, const LanguageTables& language,
                                 MessageSink& messages, QObject* parent)
    : QObject(parent),
      settings_(settings),
      view_(view),
      language_(language),
      messages_(messages),
      timerAutoGen_(new QTimer(this)),
      timerAutoUpl_(new QTimer(this)) {
    timerAutoGen_->setObjectName(QStringLiteral("TimerAutoGen"));
    timerAutoUpl_->setObjectName(QStringLiteral("TimerAutoUpl"));
    setTickInterval(kTickMs);
    connect(timerAutoGen_, &QTimer::timeout, this, &ExportScheduler::TimerAutoGenTimer);
    connect(timerAutoUpl_, &QTimer::timeout, this, &ExportScheduler::TimerAutoUplTimer);

    connect(&uploader_, &FtpUploader::begun, this, [this] { setStatus(language_.msg(Msg::UploadStarted)); });
    connect(&uploader_, &FtpUploader::progress, this, [this](int percent) {
        setStatus(language_.msg(Msg::Uploading) + u' ' + QString::number(percent) + u'%');
    });
    connect(&uploader_, &FtpUploader::finished, this, &ExportScheduler::onUploadFinished);
}

ExportScheduler::~ExportScheduler() = default;

void ExportScheduler::setTickInterval(int ms) {
    timerAutoGen_->setInterval(ms);
    timerAutoUpl_->setInterval(ms);
}

void ExportScheduler::StopTimers() {
    timerAutoGen_->stop();
    timerAutoUpl_->stop();
}

void ExportScheduler::StartGenTimer() {
    if (!settings_.autogen) {
        timerAutoGen_->stop();
        return;
    }
    if (settings_.geninterv <= 0) settings_.geninterv = 1;
    GenTicks = 0;
    timerAutoGen_->start();
    if (StartLookup) StartLookup();
}

void ExportScheduler::StartUplTimer() {
    if (!settings_.autoupl) {
        timerAutoUpl_->stop();
        return;
    }
    if (settings_.uplinterv <= 0) settings_.uplinterv = 1;
    UplTicks = 0;
    timerAutoUpl_->start();
    if (!settings_.autogen && StartLookup) StartLookup();
}

void ExportScheduler::ApplyGeneration(bool ticked) {
    GenTicks = 0;
    if (!ticked) {
        timerAutoGen_->stop();
        return;
    }
    timerAutoGen_->stop();
    timerAutoGen_->start();
    GenRequested = true;
    if (StartLookup) StartLookup();
}

void ExportScheduler::ApplyUpload(bool ticked) {
    UplTicks = 0;
    if (!ticked) {
        timerAutoUpl_->stop();
        return;
    }
    timerAutoUpl_->stop();
    timerAutoUpl_->start();
    UplRequested = true;
    if (StartLookup) StartLookup();
}

void ExportScheduler::TimerAutoGenTimer() {
    ++GenTicks;
    // Only exact equality fires: every change of the interval resets the counter.
    if (GenTicks != settings_.geninterv) return;
    GenRequested = true;
    GenTicks = 0;
    if (!lookupRunning_ && StartLookup) StartLookup();
}

void ExportScheduler::TimerAutoUplTimer() {
    ++UplTicks;
    if (UplTicks != settings_.uplinterv) return;
    UplRequested = true;
    UplTicks = 0;
    if (!lookupRunning_ && StartLookup) StartLookup();
}

bool ExportScheduler::AutoExportSteps() {
    if (settings_.autogen && GenRequested) {
        // Not shown to the user: the next tick tries again.
        if (!TimedExport().ok()) return false;
    }
    bool uploadWaits = false;
    if (settings_.autoupl && UplRequested) {
        // An upload still under way keeps the request for the next completed lookup.
        if (uploader_.busy()) uploadWaits = true;
        else ExportAndUpload(Caller::AutoExport);
    }
    UplRequested = uploadWaits;
    GenRequested = true;
    return true;
}

ExportOutcome ExportScheduler::runExport(const QString& folder, const QString& fileName) {
    const ExportStep* step = nullptr;
    if (settings_.type == QLatin1String("0")) step = &ExportHTML;
    else if (settings_.type == QLatin1String("1")) step = &ExportCSV;
    else return ExportOutcome{};  // another export type writes nothing
    if (!*step) return ExportOutcome::Failed(QStringLiteral("This export type is not available."));
    return (*step)(folder, step == &ExportCSV ? CsvExportName(fileName) : fileName);
}

ExportOutcome ExportScheduler::TimedExport() {
    ExportOutcome outcome = runExport(settings_.localpath, settings_.filename);
    if (!outcome.ok()) {
        Q_EMIT timedExportFailed(outcome.error);
        return outcome;
    }
    setStatus(language_.msg(Msg::ExportedOn) + stamp());
    if (!outcome.fileName.isEmpty()) Q_EMIT timedExportWritten(settings_.localpath + outcome.fileName);
    return outcome;
}

bool ExportScheduler::ExportAndUpload(Caller caller) {
    if (uploader_.busy()) {
        fail(caller, QStringLiteral("An upload is still under way; try again when it has finished."));
        return false;
    }
    LastExportName = settings_.filename;
    // The program folder's, whatever the working folder is; a failure shows in the export.
    const QString folder = ProgramPath(QStringLiteral("upload")) + u'/';
    QDir().mkpath(folder);
    const ExportOutcome written = runExport(folder, settings_.filename);
    if (!written.ok()) {
        fail(caller, written.error);
        return false;
    }
    if (!written.fileName.isEmpty()) LastExportName = written.fileName;

    FtpJob job;
    job.port = ParseFtpPort(settings_.ftpPort);
    if (job.port < 0) {
        fail(caller, QStringLiteral("The FTP port \"%1\" (FTP Settings, Port) is not a whole number from 1 to 65535.")
                         .arg(settings_.ftpPort));
        return false;
    }
    try {
        job.password = Unscramble(settings_.ftpPassword);
    } catch (const ConversionError& e) {
        fail(caller, e.message());
        return false;
    }
    job.host = settings_.ftpHost;
    job.user = settings_.ftpUsername;
    job.passive = settings_.ftpPassive;
    job.tls = settings_.ftpTls;
    job.caFile = ftpCaFile_;
    job.remoteFolder = NormaliseFtpPath(settings_.ftpPath);
    job.remoteName = LastExportName;
    job.localFile = folder + LastExportName;
    uploadCaller_ = caller;
    uploader_.start(job);
    return true;
}

void ExportScheduler::onUploadFinished(const FtpOutcome& outcome) {
    if (!outcome.ok) {
        fail(uploadCaller_, outcome.error);
        return;
    }
    setStatus(language_.msg(Msg::UploadComplete) + QStringLiteral(" (") + ExportDateTimeText(now_()) + u')');
    // After an upload that a completed lookup started, that lookup has already withdrawn the
    // upload request; after the menu command the next completed lookup uploads again.
    GenRequested = true;
    if (uploadCaller_ == Caller::Menu) UplRequested = true;
    Q_EMIT uploadCompleted(LastExportName);
}

void ExportScheduler::fail(Caller caller, const QString& error) {
    if (caller == Caller::Menu) messages_.showMessage(MessageType::Error, error);
    else messages_.showMessage(MessageType::Error, language_.msg(Msg::ConnectionError));
    Q_EMIT uploadFailed(error);
}

void ExportScheduler::setStatus(const QString& text) { view_.setText(kStatusBar, text); }

QString ExportScheduler::stamp() const {
    const QDateTime now = now_();
    return ExportDateTimeText(now) + QStringLiteral(" (") + TimeZoneNameAt(now) + u')';
}

}  // namespace kelmora
