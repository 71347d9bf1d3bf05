#include "export/ftp_upload.h"

#include <curl/curl.h>

#include <QFile>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "common/helpers.h"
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
    ~SList() { curl_slist_free_all(list); }
    void add(const QString& line) { list = curl_slist_append(list, line.toUtf8().constData()); }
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

// State of one store, touched by the worker thread only.
struct FtpTransfer::Attempt {
    FtpTransfer* transfer = nullptr;
    QFile file;
    qint64 total = 0;
    qint64 sent = 0;
    qint64 chunk = 0;
    bool begun = false;
    bool readFailed = false;
    QString lastReply;
};

FtpTransfer::FtpTransfer(const FtpJob& job, QObject* parent) : QThread(parent), job_(job) {}

FtpTransfer::~FtpTransfer() {
    abandon();
    wait();
}

size_t FtpTransfer::readCallback(char* buffer, size_t size, size_t count, void* self) {
    auto* a = static_cast<Attempt*>(self);
    if (a->transfer->abandoned()) return CURL_READFUNC_ABORT;
    if (!a->begun) {
        a->begun = true;
        Q_EMIT a->transfer->workBegin(a->total);
    }
    const qint64 wanted = qMin(static_cast<qint64>(size * count), a->chunk);
    const qint64 n = a->file.read(buffer, wanted);
    if (n < 0) {
        a->readFailed = true;
        return CURL_READFUNC_ABORT;
    }
    if (n > 0) {
        a->sent += n;
        Q_EMIT a->transfer->work(a->sent, a->total);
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

int FtpTransfer::xferCallback(void* self, long long, long long, long long, long long) {
    return static_cast<Attempt*>(self)->transfer->abandoned() ? 1 : 0;
}

void FtpTransfer::run() {
    EnsureCurlInitialised();
    FtpOutcome outcome;
    const QString folder = job_.remoteFolder;
    const QString name = job_.remoteName;
    const QString temporary = name + QStringLiteral(".part");
    if (HasControlCharacter(folder) || HasControlCharacter(name) || name.isEmpty()) {
        outcome.error = QStringLiteral("The FTP path \"%1\" or file name \"%2\" cannot be used.")
                            .arg(folder.simplified(), name.simplified());
        if (!abandoned()) Q_EMIT done(outcome);
        return;
    }

    CURL* curl = curl_easy_init();
    std::unique_ptr<CURLU, void (*)(CURLU*)> url(curl_url(), curl_url_cleanup);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Attempt attempt;
    attempt.transfer = this;
    attempt.chunk = qMax<qint64>(1, job_.chunkBytes);

    QString host = job_.host.trimmed();
    if (host.contains(u':') && !host.startsWith(u'[')) host = u'[' + host + u']';
    curl_url_set(url.get(), CURLUPART_SCHEME, "ftp", 0);
    const bool hostUsable = !host.isEmpty() &&
                            curl_url_set(url.get(), CURLUPART_HOST, host.toUtf8().constData(), 0) == CURLUE_OK;
    curl_url_set(url.get(), CURLUPART_PORT, QByteArray::number(job_.port).constData(), 0);

    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERNAME, job_.user.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, job_.password.toUtf8().constData());
    // Active mode: the server connects back to the address of our end of the control connection.
    curl_easy_setopt(curl, CURLOPT_FTPPORT, job_.passive ? nullptr : "-");
    if (job_.tls) {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!job_.caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, job_.caFile.toUtf8().constData());
    }
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &FtpTransfer::readCallback);
    curl_easy_setopt(curl, CURLOPT_READDATA, &attempt);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &FtpTransfer::replyCallback);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &attempt);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &FtpTransfer::xferCallback);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &attempt);

    auto describe = [&](CURLcode rc) {
        if (attempt.readFailed)
            return QStringLiteral("Cannot read %1: %2").arg(job_.localFile, attempt.file.errorString());
        if (!hostUsable) return QStringLiteral("FTP upload failed: \"%1\" is not a usable FTP host.").arg(job_.host);
        if (rc == CURLE_USE_SSL_FAILED)
            return QStringLiteral("The FTP server %1 does not offer TLS (AUTH TLS), which the FTP settings require.")
                .arg(job_.host);
        QString text = QStringLiteral("FTP upload to %1 failed: %2")
                           .arg(job_.host, QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc)));
        if (!attempt.lastReply.isEmpty()) text += QStringLiteral(" (%1)").arg(attempt.lastReply);
        return text;
    };

    // One STOR of the local file under `remote` on `road`; the fallback road's first store
    // creates the folder first. `cleanUp` is removed afterwards when given (failure ignored).
    auto store = [&](FtpRoad road, const QString& remote, bool makeFolder, const QString& cleanUp) -> CURLcode {
        errorBuffer[0] = 0;
        attempt.lastReply.clear();
        attempt.file.close();
        attempt.file.setFileName(job_.localFile);
        if (!attempt.file.open(QIODevice::ReadOnly)) {
            attempt.readFailed = true;
            return CURLE_READ_ERROR;
        }
        attempt.total = attempt.file.size();
        attempt.sent = 0;
        attempt.begun = false;
        SList quote, postQuote;
        if (makeFolder) quote.add(QStringLiteral("MKD ") + folder);
        if (!cleanUp.isEmpty()) postQuote.add(QStringLiteral("*DELE ") + folder + cleanUp);
        curl_url_set(url.get(), CURLUPART_PATH, UrlPath(folder, remote).constData(), 0);
        curl_easy_setopt(curl, CURLOPT_CURLU, url.get());
        curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(attempt.total));
        curl_easy_setopt(curl, CURLOPT_QUOTE, quote.list);
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, postQuote.list);
        // The direct road changes into the folder and stores the bare name; the fallback
        // road stores under the full path without changing folders.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD,
                         static_cast<long>(road == FtpRoad::Direct ? CURLFTPMETHOD_SINGLECWD : CURLFTPMETHOD_NOCWD));
        const CURLcode rc = hostUsable ? curl_easy_perform(curl) : CURLE_URL_MALFORMAT;
        curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        attempt.file.close();
        return rc;
    };

    auto rename = [&]() -> CURLcode {
        errorBuffer[0] = 0;
        SList quote;
        quote.add(QStringLiteral("RNFR ") + folder + temporary);
        quote.add(QStringLiteral("RNTO ") + folder + name);
        curl_url_set(url.get(), CURLUPART_PATH, "/%2F", 0);
        curl_easy_setopt(curl, CURLOPT_CURLU, url.get());
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(curl, CURLOPT_QUOTE, quote.list);
        const CURLcode rc = curl_easy_perform(curl);
        curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        return rc;
    };

    CURLcode rc = CURLE_OK;
    for (const FtpRoad road : {FtpRoad::Direct, FtpRoad::Fallback}) {
        if (abandoned()) break;
        outcome.road = road;
        attempt.readFailed = false;
        rc = store(road, temporary, road == FtpRoad::Fallback, QString());
        if (rc == CURLE_OK) {
            if (rename() == CURLE_OK) {
                outcome.renamed = true;
                break;
            }
            // The server keeps the temporary file: store under the real name and remove it.
            rc = store(road, name, false, temporary);
            if (rc == CURLE_OK) break;
        }
        // A local file that cannot be read fails both roads alike.
        if (attempt.readFailed) break;
    }
    outcome.ok = rc == CURLE_OK && !abandoned();
    if (!outcome.ok) outcome.error = describe(rc);

    // Ends the session with QUIT when the connection is still open, then disconnects.
    curl_easy_cleanup(curl);
    if (!abandoned()) Q_EMIT done(outcome);
}

FtpUploader::FtpUploader(QObject* parent) : QObject(parent) { qRegisterMetaType<kelmora::FtpOutcome>(); }

FtpUploader::~FtpUploader() {
    if (transfer_) {
        transfer_->abandon();
        transfer_->wait();
        delete transfer_;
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

}  // namespace kelmora
