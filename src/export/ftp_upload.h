#pragma once
// Uploading a page (and the files it refers to) to an FTP server with libcurl, on a worker
// thread of its own.
//
// The upload first takes the direct road: log in, change to the remote folder, store the
// page there. When the folder step or the store fails it takes the fallback road: make the
// remote folder level by level ("/kel/", then "/kel/stats/") and store the page under its
// full path. A failure before that (the host, the login, TLS, a time-out) ends the upload at
// once: a second road would only fail the same way. Every file is stored under a temporary
// name and renamed over the old one once complete, so a visitor never sees half a file; a
// server that refuses the rename gets the file stored under its own name directly.
//
// After the page come its assets (style sheet, pictures), each only when it is due: missing
// on the server (one name listing per folder tells), or sent before by us and changed since.
// A file on the server that we never sent is left alone.
//
// Progress and the result reach the thread that started the upload through queued signals,
// so the windows stay responsive during a transfer. The password is never logged nor part
// of any text this code produces.
#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <atomic>
#include <vector>

namespace kelmora {

// Seconds to wait for a connection, for each reply of the server and for a stalled transfer.
inline constexpr int kFtpTimeoutSeconds = 30;

// A file the page refers to, sent beside it.
struct FtpAsset {
    QString localFile;
    QString remotePath;  // relative to the remote folder, "/" between levels: "images/awards/x.png"
    QByteArray hash;     // of the local file's content
};

struct FtpJob {
    QString host;
    int port = 21;
    QString user;
    QString password;      // in the clear, held only in memory for the transfer
    QString remoteFolder;  // normalised: starts and ends with "/" (NormaliseFtpPath)
    QString remoteName;    // file name on the server
    QString localFile;     // the file to send
    bool passive = true;   // passive mode; otherwise active mode (PORT/EPRT)
    bool tls = false;      // explicit TLS (AUTH TLS) required, with the server's certificate checked
    QString caFile;        // certificates to check the server against; empty: the system's
    // Bytes read from the file and handed to the connection at a time; also the step of the
    // progress events.
    qint64 chunkBytes = 16 * 1024;
    int timeoutSeconds = kFtpTimeoutSeconds;
    // Sent after the page, each only when due (see the file comment).
    std::vector<FtpAsset> assets;
    // What was last sent to this server and folder: remote path -> hash.
    QHash<QString, QByteArray> sentBefore;
};

enum class FtpRoad { Direct, Fallback };

// What failed, for the sentence the user reads; the library's own words go to `details`.
enum class FtpFailure {
    None,
    HostUnusable,     // no host given, or a text that is no host name
    HostNotFound,     // the name does not resolve
    HostUnreachable,  // nothing answers at host and port (refused, no route)
    TimedOut,         // no connection or no reply within the time-out
    LoginRefused,     // user name or password refused
    TlsMissing,       // TLS required, the server does not offer it
    TlsFailed,        // the TLS handshake or the certificate check failed
    FolderNotMade,    // `folder` (one level of the target) could not be made
    FileRefused,      // the server refused to store `file` in `folder`
    LocalUnreadable,  // the local file `file` could not be read
    BadName,          // a folder or file name holding a control character, or no file name
    Other,            // anything else (connection lost, an odd reply)
};

struct FtpOutcome {
    bool ok = false;
    FtpFailure failure = FtpFailure::None;
    QString folder;   // the remote folder concerned (for FolderNotMade, the level that failed)
    QString file;     // the file concerned: remote path for FileRefused, local for LocalUnreadable
    QString details;  // the library's error text and the server's last reply; never the password
    FtpRoad road = FtpRoad::Direct;  // the road that stored the page, or the last one tried
    bool renamed = false;            // the page was stored under a temporary name and renamed over
    // Assets stored in this upload (also when a later one failed), and assets found on the
    // server unchanged since we sent them.
    QStringList assetsSent;
    QStringList assetsKept;
};

// "kelmora" and "/kelmora" give "/kelmora/"; the empty path gives "/".
QString NormaliseFtpPath(const QString& path);
// The port text as a port number 1..65535; -1 for anything else (blanks, signs, letters).
// The empty text is the standard FTP port.
inline constexpr int kDefaultFtpPort = 21;
int ParseFtpPort(const QString& text);
// Whole per cent of `total` that `sent` bytes are, rounded down; 100 for an empty file.
int UploadPercent(qint64 sent, qint64 total);

// One upload on its own thread. Start it with start(); it deletes nothing itself.
class FtpTransfer : public QThread {
    Q_OBJECT
public:
    explicit FtpTransfer(const FtpJob& job, QObject* parent = nullptr);
    ~FtpTransfer() override;

    // Thread-safe: the transfer stops at its next chance and reports nothing more.
    void abort() { aborted_ = true; }
    bool aborted() const { return aborted_; }

Q_SIGNALS:
    // A store begins (again on the fallback road); `total` is the file's size.
    void workBegin(qint64 total);
    // Bytes of the file handed to the connection so far in this store.
    void work(qint64 sent, qint64 total);
    // The upload has ended, successfully or not.
    void done(const kelmora::FtpOutcome& outcome);

protected:
    void run() override;

private:
    struct Attempt;
    static size_t readCallback(char* buffer, size_t size, size_t count, void* attempt);
    static size_t replyCallback(char* data, size_t size, size_t count, void* attempt);
    static size_t listCallback(char* data, size_t size, size_t count, void* attempt);
    static int xferCallback(void* attempt, long long, long long, long long, long long);

    FtpJob job_;
    std::atomic<bool> aborted_{false};
};

// Runs one upload at a time and hands its events to the thread it lives in.
class FtpUploader : public QObject {
    Q_OBJECT
public:
    explicit FtpUploader(QObject* parent = nullptr);
    // Abandons a running upload and waits for its thread to end.
    ~FtpUploader() override;

    // Starts `job`; false (and nothing started) while another upload is still running.
    bool start(const FtpJob& job);
    bool busy() const { return transfer_ != nullptr; }
    // Stops the running upload at its next chance: nothing more is reported for it, and its
    // thread frees itself when it ends (or is waited for when the uploader goes first).
    // Returns true when an upload was running.
    bool abort();

Q_SIGNALS:
    void begun(qint64 total);
    // Emitted only when the whole per cent changes.
    void progress(int percent);
    void finished(const kelmora::FtpOutcome& outcome);

private:
    FtpTransfer* transfer_ = nullptr;
    QList<QPointer<FtpTransfer>> aborted_;  // stopping, not yet ended
    int lastPercent_ = -1;
};

}  // namespace kelmora

Q_DECLARE_METATYPE(kelmora::FtpOutcome)
