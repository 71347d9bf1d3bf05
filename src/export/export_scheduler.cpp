#include "export/export_scheduler.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "common/clock.h"
#include "common/config.h"
#include "common/conversion.h"
#include "common/helpers.h"
#include "common/home_folder.h"
#include "common/language_tables.h"
#include "common/messages.h"
#include "common/settings.h"
#include "common/view_model.h"
#include "export/ftp_failure_text.h"
#include "export/upload_record.h"

namespace kelmora {

namespace {
const QString kStatusBar = QStringLiteral("SB_Status");

// What the uploads sent beside the page, in the program folder.
UploadRecord Record() { return UploadRecord(ProgramPath(QStringLiteral("ftp_uploads.json"))); }
}  // namespace

ExportScheduler::ExportScheduler(Config& config, ViewModel& view, const LanguageTables& language,
                                 MessageSink& messages, const Clock& clock, QObject* parent)
    : QObject(parent),
      config_(config),
      settings_(config.values()),
      view_(view),
      language_(language),
      messages_(messages),
      clock_(clock),
      timerAutoGen_(new QTimer(this)),
      timerAutoUpl_(new QTimer(this)) {
    timerAutoGen_->setObjectName(QStringLiteral("TimerAutoGen"));
    timerAutoUpl_->setObjectName(QStringLiteral("TimerAutoUpl"));
    timerAutoGen_->setInterval(kTickMs);
    timerAutoUpl_->setInterval(kTickMs);
    connect(timerAutoGen_, &QTimer::timeout, this, &ExportScheduler::TimerAutoGenTimer);
    connect(timerAutoUpl_, &QTimer::timeout, this, &ExportScheduler::TimerAutoUplTimer);

    connect(&uploader_, &FtpUploader::begun, this, [this] { setStatus(language_.msg(Msg::UploadStarted)); });
    connect(&uploader_, &FtpUploader::progress, this, [this](int percent) {
        setStatus(language_.msg(Msg::Uploading) + u' ' + QString::number(percent) + u'%');
    });
    connect(&uploader_, &FtpUploader::finished, this, &ExportScheduler::onUploadFinished);
}

ExportScheduler::~ExportScheduler() = default;

void ExportScheduler::StopTimers() {
    timerAutoGen_->stop();
    timerAutoUpl_->stop();
}

void ExportScheduler::StartGenTimer() {
    if (!settings_.autogen) {
        timerAutoGen_->stop();
        return;
    }
    if (settings_.geninterv <= 0) config_.changeUnsaved([](Settings& s) { s.geninterv = 1; });
    GenTicks = 0;
    timerAutoGen_->start(clock_.timerIntervalMs(kTickMs));
    Q_EMIT lookupRequested();
}

void ExportScheduler::StartUplTimer() {
    if (!settings_.autoupl) {
        timerAutoUpl_->stop();
        return;
    }
    if (settings_.uplinterv <= 0) config_.changeUnsaved([](Settings& s) { s.uplinterv = 1; });
    UplTicks = 0;
    timerAutoUpl_->start(clock_.timerIntervalMs(kTickMs));
    if (!settings_.autogen) Q_EMIT lookupRequested();
}

void ExportScheduler::ApplyGeneration(bool ticked) {
    GenTicks = 0;
    if (!ticked) {
        timerAutoGen_->stop();
        return;
    }
    timerAutoGen_->stop();
    timerAutoGen_->start(clock_.timerIntervalMs(kTickMs));
    GenRequested = true;
    Q_EMIT lookupRequested();
}

void ExportScheduler::ApplyUpload(bool ticked) {
    UplTicks = 0;
    if (!ticked) {
        timerAutoUpl_->stop();
        return;
    }
    timerAutoUpl_->stop();
    timerAutoUpl_->start(clock_.timerIntervalMs(kTickMs));
    UplRequested = true;
    Q_EMIT lookupRequested();
}

TickOutcome ExportScheduler::TimerAutoGenTimer() {
    return tick(ExportTimer::Generation, GenTicks, settings_.geninterv, GenRequested);
}

TickOutcome ExportScheduler::TimerAutoUplTimer() {
    return tick(ExportTimer::Upload, UplTicks, settings_.uplinterv, UplRequested);
}

TickOutcome ExportScheduler::tick(ExportTimer timer, int& ticks, int interval, bool& requested) {
    ++ticks;
    TickOutcome outcome = TickOutcome::Counting;
    // A count at or past the interval fires: an interval lowered in the options while the
    // count was higher fires at the next tick instead of never. An interval below one minute
    // (a hand-edited setting) counts as one minute, so the timer never stops counting.
    if (ticks >= std::max(1, interval)) {
        requested = true;
        ticks = 0;
        outcome = lookupRunning_ ? TickOutcome::LeftToRunningLookup : TickOutcome::LookupStarted;
    }
    Q_EMIT ticked(timer, outcome);
    if (outcome == TickOutcome::LookupStarted) Q_EMIT lookupRequested();
    return outcome;
}

bool ExportScheduler::AutoExportSteps() {
    LookedUpAt = clock_.now();
    if (settings_.autogen && GenRequested) {
        // The status bar says what failed; the next tick tries again.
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
    if (outcome.ok()) {
        const ExportOutcome banner = writeBanner(settings_.localpath);
        if (!banner.ok()) outcome = banner;
    }
    if (!outcome.ok()) {
        // Left as it was, the status bar would still tell of the last export that succeeded.
        setStatus(outcome.error + QStringLiteral(" (") + stamp() + u')');
        Q_EMIT timedExportFailed(outcome.error);
        return outcome;
    }
    setStatus(language_.msg(Msg::ExportedOn) + stamp());
    if (!outcome.fileName.isEmpty()) Q_EMIT timedExportWritten(settings_.localpath + outcome.fileName);
    return outcome;
}

ExportOutcome ExportScheduler::writeBanner(const QString& folder) {
    if (!settings_.banner) return ExportOutcome{};
    if (!ExportBanner) return ExportOutcome::Failed(QStringLiteral("The signature image is not available."));
    return ExportBanner(folder, clock_.now());
}

bool ExportScheduler::ExportAndUpload(Caller caller) {
    if (uploader_.busy()) {
        fail(caller, language_.text(Txt::FtpBusy));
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
        fail(caller, language_.text(Txt::FtpBadPort).arg(settings_.ftpPort));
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
    if (settings_.type == QLatin1String("0")) job.assets = stagePageAssets(job.localFile);
    // The signature picture and its 2x file go beside the page, each only when changed.
    const ExportOutcome banner = writeBanner(folder);
    if (!banner.ok()) {
        fail(caller, banner.error);
        return false;
    }
    if (!banner.fileName.isEmpty()) {
        for (const QString& name : {banner.fileName, DoubleDensityName(banner.fileName)}) {
            QFile file(folder + name);
            if (!file.open(QIODevice::ReadOnly)) continue;
            job.assets.push_back({folder + name, name, UploadRecord::Hash(file.readAll())});
        }
    }
    job.sentBefore = Record().sentTo(UploadRecord::Place(job.host, job.port, job.remoteFolder));
    uploadCaller_ = caller;
    uploadJob_ = job;
    uploadJob_.password.clear();  // kept for the failure text and the record; the password is not needed
    uploader_.start(job);
    return true;
}

std::vector<FtpAsset> ExportScheduler::stagePageAssets(const QString& pageFile) {
    QFile page(pageFile);
    if (!page.open(QIODevice::ReadOnly)) return {};
    const std::vector<PageAsset> referenced = ReferencedPageAssets(page.readAll());
    std::vector<FtpAsset> assets;
    staging_ = std::make_unique<QTemporaryDir>();
    if (referenced.empty() || !staging_->isValid()) return assets;
    // Files that "Export page assets" wrote into the export folder (the user may have replaced
    // them) go as they are; the others are made here.
    const QString own = WithOneTrailingDelimiter(settings_.localpath);
    for (const PageAsset& a : referenced) {
        QByteArray bytes;
        QFile written(own + a.path);
        if (QFileInfo(written).isFile() && written.open(QIODevice::ReadOnly)) bytes = written.readAll();
        else if (a.kind == PageAsset::Kind::StyleSheet) bytes = PageStyleSheet();
        else if (AssetPicture) bytes = AssetPicture(a);
        if (bytes.isEmpty()) continue;
        // A copy, so the file sent is the one hashed even if the original changes meanwhile.
        const QString staged = staging_->filePath(a.path);
        QDir().mkpath(QFileInfo(staged).absolutePath());
        QFile copy(staged);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size()) continue;
        assets.push_back({staged, a.path, UploadRecord::Hash(bytes)});
    }
    return assets;
}

void ExportScheduler::rememberSentAssets(const FtpOutcome& outcome) {
    QHash<QString, QByteArray> sent;
    for (const FtpAsset& a : uploadJob_.assets)
        if (outcome.assetsSent.contains(a.remotePath)) sent.insert(a.remotePath, a.hash);
    // A record that cannot be written costs only a second sending of these files next time.
    Record().remember(UploadRecord::Place(uploadJob_.host, uploadJob_.port, uploadJob_.remoteFolder), sent);
    staging_.reset();
}

void ExportScheduler::onUploadFinished(const FtpOutcome& outcome) {
    rememberSentAssets(outcome);
    if (!outcome.ok) {
        fail(uploadCaller_, FtpFailureText(uploadJob_, outcome, language_), outcome.details);
        return;
    }
    setStatus(language_.msg(Msg::UploadComplete) + QStringLiteral(" (") + ExportDateTimeText(clock_.now()) +
              u')');
    // After an upload that a completed lookup started, that lookup has already withdrawn the
    // upload request; after the menu command the next completed lookup uploads again.
    GenRequested = true;
    if (uploadCaller_ == Caller::Menu) UplRequested = true;
    Q_EMIT uploadCompleted(LastExportName);
}

void ExportScheduler::fail(Caller caller, const QString& error, const QString& details) {
    // The same sentence whoever asked for the upload: it says what failed.
    if (caller == Caller::AutoExport) setStatus(error + QStringLiteral(" (") + stamp() + u')');
    // One box per kind of failure: while the user has not answered it, the same failure of a
    // later tick shows only in the status bar, and the timers go on meanwhile.
    if (!openFailures_.contains(error)) {
        QPointer<ExportScheduler> self(this);
        openFailures_.insert(error);
        messages_.showDetailedMessage(MessageType::Error, error, details);
        if (!self) return;
        openFailures_.remove(error);
    }
    Q_EMIT uploadFailed(error, details);
}

void ExportScheduler::setStatus(const QString& text) { view_.setText(kStatusBar, text); }

QString ExportScheduler::stamp() const {
    const QDateTime now = clock_.now();
    return ExportDateTimeText(now) + QStringLiteral(" (") + TimeZoneNameAt(now) + u')';
}

}  // namespace kelmora
