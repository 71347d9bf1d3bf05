#pragma once
// Stored lookups for the history tests: a career whose figures are set by the test, in the
// service's wire format, so the figures are computed from the answers as in real use.
#include <QDateTime>
#include <QString>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "common/ini_file.h"
#include "common/language_file.h"
#include "common/language_tables.h"
#include "common/settings.h"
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
    QString spm = QStringLiteral("1.5");
    QString accuracy = QStringLiteral("23.45");
    QString asof = QStringLiteral("1234567890");
    QStringList awards = {QStringLiteral("1031105"), QStringLiteral("2051907")};

    StoredAnswers answers() const {
        StoredAnswers a;
        a.main = MainAnswerColumns()
                     .set("scor", score)
                     .set("kill", kills)
                     .set("deth", deaths)
                     .set("time", seconds)
                     .set("ospm", spm)
                     .set("osaa", accuracy)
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

// The texts and rank tables of a shipped language file.
inline bool LoadShipped(LanguageTables& language, const QString& file) {
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("lng"));
    if (!QFile::copy(QStringLiteral(KELMORA_SOURCE_DIR "/lng/") + file, home.filePath(QStringLiteral("lng/") + file)))
        return false;
    IniFile ini(home.filePath(QStringLiteral("Settings.ini")));
    WriteFirstStart(ini);
    return LoadLanguageVariables(home.path(), file, language) == LanguageLoadResult::Applied;
}

inline bool LoadEnglish(LanguageTables& language) { return LoadShipped(language, QStringLiteral("english.xml")); }

// A year of a player's career, one lookup every third day from Day(0) on (122 lookups): the
// score grows by 400 a lookup from 0 and the rank follows the game's thresholds (150, 500,
// 800, 2500, 5000, 8000, ...); two hours are played between lookups, six in weeks whose
// number is divisible by 4. Returns the careers in the order stored.
inline std::vector<Career> YearOfCareers() {
    const qint64 thresholds[] = {0, 150, 500, 800, 2500, 5000, 8000, 20000, 20000, 50000, 50000, 60000, 75000};
    std::vector<Career> out;
    qint64 seconds = 3600;
    for (int i = 0; i * 3 < 365; ++i) {
        Career c;
        c.score = 400LL * i;
        c.rank = 0;
        for (int r = 0; r < 13; ++r)
            if (c.score >= thresholds[r]) c.rank = r;
        c.kills = 10 + 6 * i;
        c.deaths = 10 + 4 * i;
        c.seconds = seconds;
        c.spm = QString::number(0.8 + 0.005 * i + (i % 5) * 0.02, 'f', 2);
        c.accuracy = QString::number(18 + i * 0.04 - (i % 3) * 0.3, 'f', 2);
        seconds += (Day(i * 3).date().weekNumber() % 4 == 0 ? 6 : 2) * 3600;
        out.push_back(c);
    }
    return out;
}

}  // namespace kelmora::test
