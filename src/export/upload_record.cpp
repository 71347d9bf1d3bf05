/*
 * Keeps a JSON file that maps an upload place to file entries and their hashes. sentTo reads one
 * place back, and remember merges new entries in; a record that cannot be opened or parsed counts
 * as empty.
 */
#include "export/upload_record.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace kelmora {

namespace {

QJsonObject ReadRecord(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object() : QJsonObject();
}

}  // namespace

QString UploadRecord::Place(const QString& host, int port, const QString& folder) {
    // " Host " with port 21 and "/Web" gives "host:21/Web": the folder's letter case is kept.
    return host.trimmed().toLower() + u':' + QString::number(port) + folder;
}

QByteArray UploadRecord::Hash(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QHash<QString, QByteArray> UploadRecord::sentTo(const QString& place) const {
    QHash<QString, QByteArray> out;
    const QJsonObject files = ReadRecord(path_).value(place).toObject();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString hash = it.value().toString();
        if (!hash.isEmpty()) out.insert(it.key(), hash.toLatin1());
    }
    return out;
}

bool UploadRecord::remember(const QString& place, const QHash<QString, QByteArray>& sent) const {
    if (sent.isEmpty()) return true;
    QJsonObject record = ReadRecord(path_);
    QJsonObject files = record.value(place).toObject();
    // Replaces entries of the same name; the place's other entries and the other places stay as
    // read.
    for (auto it = sent.begin(); it != sent.end(); ++it) files.insert(it.key(), QString::fromLatin1(it.value()));
    record.insert(place, files);
    QSaveFile file(path_);
    // QSaveFile replaces the old record only in commit, so a failed open or write leaves it as it
    // was.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(record).toJson()) >= 0 && file.commit();
}

}  // namespace kelmora
