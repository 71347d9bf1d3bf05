#pragma once
// What the uploads have sent beside the page, per FTP server and folder: each remote path with
// the hash of the content sent there. Kept as a small JSON file in the program folder, so a
// picture that has not changed is not sent again, and a file on the server that we never sent
// is told apart from ours.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace kelmora {

class UploadRecord {
public:
    explicit UploadRecord(const QString& path) : path_(path) {}

    // The place the files went to: server, port and folder ("ftp.example.org:21/kel/").
    static QString Place(const QString& host, int port, const QString& folder);
    // SHA-256 of `bytes`, as the record keeps it.
    static QByteArray Hash(const QByteArray& bytes);

    // Remote path -> hash of what was last sent to `place`; empty when nothing was, or when
    // the file is missing or unreadable (then everything counts as never sent).
    QHash<QString, QByteArray> sentTo(const QString& place) const;
    // Adds `sent` to what `place` has; false when the file could not be written.
    bool remember(const QString& place, const QHash<QString, QByteArray>& sent) const;

private:
    QString path_;
};

}  // namespace kelmora
