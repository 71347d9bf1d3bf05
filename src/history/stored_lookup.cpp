/*
 * Turns the raw text answers of a lookup into the few figures the history keeps, and prepares
 * answers for comparison by content. ComputeFigures reads three of the five answers, those for
 * main, rank and awards, and leaves map and unlocks alone. Reading is lenient throughout: a value
 * that is missing or does not parse leaves a default instead of stopping the rest. AnswerAsOf and
 * WithoutAsOf both deal with the time stamp, one reading it and the other blanking it.
 */
#include "history/stored_lookup.h"

#include <QStringList>

#include "service/stats_table.h"
#include "service/validity.h"
#include "service/request.h"
#include "stats/award_state.h"

namespace kelmora {

namespace {

// Text with a fraction such as "12.5" is not a whole number to toLongLong and gives 0.
qint64 WholeNumber(const TStats& table, const QString& key) {
    bool ok = false;
    const qint64 v = table.value(key).toLongLong(&ok);
    return ok ? v : 0;
}

double Decimal(const TStats& table, const QString& key) {
    bool ok = false;
    const double v = table.value(key).toDouble(&ok);
    return ok ? v : 0;
}

}  // namespace

HistoryFigures ComputeFigures(const StoredAnswers& answers) {
    HistoryFigures f;
    const TStats main(answers.main);
    f.score = WholeNumber(main, QStringLiteral("scor"));
    f.kills = WholeNumber(main, QStringLiteral("kill"));
    f.deaths = WholeNumber(main, QStringLiteral("deth"));
    f.spm = Decimal(main, QStringLiteral("ospm"));
    f.accuracy = Decimal(main, QStringLiteral("osaa"));
    f.seconds = WholeNumber(main, QStringLiteral("time"));

    if (!IsAnswerRejected(RequestKind::LeaderboardPos, answers.rank)) {
        bool ok = false;
        const int r = TStats(answers.rank).value(QStringLiteral("playerrank")).toInt(&ok);
        // A failed toInt returns 0, so the rank is taken over only on success and otherwise stays
        // at -1, unknown.
        if (ok) f.rank = r;
    }

    if (!IsAnswerRejected(RequestKind::Awards, answers.awards)) {
        AwardState awards;
        ReadAwardsAnswer(answers.awards, awards);
        // Counts badges, not levels: shown levels 0, 1 and 3 add 2.
        for (int level : awards.shownLevels) f.awards += level > 0 ? 1 : 0;
        for (bool shown : awards.ribbonShown) f.awards += shown ? 1 : 0;
        for (bool shown : awards.medalShown) f.awards += shown ? 1 : 0;
    }
    return f;
}

qint64 AnswerAsOf(const QString& answer) {
    bool ok = false;
    const qint64 v = TStats(answer).value(QStringLiteral("asof")).toLongLong(&ok);
    return ok ? v : 0;
}

QString WithoutAsOf(const QString& answer) {
    QStringList lines = answer.split(u'\n');
    // Works on pairs of a header line "H" and the data line "D" right below it, as the header
    // gives the column's position.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("H\t")) || !lines[i + 1].startsWith(QLatin1String("D\t"))) continue;
        const QStringList names = lines[i].split(u'\t');
        const int column = names.indexOf(QStringLiteral("asof"));
        if (column < 0) continue;
        QStringList values = lines[i + 1].split(u'\t');
        // The field is emptied, not removed, so the columns after it keep their positions; a data
        // line too short to reach the column stays as it is.
        if (column < values.size()) values[column].clear();
        lines[i + 1] = values.join(u'\t');
    }
    // The trailer counts the answer's bytes, so it moves with the length of the time.
    lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("$\t")); });
    return lines.join(u'\n');
}

}  // namespace kelmora
