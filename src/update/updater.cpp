/*
 * Drives the update as a chain of transfers, with step_ telling onReply() what the arriving answer
 * belongs to. A check fetches the version and, if it equals the program's own, the file list; an
 * update then either downloads the listed files one after another or goes from mirror list to
 * installer to signature. Handlers start the next transfer through fetch() or end the chain with
 * finish(). Texts, gauge and buttons are written to the view model, and newVersion_ and
 * updateList_ carry the result of a check over to update().
 */
#include "update/updater.h"

#include <QFile>
#include <QUrl>
#include <filesystem>

#include "common/clock.h"
#include "common/language_tables.h"
#include "common/messages.h"

namespace kelmora {

namespace {

const QString kStatus = QStringLiteral("Updater/La_status");
const QString kStatusShadow = QStringLiteral("Updater/La_Statusbg");
const QString kGauge = QStringLiteral("Updater/PB_fortschritt");
const QString kSpeed = QStringLiteral("Updater/La_Speed");
const QString kVersionButton = QStringLiteral("Updater/Bu_version");
const QString kUpdateButton = QStringLiteral("Updater/Bu_update");

constexpr qint64 kSpeedIntervalMs = 1000;
constexpr char kPartSuffix[] = ".part";

// A file name as one path segment of an address.
QString urlSegment(const QString& name) { return QString::fromLatin1(QUrl::toPercentEncoding(name)); }

}  // namespace

Updater::Updater(ViewModel& view, const LanguageTables& language, MessageSink& messages,
                 const Clock& clock, UpdaterEnvironment environment, std::optional<SignatureVerifier> verifier,
                 QObject* parent)
    : QObject(parent),
      view_(view),
      language_(language),
      messages_(messages),
      clock_(clock),
      env_(std::move(environment)),
      verifier_(std::move(verifier)),
      client_(this) {
    connect(&client_, &UpdateClient::finished, this, &Updater::onReply);
    connect(&client_, &UpdateClient::workBegin, this, [this](qint64 total) {
        total_ = total;
        // An unknown length arrives as 0 or less and would leave the gauge without a range, so 100
        // stands in. total_ keeps the announced value for the speed text.
        view_.setMaximum(kGauge, total > 0 ? total : 100);
        view_.setValue(kGauge, 0);
        speedTick_ = clock_.elapsedMs();
        speedBytes_ = 0;
    });
    connect(&client_, &UpdateClient::work, this, [this](qint64 count) {
        view_.setValue(kGauge, count);
        const qint64 now = clock_.elapsedMs();
        // The speed covers the bytes since the last text, not the whole transfer. Both marks move
        // only when a text is written, so reports in between add up to the next interval.
        if (now - speedTick_ >= kSpeedIntervalMs) {
            view_.setText(kSpeed, SpeedText(count, total_, count - speedBytes_, now - speedTick_));
            speedTick_ = now;
            speedBytes_ = count;
        }
    });
    view_.setText(kStatus, QStringLiteral("Status"));
    view_.setText(kStatusShadow, QStringLiteral("Status"));
    setButtons(true, false);
}

// Trailing slashes go so that file names can be joined on uniformly. An address made of nothing
// but slashes or blanks ends up empty and counts as no update site.
void Updater::setSiteUrl(const QString& url) {
    site_ = url.trimmed();
    while (site_.endsWith(u'/')) site_.chop(1);
}

QString Updater::msg(Msg m) const { return language_.msg(m); }

// The text goes to the label and its shadow together, the colour to the label alone.
void Updater::setStatus(const QString& text, StatusColor color) {
    view_.setColor(kStatus, color);
    view_.setText(kStatus, text);
    view_.setText(kStatusShadow, text);
}

void Updater::setButtons(bool version, bool update) {
    view_.setEnabled(kVersionButton, version);
    view_.setEnabled(kUpdateButton, update);
}

void Updater::resetProgress() {
    view_.setMaximum(kGauge, 100);
    view_.setValue(kGauge, 0);
}

// Resets what is displayed but keeps newVersion_ and updateList_. The update button stays off
// until a check turns it on again.
void Updater::windowShown() {
    client_.abort();
    step_ = Step::Idle;
    closed_ = false;
    view_.setEnabled(kUpdateButton, false);
    resetProgress();
    setStatus(msg(Msg::UpdateReady), StatusColor::Black);
    view_.setText(kSpeed, QString());
    view_.setEnabled(kVersionButton, true);
}

void Updater::windowClosed() {
    closed_ = true;
    // The step is remembered because it decides below whether part files have to be cleaned up.
    // With no transfer running, closing the window reports nothing.
    const Step was = step_;
    if (!client_.abort()) return;
    step_ = Step::Idle;
    view_.setText(kSpeed, QString());
    // An aborted installer download is a failed one; an aborted file update stops silently.
    if (was == Step::Installer || was == Step::Signature) {
        removePartFiles();
        setStatus(msg(Msg::UpdateDownloadFailed), StatusColor::Red);
    }
    finish(Outcome::Aborted);
}

// Returns whether a check was begun. checkVersion() may go on to fetch the file list, where
// startupMode_ decides whether the window closes again.
bool Updater::startupCheck(bool due) {
    if (!due || site_.isEmpty()) {
        // Without an update site the check at start is skipped silently.
        startupMode_ = false;
        return false;
    }
    startupMode_ = true;
    checkVersion();
    return true;
}

void Updater::checkVersion() {
    client_.abort();
    setButtons(false, false);
    // Dropped until the new answer arrives, so a failed check does not leave an earlier version
    // result standing. updateList_ is replaced later, in onFileList().
    newVersion_ = false;
    resetProgress();
    if (site_.isEmpty()) {
        setStatus(kNoUpdateSiteText, StatusColor::Red);
        view_.setEnabled(kVersionButton, true);
        finish(Outcome::NoUpdateSite);
        return;
    }
    setStatus(msg(Msg::UpdateChecking), StatusColor::Black);
    fetch(Step::Version, siteFile(QStringLiteral("version.xml")));
}

void Updater::update() {
    client_.abort();
    setButtons(false, false);
    resetProgress();
    if (newVersion_) {
        setStatus(msg(Msg::UpdateRequestingMirrors), StatusColor::Black);
        fetch(Step::Mirrors, siteFile(QStringLiteral("mirrors.xml")));
        return;
    }
    // Begins at the first name again, so a retry after a failure repeats files that had already
    // arrived.
    nextFile_ = 0;
    nextDataFile();
}

void Updater::fetch(Step step, const QString& url, const QString& path) {
    // Set before the transfer starts, since onReply() reads step_ to know which answer it holds.
    // An empty path asks for text, any other for a file.
    step_ = step;
    if (path.isEmpty()) {
        client_.getText(url);
    } else {
        client_.getFile(url, path);
    }
}

void Updater::finish(Outcome outcome) { Q_EMIT finished(outcome); }

void Updater::fail(const QString& message, const QString& details) {
    step_ = Step::Idle;
    // The window shows the failure instead of the last progress, and both buttons work again
    // (before the box opens, so the window behind it is already right).
    setStatus(message, StatusColor::Red);
    view_.setText(kSpeed, QString());
    resetProgress();
    setButtons(true, canUpdate());
    messages_.showDetailedMessage(MessageType::Error, message, details);
    finish(Outcome::Failed);
}

// A list from an earlier check counts too, until onFileList() replaces it.
bool Updater::canUpdate() const { return newVersion_ || !updateList_.isEmpty(); }

void Updater::onReply(const UpdateReply& reply) {
    // Copied because the handlers below change step_ while this answer is still being dealt with.
    const Step step = step_;
    view_.setText(kSpeed, QString());
    // Handled ahead of the general error branches: an HTTP error and a broken transfer both end in
    // refuseInstaller(), which also removes the part files.
    if (step == Step::Installer || step == Step::Signature) {
        if (reply.ok()) {
            step == Step::Installer ? onInstaller() : onSignature();
        } else {
            refuseInstaller();
        }
        return;
    }
    // A data file is left out here, so its HTTP error reaches fail() below and is shown in a
    // message box with "HTTP-Error: 404", for example.
    if (reply.outcome == UpdateReply::Outcome::HttpError && step != Step::DataFile) {
        step_ = Step::Idle;
        setStatus(msg(Msg::ConnectionError) + QStringLiteral(": ") + QString::number(reply.status), StatusColor::Red);
        if (step == Step::Version || step == Step::FileList) view_.setEnabled(kVersionButton, true);
        finish(Outcome::HttpError);
        return;
    }
    if (!reply.ok()) {
        // No answer or a broken transfer: the user gets the reason and can try again.
        fail(reply.outcome == UpdateReply::Outcome::HttpError ? QStringLiteral("HTTP-Error: %1").arg(reply.status)
                                                              : reply.error,
             reply.details);
        return;
    }
    switch (step) {
        case Step::Version:
            onVersion(reply.body);
            break;
        case Step::FileList:
            onFileList(reply.body);
            break;
        case Step::DataFile:
            // The file is already in place at this point, as getFile() replaces its target before
            // reporting success. Moving the index on before the call is what makes the chain
            // advance.
            setStatus(msg(Msg::UpdateDownloadComplete) + QStringLiteral(" (") + currentName_ + u')', StatusColor::Lime);
            ++nextFile_;
            nextDataFile();
            break;
        case Step::Mirrors:
            onMirrors(reply.body);
            break;
        default:
            break;
    }
}

void Updater::onVersion(const QString& body) {
    setStatus(msg(Msg::UpdateVersionReceived), StatusColor::Black);
    remoteVersion_ = body;
    // Compared as a whole: a line break after the number makes a different version.
    if (body != kProgramVersion) {
        step_ = Step::Idle;
        newVersion_ = true;
        setStatus(msg(Msg::UpdateNewVersion) + QStringLiteral(" (") + body + u')', StatusColor::Lime);
        setButtons(true, true);
        finish(Outcome::NewVersion);
        return;
    }
    // An equal version is not the end of the check: the file list follows, and both buttons stay
    // off until it has been compared.
    newVersion_ = false;
    setStatus(msg(Msg::UpdateNoneAvailable), StatusColor::Red);
    fetch(Step::FileList, siteFile(QStringLiteral("lng.xml")));
}

void Updater::onFileList(const QString& body) {
    step_ = Step::Idle;
    // The local folders are read afresh for each comparison, so files fetched by an earlier update
    // are seen with their new dates.
    updateList_ = CompareFileLists(BuildLocalList(env_.programFolder), ParseFileList(body));
    view_.setEnabled(kVersionButton, true);
    if (!updateList_.isEmpty()) {
        setStatus(msg(Msg::FileUpdatesAvailable), StatusColor::Lime);
        view_.setEnabled(kUpdateButton, true);
        finish(Outcome::FilesAvailable);
        return;
    }
    setStatus(msg(Msg::UpdateNoneAvailable), StatusColor::Red);
    finish(Outcome::NothingNew);
    if (startupMode_) {
        // Cleared before the signal, so a later check by hand does not close the window when it
        // finds nothing.
        startupMode_ = false;
        Q_EMIT closeRequested();
    }
}

// Starts at most one download and returns; onReply() calls it again when that file has arrived.
// For "a.xml", "readme.txt", "b.csv" it fetches the first into lng/, passes over the second and
// fetches the third into data/.
void Updater::nextDataFile() {
    for (; nextFile_ < updateList_.size(); ++nextFile_) {
        const QString& name = updateList_[nextFile_];
        // Only the last path component is used, and only as a language or requirement file,
        // so nothing is ever written outside lng/ or data/.
        const QString safe = SiteFileName(name);
        const SiteFolder folder = SiteFolderOf(safe);
        if (folder == SiteFolder::None) continue;
        const bool language = folder == SiteFolder::Language;
        currentName_ = safe;
        setStatus(msg(Msg::Downloading) + u' ' + safe, StatusColor::Black);
        const QString local = env_.programFolder + (language ? QStringLiteral("/lng/") : QStringLiteral("/data/"));
        // Requirement files lie under req/ on the site but under data/ locally. The address gets
        // the percent-encoded name, the local path the plain one.
        fetch(Step::DataFile, siteFile((language ? QStringLiteral("lng/") : QStringLiteral("req/")) + urlSegment(safe)),
              local + safe);
        return;
    }
    step_ = Step::Idle;
    // Reached when no usable name is left. The signals precede the closing status, so a slot that
    // reloads the language tables directly also affects that text.
    Q_EMIT languageFilesUpdated();
    Q_EMIT requirementFilesUpdated();
    setStatus(msg(Msg::AllFilesUpdated), StatusColor::Lime);
    finish(Outcome::FilesUpdated);
}

void Updater::onMirrors(const QString& body) {
    setStatus(msg(Msg::UpdateMirrorsReceived), StatusColor::Lime);
    const std::vector<Mirror> mirrors = ParseMirrorList(body);
    setStatus(msg(Msg::UpdateChoosingMirror), StatusColor::Black);
    if (mirrors.empty()) {
        refuseInstaller();
        return;
    }
    int pick = env_.randomIndex ? env_.randomIndex(static_cast<int>(mirrors.size())) : 0;
    // An index outside the list falls back to the first mirror: with three mirrors, -1 and 3 both
    // become 0.
    if (pick < 0 || pick >= static_cast<int>(mirrors.size())) pick = 0;
    const Mirror& mirror = mirrors[static_cast<size_t>(pick)];
    setStatus(msg(Msg::UpdateDownloading) + remoteVersion_ + msg(Msg::UpdateFrom) + mirror.displayName + QStringLiteral("..."), StatusColor::Black);
    const QString safe = SiteFileName(mirror.fileName);
    if (safe.isEmpty()) {
        // Emptied so that removePartFiles() does not act on paths left by an earlier attempt.
        installerPath_.clear();
        partPath_.clear();
        signaturePath_.clear();
        refuseInstaller();
        return;
    }
    // Installer and signature arrive under names of their own; the installer gets its real
    // name only after its signature has been checked, so a refused download never replaces
    // a file of the program folder.
    installerPath_ = env_.programFolder + u'/' + safe;
    partPath_ = installerPath_ + QLatin1String(kPartSuffix);
    // For "setup.exe" the downloads are "setup.exe.part" and "setup.exe.sig.part".
    signaturePath_ = installerPath_ + QStringLiteral(".sig") + QLatin1String(kPartSuffix);
    // Here currentName_ holds the full installer address, not a bare file name as in
    // nextDataFile(); onInstaller() appends ".sig" to it.
    currentName_ = mirror.baseUrl + urlSegment(safe);
    fetch(Step::Installer, currentName_, partPath_);
}

void Updater::onInstaller() {
    setStatus(msg(Msg::UpdateDownloadComplete), StatusColor::Lime);
    fetch(Step::Signature, currentName_ + QStringLiteral(".sig"), signaturePath_);
}

void Updater::onSignature() {
    step_ = Step::Idle;
    QByteArray signature;
    // Reads at most 4096 bytes. If the file cannot be opened, the signature stays empty and goes
    // to the verifier like that.
    if (QFile file(signaturePath_); file.open(QIODevice::ReadOnly)) signature = file.read(4096);
    QFile::remove(signaturePath_);
    // The installer is checked before anything can start it; a file that fails is deleted.
    if (!verifier_ || !verifier_->verifyFile(partPath_, signature)) {
        refuseInstaller();
        return;
    }
    std::error_code error;
    // The error code form reports a failed rename instead of throwing. An older installer of the
    // same name is replaced only here, after the check.
    std::filesystem::rename(partPath_.toStdString(), installerPath_.toStdString(), error);
    if (error) {
        refuseInstaller();
        return;
    }
    if (!closed_) {
        // If the desktop does not take the file, the checked installer stays under its real name.
        // newVersion_ is still set, so the update button comes back for another try.
        if (!env_.openFile || !env_.openFile(installerPath_)) {
            setStatus(msg(Msg::UpdateDownloadFailed), StatusColor::Red);
            setButtons(true, canUpdate());
            finish(Outcome::InstallerRefused);
            return;
        }
    }
    // Listeners get the outcome before the request to end the program.
    finish(Outcome::InstallerStarted);
    Q_EMIT programEndRequested();
}

// Harmless when a file is already gone, as QFile::remove then just returns false; empty paths mean
// that no installer download was prepared.
void Updater::removePartFiles() {
    if (!partPath_.isEmpty()) QFile::remove(partPath_);
    if (!signaturePath_.isEmpty()) QFile::remove(signaturePath_);
}

// Common end for a failed download, an empty or unusable mirror choice, a bad signature and a
// failed rename. Unlike fail() it opens no message box, and the update button returns if
// canUpdate() still holds.
void Updater::refuseInstaller() {
    step_ = Step::Idle;
    removePartFiles();
    setStatus(msg(Msg::UpdateDownloadFailed), StatusColor::Red);
    view_.setText(kSpeed, QString());
    resetProgress();
    setButtons(true, canUpdate());
    finish(Outcome::InstallerRefused);
}

}  // namespace kelmora
