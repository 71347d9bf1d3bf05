// How the store keeps the raw answers: compressed, most of them against an earlier lookup of
// the same player (see answer_packing.h).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <vector>

#include "history/answer_packing.h"
#include "history/history_store.h"

namespace kelmora {

bool HistoryStore::insertAnswers(QSqlQuery& q, qint64 id, const StoredLookup& lookup) {
    const QByteArray packed = PackAnswers(lookup.answers);
    // The base of the player's newest lookup before this one, while it has room for another.
    qint64 base = 0;
    QByteArray dictionary;
    bool ok = q.prepare(QStringLiteral(
        "SELECT coalesce(a.base_id, a.lookup_id) FROM lookups l JOIN answers a ON a.lookup_id = l.id "
        "WHERE l.pid=:pid AND l.service=:service AND l.id <> :id ORDER BY l.looked_up DESC, l.id DESC LIMIT 1"));
    q.bindValue(QStringLiteral(":pid"), lookup.pid);
    q.bindValue(QStringLiteral(":service"), lookup.service);
    q.bindValue(QStringLiteral(":id"), id);
    if (!ok || !q.exec()) return false;
    if (q.next()) base = q.value(0).toLongLong();
    q.finish();
    if (base > 0) {
        if (!q.prepare(QStringLiteral("SELECT count(*), (SELECT packed FROM answers WHERE lookup_id=:base) "
                                      "FROM answers WHERE base_id=:base")))
            return false;
        q.bindValue(QStringLiteral(":base"), base);
        if (!q.exec()) return false;
        if (q.next() && q.value(0).toInt() < kLookupsPerBase - 1) {
            // A base that cannot be read is not used: this lookup then stands on its own.
            if (const auto basePacked = Inflate(q.value(1).toByteArray())) dictionary = *basePacked;
        }
        q.finish();
        if (dictionary.isEmpty()) base = 0;
    }
    if (!q.prepare(QStringLiteral("INSERT INTO answers (lookup_id, base_id, packed) VALUES (:id, :base, :packed)")))
        return false;
    q.bindValue(QStringLiteral(":id"), id);
    q.bindValue(QStringLiteral(":base"), base > 0 ? QVariant(base) : QVariant(QMetaType(QMetaType::LongLong)));
    q.bindValue(QStringLiteral(":packed"), Deflate(packed, dictionary));
    return q.exec();
}

bool HistoryStore::rebaseBeforeDelete(QSqlQuery& q, const QString& pid, const QString& service, qint64 oldest) {
    struct Kept {
        qint64 id;
        qint64 oldBase;
        QByteArray packed;
    };
    std::vector<Kept> kept;
    bool ok = q.prepare(QStringLiteral(
        "SELECT a.lookup_id, a.base_id, a.packed, b.packed FROM answers a "
        "JOIN answers b ON b.lookup_id = a.base_id JOIN lookups lb ON lb.id = a.base_id "
        "JOIN lookups la ON la.id = a.lookup_id "
        "WHERE lb.pid=:pid AND lb.service=:service AND lb.looked_up < :oldest "
        "AND NOT (la.pid=:pid AND la.service=:service AND la.looked_up < :oldest) "
        "ORDER BY a.base_id, la.looked_up, a.lookup_id"));
    q.bindValue(QStringLiteral(":pid"), pid);
    q.bindValue(QStringLiteral(":service"), service);
    q.bindValue(QStringLiteral(":oldest"), oldest);
    if (!ok || !q.exec()) return false;
    while (q.next()) {
        const QByteArray base = Inflate(q.value(3).toByteArray()).value_or(QByteArray());
        const auto packed = Inflate(q.value(2).toByteArray(), base);
        // Answers that cannot be read now could not be read later either: kept as empty.
        kept.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(),
                        packed.value_or(PackAnswers(StoredAnswers()))});
    }
    q.finish();
    // The first kept lookup of each old base stands on its own; the others of that base are
    // compressed against it.
    std::map<qint64, const Kept*> newBase;
    for (const Kept& k : kept) {
        const auto [it, first] = newBase.emplace(k.oldBase, &k);
        const Kept* base = it->second;
        if (!q.prepare(QStringLiteral("UPDATE answers SET base_id=:base, packed=:packed WHERE lookup_id=:id")))
            return false;
        q.bindValue(QStringLiteral(":base"), first ? QVariant(QMetaType(QMetaType::LongLong)) : QVariant(base->id));
        q.bindValue(QStringLiteral(":packed"), Deflate(k.packed, first ? QByteArray() : base->packed));
        q.bindValue(QStringLiteral(":id"), k.id);
        if (!q.exec()) return false;
    }
    return true;
}

QString HistoryStore::knownPid(const QString& nickname, const QString& service) const {
    if (!open_ || nickname.isEmpty()) return QString();
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    q.prepare(QStringLiteral("SELECT pid FROM lookups WHERE nick=:nick AND service=:service "
                             "ORDER BY looked_up DESC, id DESC LIMIT 1"));
    q.bindValue(QStringLiteral(":nick"), nickname);
    q.bindValue(QStringLiteral(":service"), service);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

}  // namespace kelmora
