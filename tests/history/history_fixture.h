#pragma once
// Stored lookups for the history tests: a career whose figures are set by the test, in the
// service's wire format, so the figures are computed from the answers as in real use.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "history/stored_lookup.h"
#include "support/stats_answers.h"

namespace kelmora::test {

// Awards answer holding the given award codes at level 1.
inline QString AwardsAnswer(const QStringList& codes, const QString& pid = QStringLiteral("45")) {
    QString text = QStringLiteral("O\nH\tpid\tnick\nD\t%1\tFoo\nH\taward\tlevel\twhen\tfirst\n").arg(pid);
    for (const QString& code : codes) text += QStringLiteral("D\t%1\t1\t1200000000\t0\n").arg(code);
    return text + QStringLiteral("$\t120\t$\n");
}

inline QString UnlocksAnswer(const QString& pid = QStringLiteral("45")) {
    return QStringLiteral("O\nH\tpid\tnick\tasof\nD\t%1\tFoo\t1700000000\nH\tenlisted\tofficer\nD\t0\t0\n"
                          "H\tid\tstate\nD\t11\ts\n$\t80\t$\n")
        .arg(pid);
}

struct Career {
    qint64 score = 3000;
    int rank = 5;
    qint64 kills = 300;
    qint64 deaths = 200;
    qint64 seconds = 111600;
    QString asof = QStringLiteral("1234567890");
    QStringList awards = {QStringLiteral("1031105"), QStringLiteral("2051907")};

    StoredAnswers answers() const {
        StoredAnswers a;
        a.main = MainAnswerColumns()
                     .set("scor", score)
                     .set("kill", kills)
                     .set("deth", deaths)
                     .set("time", seconds)
                     .text(asof);
        a.rank = RankAnswer(QString::number(rank));
        a.map = MapAnswerColumns().text(asof);
        a.awards = AwardsAnswer(awards);
        a.unlocks = UnlocksAnswer();
        return a;
    }

    StoredLookup lookup(const QDateTime& when, const QString& service = QStringLiteral("http://stats.test")) const {
        StoredLookup l;
        l.service = service;
        l.pid = QStringLiteral("45");
        l.nick = QStringLiteral("Foo");
        l.asof = asof.toLongLong();
        l.lookedUp = when;
        l.answers = answers();
        return l;
    }
};

inline QDateTime Day(int day, int hour = 12) {
    return QDateTime(QDate(2026, 1, 1).addDays(day), QTime(hour, 0), Qt::UTC);
}

}  // namespace kelmora::test
