/*
 * Fetches one address with libcurl on a worker thread and hands progress and result to the main
 * thread. The constructor configures the handle; run() then performs the transfer, during which
 * libcurl calls the static callbacks, and they collect headers and bytes and note in flags why
 * they stop it. run() reads those flags to choose between a body, a file, a status and an error
 * text, which finish() delivers. Events pass through handOff(), which blocks the worker until the
 * main thread has run them or the worker is aborted.
 */
#include "service/down_thread.h"


#include <QMetaObject>
#include <QUrl>

#include "service/connection_error.h"
#include "service/curl_library.h"
#include "service/text_decoding.h"

namespace kelmora {

namespace {

// The common causes a user can do something about; the rest keep libcurl's text alone.
ConnectionFailure ClassifyFailure(CURLcode rc) {
    switch (rc) {
    case CURLE_COULDNT_CONNECT:
        return ConnectionFailure::Refused;
    case CURLE_COULDNT_RESOLVE_HOST:
        return ConnectionFailure::HostNotFound;
    case CURLE_OPERATION_TIMEDOUT:
        return ConnectionFailure::TimedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_USE_SSL_FAILED:
        return ConnectionFailure::Tls;
    case CURLE_FILESIZE_EXCEEDED:
        return ConnectionFailure::TooLarge;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_UNSUPPORTED_PROTOCOL:  // also an answer that is no HTTP at all
        return ConnectionFailure::Broken;
    default:
        return ConnectionFailure::Other;
    }
}

}  // namespace

void EnsureCurlInitialised() {
    static std::once_flag once;
    std::call_once(once, [] { CurlLibrary().global_init(CURL_GLOBAL_DEFAULT); });
}

// Runs on the thread that creates the worker, before run() starts. libcurl copies the texts given
// here, so the temporary UTF-8 arrays may die after each call; errorBuffer_ and `this` are kept as
// pointers and must outlive the handle.
TDownThread::TDownThread(const RequestOptions& options, QObject* handOffTarget, Events events)
    : options_(options), target_(handOffTarget), events_(std::move(events)) {
    EnsureCurlInitialised();
    curl_ = CurlLibrary().easy_init();
    CurlLibrary().easy_setopt(curl_, CURLOPT_USERAGENT, options_.userAgent.toUtf8().constData());
    // An empty proxy text turns off every proxy, including one named by the environment,
    // so that the setting alone decides the route.
    CurlLibrary().easy_setopt(curl_, CURLOPT_PROXY, options_.proxyHost.toUtf8().constData());
    CurlLibrary().easy_setopt(curl_, CURLOPT_NOPROXY, "");
    if (!options_.proxyHost.isEmpty()) {
        CurlLibrary().easy_setopt(curl_, CURLOPT_PROXYPORT, static_cast<long>(options_.proxyPort));
        if (options_.proxyBasicAuth) {
            CurlLibrary().easy_setopt(curl_, CURLOPT_PROXYUSERNAME, options_.proxyUser.toUtf8().constData());
            CurlLibrary().easy_setopt(curl_, CURLOPT_PROXYPASSWORD, options_.proxyPassword.toUtf8().constData());
            CurlLibrary().easy_setopt(curl_, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        }
    }
    // One plain GET over HTTP/1.1: unless asked to, redirects are not followed (they end as an
    // error status), and only web addresses are fetched whatever the configured base address says.
    CurlLibrary().easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    CurlLibrary().easy_setopt(curl_, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    CurlLibrary().easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, options_.followRedirects ? 1L : 0L);
    if (options_.followRedirects) {
        CurlLibrary().easy_setopt(curl_, CURLOPT_MAXREDIRS, 5L);
        CurlLibrary().easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    CurlLibrary().easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for time-outs: they are process-wide and unsuited to a
    // program with several threads.
    CurlLibrary().easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    if (options_.maxAnswerBytes > 0) maxBytes_ = options_.maxAnswerBytes;
    CurlLibrary().easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes_));
    CurlLibrary().easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    CurlLibrary().easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &TDownThread::writeCallback);
    CurlLibrary().easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    CurlLibrary().easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &TDownThread::headerCallback);
    CurlLibrary().easy_setopt(curl_, CURLOPT_HEADERDATA, this);
    // Progress calls are off by default; without them an abort or a silent server would go
    // unnoticed while no data arrives.
    CurlLibrary().easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    CurlLibrary().easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &TDownThread::progressCallback);
    CurlLibrary().easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    CurlLibrary().easy_setopt(curl_, CURLOPT_PREREQFUNCTION, &TDownThread::connectedCallback);
    CurlLibrary().easy_setopt(curl_, CURLOPT_PREREQDATA, this);
}

TDownThread::~TDownThread() {
    // The owner never deletes a running worker; wait() only guards against misuse.
    wait();
    CurlLibrary().easy_cleanup(curl_);
}

// Taking the mutex means no hand-off is posted after this returns; one posted before sees the flag
// when it runs. handOff() holds the mutex neither while waiting nor while an event runs, so an
// event may itself call abort().
void TDownThread::abort() {
    std::lock_guard<std::mutex> lock(handOff_->mutex);
    handOff_->aborted = true;
}
void TDownThread::handOff(const std::function<void()>& fn) {
    const std::shared_ptr<HandOffState> state = handOff_;
    {
        // Check and post form one step against abort(). The queued lambda owns a share of the
        // state, so it can read the flag even after the worker is deleted.
        std::lock_guard<std::mutex> lock(state->mutex);
        if (state->aborted) return;
        QMetaObject::invokeMethod(
            target_,
            [state, fn] {
                // Releases the semaphore even when fn is skipped or throws, otherwise the worker
                // would wait on.
                struct Release {
                    QSemaphore& s;
                    ~Release() { s.release(); }
                } release{state->done};
                // A hand-off still queued when its worker was aborted does nothing: the
                // worker may be gone by then.
                if (!state->aborted) fn();
            },
            Qt::QueuedConnection);
    }
    // Waits until the main thread has run the event; an aborted worker stops waiting.
    while (!state->done.tryAcquire(1, 50)) {
        // abort() does not touch the semaphore, so the flag is looked at every 50 ms. This lets
        // the worker end while the main thread itself is blocked waiting for it, as in
        // ~RequestDispatcher.
        if (state->aborted) return;
    }
}

QString TDownThread::hostOfUrl() const {
    const QString host = QUrl(options_.url).host();
    return host.isEmpty() ? options_.url : host;
}

// libcurl passes one header line per call. After a redirect from 302 to 200 the second status line
// empties the list, so the final answer's headers remain, at most 200 lines.
size_t TDownThread::headerCallback(char* data, size_t size, size_t count, void* self) {
    auto* w = static_cast<TDownThread*>(self);
    w->lastActivity_ = std::chrono::steady_clock::now();
    const QByteArray line = QByteArray(data, static_cast<qsizetype>(size * count)).trimmed();
    // A status line starts the headers of a (further) answer.
    if (line.startsWith("HTTP/")) w->headers_.clear();
    else if (!line.isEmpty() && w->headers_.size() < 200) w->headers_.append(line);
    return size * count;
}

int TDownThread::connectedCallback(void* self, char*, char*, int, int) {
    auto* w = static_cast<TDownThread*>(self);
    w->connected_ = true;
    w->lastActivity_ = std::chrono::steady_clock::now();
    return CURL_PREREQFUNC_OK;
}

// Returning less than n stops the transfer with CURLE_WRITE_ERROR; tooLarge_ and writeFailed_ tell
// run() the reason. Each piece waits for the main thread to take its progress event, so a busy
// main thread slows the download.
size_t TDownThread::writeCallback(char* data, size_t size, size_t count, void* self) {
    auto* w = static_cast<TDownThread*>(self);
    const size_t n = size * count;
    if (w->aborted()) return 0;
    w->lastActivity_ = std::chrono::steady_clock::now();
    if (!w->begun_) {
        // Begin of the transfer: the total is the announced length, when there is one.
        w->begun_ = true;
        curl_off_t length = -1;
        CurlLibrary().easy_getinfo(w->curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        if (length > w->maxBytes_) {
            w->tooLarge_ = true;
            return 0;
        }
        w->total_ = length > 0 ? length : 0;
        w->handOff([w, total = w->total_] {
            if (w->events_.progress) w->events_.progress(0, total);
        });
    }
    // Counted before storing, for answers that announced no length: with a limit of 100 and 90
    // received, a piece of 20 makes 110 and none of it is kept.
    if (w->received_ + static_cast<qint64>(n) > w->maxBytes_) {
        w->tooLarge_ = true;
        return 0;
    }
    if (w->file_) {
        if (w->file_->write(data, static_cast<qint64>(n)) != static_cast<qint64>(n)) {
            w->writeFailed_ = true;
            return 0;
        }
    } else {
        w->bytes_.append(data, static_cast<qsizetype>(n));
    }
    w->received_ += static_cast<qint64>(n);
    w->handOff([w, received = w->received_, total = w->total_] {
        if (w->events_.progress) w->events_.progress(received, total);
    });
    return w->aborted() ? 0 : n;
}

// libcurl calls this regularly, also while no data flows; a result other than 0 ends the transfer.
// The idle limit applies after connecting, since CURLOPT_CONNECTTIMEOUT_MS covers the time before,
// and a limit of 0 or less turns it off.
int TDownThread::progressCallback(void* self, long long, long long, long long, long long) {
    auto* w = static_cast<TDownThread*>(self);
    if (w->aborted()) return 1;
    if (w->connected_ && w->options_.readTimeOutMs > 0) {
        const auto idle = std::chrono::steady_clock::now() - w->lastActivity_;
        if (idle > std::chrono::milliseconds(w->options_.readTimeOutMs)) {
            w->readTimedOut_ = true;
            return 1;
        }
    }
    return 0;
}

void TDownThread::finish(RequestResult result) {
    result.headers = headers_;
    handOff([this, result = std::move(result)] {
        if (events_.done) events_.done(result);
    });
}

void TDownThread::run() {
    const QByteArray url = options_.url.toUtf8();
    CurlLibrary().easy_setopt(curl_, CURLOPT_URL, url.constData());
    CurlLibrary().easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeOutMs));
    const QString& outputPath = options_.outputPath;
    if (!outputPath.isEmpty()) {
        // A file download takes the file limit, even over maxAnswerBytes. Both copies change:
        // writeCallback checks maxBytes_, libcurl its own option.
        maxBytes_ = RequestResult::kMaxFileBytes;
        CurlLibrary().easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(RequestResult::kMaxFileBytes));
        // The temporary file lies in the target's folder, so the final rename cannot cross
        // file systems; it is removed whenever commit() is not reached.
        file_ = std::make_unique<QSaveFile>(outputPath);
        file_->setDirectWriteFallback(false);
        if (!file_->open(QIODevice::WriteOnly)) {
            RequestResult result;
            result.transportError = QStringLiteral("Cannot write %1: %2").arg(outputPath, file_->errorString());
            file_.reset();
            finish(std::move(result));
            return;
        }
    }
    // Blocks until the transfer ends. The callbacks run inside this call on this thread, so the
    // transfer fields need no lock.
    const CURLcode rc = CurlLibrary().easy_perform(curl_);
    if (aborted()) {
        file_.reset();
        return;
    }

    RequestResult result;
    long status = 0;
    CurlLibrary().easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    result.receivedStatus = static_cast<int>(status);
    // commit() is reached for a 2xx answer alone. If it fails, status 0 skips the success branch
    // and writeFailed_ the next, so a 200 whose rename failed ends as a write error while
    // receivedStatus stays 200.
    if (rc == CURLE_OK && status >= 200 && status < 300 && file_ && !file_->commit()) {
        writeFailed_ = true;
        status = 0;
    }
    // Deletes the temporary file when it was not committed, such as one holding the page of a 404
    // answer.
    file_.reset();
    if (rc == CURLE_OK && status >= 200 && status < 300) {
        if (outputPath.isEmpty()) result.body = DecodeAnswer(bytes_);
        else result.file = outputPath;
        result.status = static_cast<int>(status);
    } else if (rc == CURLE_OK && !writeFailed_) {
        // An error status or a redirect: reported with the service's own code.
        result.status = static_cast<int>(status);
    } else if (rc == CURLE_OPERATION_TIMEDOUT && !connected_) {
        // No connection came about, so this gets a status instead of a transport error; a time-out
        // after connecting goes to the last branch.
        result.status = RequestResult::kConnectTimeOutStatus;
    } else if (writeFailed_) {
        result.transportError =
            QStringLiteral("Connection error: cannot write %1 (%2)").arg(outputPath, hostOfUrl());
    } else {
        ConnectionFailure failure = ClassifyFailure(rc);
        QString technical = QString::fromUtf8(errorBuffer_[0] ? errorBuffer_ : CurlLibrary().easy_strerror(rc));
        // The flags go before rc, as a callback that stops the transfer leaves only a general
        // write or abort code, which ClassifyFailure counts as Other.
        if (tooLarge_ || rc == CURLE_FILESIZE_EXCEEDED) {
            failure = ConnectionFailure::TooLarge;
            technical = QStringLiteral("answer larger than %1 bytes").arg(maxBytes_);
        } else if (readTimedOut_) {
            failure = ConnectionFailure::TimedOut;
            technical = QStringLiteral("no data received for %1 ms").arg(options_.readTimeOutMs);
        }
        result.transportError = DescribeConnectionFailure(failure, AddressOfUrl(options_.url));
        result.transportDetails = technical;
    }
    bytes_.clear();
    finish(std::move(result));
}

}  // namespace kelmora
