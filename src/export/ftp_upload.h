#pragma once
// Uploading one file to an FTP server with libcurl, on a worker thread of its own.
//
// The upload first takes the direct road: log in, change to the remote folder, store the
// file there. When any step of it fails it takes the fallback road: log in, create the
// remote folder and store the file under its full path. Each road stores under a temporary
// name and renames it over the old file once complete, so a visitor never sees half a page;
// a server that refuses the rename gets the file stored under its own name directly.
//
// Progress and the result reach the thread that started the upload through queued signals,
// so the windows stay responsive during a transfer. The password is never logged nor part
// of any text this code produces.
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>

namespace kelmora {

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
};

enum class FtpRoad { Direct, Fallback };

struct FtpOutcome {
    bool ok = false;
    QString error;                   // why it failed (empty on success)
    FtpRoad road = FtpRoad::Direct;  // the road that stored the file, or the last one tried
    bool renamed = false;            // stored under a temporary name and renamed over
};

// "kelmora" and "/kelmora" give "/kelmora/"; the empty path gives "/".
QString NormaliseFtpPath(const QString& path);
// The port text as a port number 1..65535; -1 for anything else (blanks, signs, letters).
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
    void abandon() { abandoned_ = true; }
    bool abandoned() const { return abandoned_; }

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
    static int xferCallback(void* attempt, long long, long long, long long, long long);

    FtpJob job_;
    std::atomic<bool> abandoned_{false};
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

Q_SIGNALS:
    void begun(qint64 total);
    // Emitted only when the whole per cent changes.
    void progress(int percent);
    void finished(const kelmora::FtpOutcome& outcome);

private:
    FtpTransfer* transfer_ = nullptr;
    int lastPercent_ = -1;
};

}  // namespace kelmora

Q_DECLARE_METATYPE(kelmora::FtpOutcome)
