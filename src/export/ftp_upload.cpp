#include "export/ftp_upload.h"


#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "common/helpers.h"
#include "service/curl_library.h"
#include "service/down_thread.h"

namespace kelmora {

QString NormaliseFtpPath(const QString& path) {
    QString p = path;
    if (!p.endsWith(u'/')) p += u'/';
    if (!p.startsWith(u'/')) p.prepend(u'/');
    return p;
}

int ParseFtpPort(const QString& text) {
    // An empty field is the user who never changed the port: the standard FTP port.
    if (text.isEmpty()) return kDefaultFtpPort;
    return ParsePort(text);
}

int UploadPercent(qint64 sent, qint64 total) {
    if (total <= 0) return 100;
    if (sent >= total) return 100;
    return static_cast<int>(sent * 100 / total);
}

namespace {

struct SList {
    curl_slist* list = nullptr;
    ~SList() { CurlLibrary().slist_free_all(list); }
    void add(const QString& line) { list = CurlLibrary().slist_append(list, line.toUtf8().constData()); }
};

// A control character in a name would end an FTP command early and start another one.
bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

// The URL path of `folder` + `name`, absolute on the server: "%2F" makes the first
// separator part of the path instead of the login folder's.
QByteArray UrlPath(const QString& folder, const QString& name) {
    QByteArray path("/%2F");
    for (const QString& segment : folder.split(u'/', Qt::SkipEmptyParts))
        path += QUrl::toPercentEncoding(segment) + '/';
    return path + QUrl::toPercentEncoding(name);
}

}  // namespace

// State of one store or listing, touched by the worker thread only.
struct FtpTransfer::Attempt {
    FtpTransfer* transfer = nullptr;
    QFile file;
    qint64 total = 0;
    qint64 sent = 0;
    qint64 chunk = 0;
    bool begun = false;
    bool report = true;  // progress events for this store (the page's, not the assets')
    bool readFailed = false;
    QString lastReply;
    QByteArray listing;
};

FtpTransfer::FtpTransfer(const FtpJob& job, QObject* parent) : QThread(parent), job_(job) {}

FtpTransfer::~FtpTransfer() {
    abort();
    wait();
}

size_t FtpTransfer::readCallback(char* buffer, size_t size, size_t count, void* self) {
    auto* a = static_cast<Attempt*>(self);
    if (a->transfer->aborted()) return CURL_READFUNC_ABORT;
    if (!a->begun) {
        a->begun = true;
        if (a->report) Q_EMIT a->transfer->workBegin(a->total);
    }
    const qint64 wanted = qMin(static_cast<qint64>(size * count), a->chunk);
    const qint64 n = a->file.read(buffer, wanted);
    if (n < 0) {
        a->readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    if (n > 0) {
        a->sent += n;
        if (a->report) Q_EMIT a->transfer->work(a->sent, a->total);
    }
    return static_cast<size_t>(n);
}

size_t FtpTransfer::replyCallback(char* data, size_t size, size_t count, void* self) {
    // For FTP these are the server's reply lines (never the commands sent).
    auto* a = static_cast<Attempt*>(self);
    const QString line = QString::fromUtf8(data, static_cast<qsizetype>(size * count)).trimmed();
    if (!line.isEmpty()) a->lastReply = line.left(200);
    return size * count;
}

size_t FtpTransfer::listCallback(char* data, size_t size, size_t count, void* self) {
    auto* a = static_cast<Attempt*>(self);
    constexpr qsizetype kMaxListing = 4 * 1024 * 1024;  // a folder listing, not a download
    if (a->listing.size() > kMaxListing) return 0;
    a->listing.append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

int FtpTransfer::xferCallback(void* self, long long, long long, long long, long long) {
    return static_cast<Attempt*>(self)->transfer->aborted() ? 1 : 0;
}

namespace {

// A failure of the connection or the login: the same on every road and for every file.
FtpFailure ConnectionFailure(CURLcode rc) {
    switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST: return FtpFailure::HostNotFound;
        case CURLE_COULDNT_CONNECT: return FtpFailure::HostUnreachable;
        case CURLE_OPERATION_TIMEDOUT: return FtpFailure::TimedOut;
        case CURLE_LOGIN_DENIED: return FtpFailure::LoginRefused;
        case CURLE_USE_SSL_FAILED: return FtpFailure::TlsMissing;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM: return FtpFailure::TlsFailed;
        default: return FtpFailure::None;
    }
}

// "/kel/stats/" -> "/kel/", "/kel/stats/"
QStringList FolderLevels(const QString& folder) {
    QStringList levels;
    QString level = QStringLiteral("/");
    for (const QString& segment : folder.split(u'/', Qt::SkipEmptyParts)) {
        level += segment + u'/';
        levels.append(level);
    }
    return levels;
}

// The folder part of a relative remote path, with a trailing "/" ("" for a bare name).
QString FolderOf(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(u'/');
    return slash < 0 ? QString() : relative.left(slash + 1);
}

QString NameOf(const QString& relative) { return relative.mid(relative.lastIndexOf(u'/') + 1); }

}  // namespace

void FtpTransfer::run() {
    EnsureCurlInitialised();
    FtpOutcome outcome;
    if (!CurlLibrary().loaded) {
        outcome.failure = FtpFailure::Other;
        outcome.details = QString::fromUtf8(CurlLibrary().easy_strerror(CURLE_FAILED_INIT));
        if (!aborted()) Q_EMIT done(outcome);
        return;
    }
    const QString folder = job_.remoteFolder;
    const QString name = job_.remoteName;
    auto finish = [&] {
        if (!aborted()) Q_EMIT done(outcome);
    };
    bool namesUsable = !HasControlCharacter(folder) && !HasControlCharacter(name) && !name.isEmpty() &&
                       !name.contains(u'/');
    for (const FtpAsset& a : job_.assets)
        namesUsable = namesUsable && !HasControlCharacter(a.remotePath) && !a.remotePath.isEmpty();
    if (!namesUsable) {
        outcome.failure = FtpFailure::BadName;
        outcome.folder = folder.simplified();
        outcome.file = name.simplified();
        finish();
        return;
    }

    std::unique_ptr<CURLU, void (*)(CURLU*)> url(CurlLibrary().url(), CurlLibrary().url_cleanup);
    QString host = job_.host.trimmed();
    if (host.contains(u':') && !host.startsWith(u'[')) host = u'[' + host + u']';
    CurlLibrary().url_set(url.get(), CURLUPART_SCHEME, "ftp", 0);
    if (host.isEmpty() || CurlLibrary().url_set(url.get(), CURLUPART_HOST, host.toUtf8().constData(), 0) != CURLUE_OK) {
        outcome.failure = FtpFailure::HostUnusable;
        finish();
        return;
    }
    CurlLibrary().url_set(url.get(), CURLUPART_PORT, QByteArray::number(job_.port).constData(), 0);

    CURL* curl = CurlLibrary().easy_init();
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Attempt attempt;
    attempt.transfer = this;
    attempt.chunk = qMax<qint64>(1, job_.chunkBytes);
    const long timeout = qMax(1, job_.timeoutSeconds);

    CurlLibrary().easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    CurlLibrary().easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    CurlLibrary().easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    CurlLibrary().easy_setopt(curl, CURLOPT_USERNAME, job_.user.toUtf8().constData());
    CurlLibrary().easy_setopt(curl, CURLOPT_PASSWORD, job_.password.toUtf8().constData());
    // Bounded waits: a server that is down or mute must not keep the upload busy for ever.
    CurlLibrary().easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    CurlLibrary().easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    CurlLibrary().easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    CurlLibrary().easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    // Active mode: the server connects back to the address of our end of the control connection.
    CurlLibrary().easy_setopt(curl, CURLOPT_FTPPORT, job_.passive ? nullptr : "-");
    if (job_.tls) {
        CurlLibrary().easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        CurlLibrary().easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        CurlLibrary().easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        CurlLibrary().easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!job_.caFile.isEmpty()) CurlLibrary().easy_setopt(curl, CURLOPT_CAINFO, job_.caFile.toUtf8().constData());
    }
    CurlLibrary().easy_setopt(curl, CURLOPT_READFUNCTION, &FtpTransfer::readCallback);
    CurlLibrary().easy_setopt(curl, CURLOPT_READDATA, &attempt);
    CurlLibrary().easy_setopt(curl, CURLOPT_WRITEFUNCTION, &FtpTransfer::listCallback);
    CurlLibrary().easy_setopt(curl, CURLOPT_WRITEDATA, &attempt);
    CurlLibrary().easy_setopt(curl, CURLOPT_HEADERFUNCTION, &FtpTransfer::replyCallback);
    CurlLibrary().easy_setopt(curl, CURLOPT_HEADERDATA, &attempt);
    CurlLibrary().easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    CurlLibrary().easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FtpTransfer::xferCallback);
    CurlLibrary().easy_setopt(curl, CURLOPT_XFERINFODATA, &attempt);

    // Records a failure: a connection failure wins over `kind`, a local read failure over both.
    auto fail = [&](CURLcode rc, FtpFailure kind) {
        if (attempt.readFailed) {
            outcome.failure = FtpFailure::LocalUnreadable;
            outcome.details = attempt.file.errorString();
            return;
        }
        const FtpFailure connection = ConnectionFailure(rc);
        outcome.failure = connection != FtpFailure::None ? connection : kind;
        outcome.details = QString::fromUtf8(errorBuffer[0] ? errorBuffer : CurlLibrary().easy_strerror(rc));
        if (!attempt.lastReply.isEmpty()) outcome.details += QStringLiteral(" (%1)").arg(attempt.lastReply);
    };

    auto prepare = [&](const QByteArray& path, long method) {
        errorBuffer[0] = 0;
        attempt.lastReply.clear();
        CurlLibrary().url_set(url.get(), CURLUPART_PATH, path.constData(), 0);
        CurlLibrary().easy_setopt(curl, CURLOPT_CURLU, url.get());
        CurlLibrary().easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, method);
    };

    // One STOR of `local` as `dir` + `remote`. `method` SINGLECWD changes into the folder and
    // stores the bare name; NOCWD stores under the full path. `cleanUp` (a name in `dir`) is
    // removed afterwards when given (failure ignored).
    auto store = [&](const QString& local, const QString& dir, const QString& remote, long method,
                     const QString& cleanUp) -> CURLcode {
        attempt.file.close();
        attempt.file.setFileName(local);
        attempt.readFailed = false;
        if (!attempt.file.open(QIODevice::ReadOnly)) {
            attempt.readFailed = true;
            return CURLE_READ_ERROR;
        }
        attempt.total = attempt.file.size();
        attempt.sent = 0;
        attempt.begun = false;
        SList postQuote;
        if (!cleanUp.isEmpty()) postQuote.add(QStringLiteral("*DELE ") + dir + cleanUp);
        prepare(UrlPath(dir, remote), method);
        CurlLibrary().easy_setopt(curl, CURLOPT_NOBODY, 0L);
        CurlLibrary().easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        CurlLibrary().easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(attempt.total));
        CurlLibrary().easy_setopt(curl, CURLOPT_POSTQUOTE, postQuote.list);
        const CURLcode rc = CurlLibrary().easy_perform(curl);
        CurlLibrary().easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        attempt.file.close();
        return rc;
    };

    // Commands sent one after the other on the control connection, without a transfer.
    auto commands = [&](const QStringList& lines) -> CURLcode {
        SList quote;
        for (const QString& line : lines) quote.add(line);
        prepare("/%2F", CURLFTPMETHOD_NOCWD);
        CurlLibrary().easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        CurlLibrary().easy_setopt(curl, CURLOPT_NOBODY, 1L);
        CurlLibrary().easy_setopt(curl, CURLOPT_QUOTE, quote.list);
        const CURLcode rc = CurlLibrary().easy_perform(curl);
        CurlLibrary().easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        return rc;
    };

    // Stores `local` as `dir` + `remote` under a temporary name and renames it over; where the
    // server refuses the rename, stores under the real name and removes the temporary file.
    auto storeRenamed = [&](const QString& local, const QString& dir, const QString& remote, long method,
                            bool* renamed) -> CURLcode {
        const QString temporary = remote + QStringLiteral(".part");
        CURLcode rc = store(local, dir, temporary, method, QString());
        if (rc != CURLE_OK) return rc;
        if (commands({QStringLiteral("RNFR ") + dir + temporary, QStringLiteral("RNTO ") + dir + remote}) ==
            CURLE_OK) {
            if (renamed) *renamed = true;
            return CURLE_OK;
        }
        return store(local, dir, remote, method, temporary);
    };

    // Makes `dir` level by level; a level that can be entered is there already.
    QSet<QString> present;
    auto makeFolder = [&](const QString& dir) -> bool {
        for (const QString& level : FolderLevels(dir)) {
            if (present.contains(level)) continue;
            CURLcode rc = commands({QStringLiteral("CWD ") + level});
            if (rc != CURLE_OK && ConnectionFailure(rc) == FtpFailure::None)
                rc = commands({QStringLiteral("MKD ") + level});
            if (rc != CURLE_OK) {
                fail(rc, FtpFailure::FolderNotMade);
                outcome.folder = level;
                return false;
            }
            present.insert(level);
        }
        return true;
    };

    // The names in `dir` on the server; empty when it cannot be listed (a missing folder).
    QHash<QString, QSet<QString>> listings;
    auto listing = [&](const QString& dir, CURLcode* rc) -> const QSet<QString>& {
        auto it = listings.find(dir);
        if (it != listings.end()) return *it;
        attempt.listing.clear();
        prepare(UrlPath(dir, QString()), CURLFTPMETHOD_NOCWD);
        CurlLibrary().easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        CurlLibrary().easy_setopt(curl, CURLOPT_NOBODY, 0L);
        CurlLibrary().easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
        *rc = CurlLibrary().easy_perform(curl);
        CurlLibrary().easy_setopt(curl, CURLOPT_DIRLISTONLY, 0L);
        QSet<QString> names;
        if (*rc == CURLE_OK) {
            for (const QByteArray& line : attempt.listing.split('\n')) {
                const QString entry = QString::fromUtf8(line).trimmed();
                if (!entry.isEmpty()) names.insert(NameOf(entry));
            }
        }
        return *listings.insert(dir, names);
    };

    // The page: the direct road, then the fallback road unless the connection itself failed.
    CURLcode rc = CURLE_OK;
    for (const FtpRoad road : {FtpRoad::Direct, FtpRoad::Fallback}) {
        if (aborted()) break;
        outcome.road = road;
        outcome.failure = FtpFailure::None;
        if (road == FtpRoad::Fallback && !makeFolder(folder)) break;
        rc = storeRenamed(job_.localFile, folder, name,
                          road == FtpRoad::Direct ? CURLFTPMETHOD_SINGLECWD : CURLFTPMETHOD_NOCWD, &outcome.renamed);
        if (rc == CURLE_OK) {
            for (const QString& level : FolderLevels(folder)) present.insert(level);
            break;
        }
        fail(rc, FtpFailure::FileRefused);
        outcome.folder = folder;
        outcome.file = attempt.readFailed ? job_.localFile : name;
        if (outcome.failure != FtpFailure::FileRefused) break;
    }

    // The assets, each only when due.
    if (outcome.failure == FtpFailure::None && !aborted()) {
        attempt.report = false;
        for (const FtpAsset& asset : job_.assets) {
            if (aborted()) break;
            const QString dir = folder + FolderOf(asset.remotePath);
            const QString base = NameOf(asset.remotePath);
            CURLcode listed = CURLE_OK;
            const bool onServer = listing(dir, &listed).contains(base);
            if (ConnectionFailure(listed) != FtpFailure::None) {
                fail(listed, FtpFailure::Other);
                break;
            }
            const QByteArray sent = job_.sentBefore.value(asset.remotePath);
            if (onServer && (sent.isEmpty() || sent == asset.hash)) {
                // Ours and unchanged, or a file we never sent (the user's own): left as it is.
                if (!sent.isEmpty()) outcome.assetsKept.append(asset.remotePath);
                continue;
            }
            if (!makeFolder(dir)) break;
            rc = storeRenamed(asset.localFile, dir, base, CURLFTPMETHOD_NOCWD, nullptr);
            if (rc != CURLE_OK) {
                fail(rc, FtpFailure::FileRefused);
                outcome.folder = dir;
                outcome.file = attempt.readFailed ? asset.localFile : base;
                break;
            }
            outcome.assetsSent.append(asset.remotePath);
        }
    }
    outcome.ok = outcome.failure == FtpFailure::None && !aborted();

    // Ends the session with QUIT when the connection is still open, then disconnects.
    CurlLibrary().easy_cleanup(curl);
    finish();
}

FtpUploader::FtpUploader(QObject* parent) : QObject(parent) { qRegisterMetaType<kelmora::FtpOutcome>(); }

FtpUploader::~FtpUploader() {
    abort();
    for (const QPointer<FtpTransfer>& t : std::as_const(aborted_)) {
        if (!t) continue;
        t->wait();
        delete t.data();
    }
}

bool FtpUploader::start(const FtpJob& job) {
    if (transfer_) return false;
    transfer_ = new FtpTransfer(job);
    lastPercent_ = -1;
    FtpTransfer* t = transfer_;
    connect(t, &FtpTransfer::workBegin, this, [this](qint64 total) {
        lastPercent_ = -1;
        Q_EMIT begun(total);
    });
    connect(t, &FtpTransfer::work, this, [this](qint64 sent, qint64 total) {
        const int percent = UploadPercent(sent, total);
        if (percent == lastPercent_) return;
        lastPercent_ = percent;
        Q_EMIT progress(percent);
    });
    connect(t, &FtpTransfer::done, this, [this, t](const FtpOutcome& outcome) {
        t->wait();  // done is its last act; the thread ends right after
        if (transfer_ == t) transfer_ = nullptr;
        t->deleteLater();
        Q_EMIT finished(outcome);
    });
    t->start();
    return true;
}

bool FtpUploader::abort() {
    FtpTransfer* t = transfer_;
    if (!t) return false;
    transfer_ = nullptr;
    disconnect(t, nullptr, this, nullptr);
    t->abort();
    connect(t, &QThread::finished, t, &QObject::deleteLater);
    // Ended before the connection was made: nothing would free it.
    if (t->isFinished()) delete t;
    else aborted_.append(t);
    aborted_.removeAll(nullptr);
    return true;
}

}  // namespace kelmora
