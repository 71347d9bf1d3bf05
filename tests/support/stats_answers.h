#pragma once
// Statistics-service answers for tests, written in the service's wire format: "O", the "asof"
// header and data pair, one header line and one data line of columns (tab separated, LF line
// ends) and the "$" trailer.
#include <QString>
#include <utility>
#include <vector>

namespace kelmora::test {

class AnswerColumns {
public:
    // Replaces the value of an existing column or appends a new one.
    AnswerColumns& set(const QString& key, const QString& value);
    AnswerColumns& set(const QString& key, qint64 value) { return set(key, QString::number(value)); }
    AnswerColumns& remove(const QString& key);
    QString text(const QString& asof = QStringLiteral("1234567890")) const;

private:
    std::vector<std::pair<QString, QString>> columns_;
};

// A player with every column the overview and the player tables read: pid 45, nick "Foo",
// score 3000, time 111600, wins 32, losses 30, favourites weapon 11, vehicle 6, kit 2, map 300.
AnswerColumns MainAnswerColumns();

// Map answer: each of the 28 numbered maps 3600 s, 1 win, 1 loss, except Devils Perch (300)
// with 7200 s, 3 wins, 2 losses. Totals: 104400 s, 30 wins, 29 losses.
AnswerColumns MapAnswerColumns();

// Leaderboard row answer: position 42, pid 45, nick "Foo", the given rank and country.
QString RankAnswer(const QString& rank, const QString& country = QStringLiteral("DE"));

// A ratio as the user's decimal separator writes it, from its text with a point ("1.50").
QString R(const char* pointText);

// Dates shown by the tables are checked in a fixed zone: call once before reading them.
void UseUtc();

}  // namespace kelmora::test
