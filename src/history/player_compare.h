#pragma once
// Two players side by side: the overview figures and the rows of the lists filled from the
// main statistics answer (army, kits, weapons, vehicles), each with both values exactly as the
// main window shows them, their difference and which side is better.
//
// The values are read from each player's record, which holds them as the window shows them,
// so they carry the window's own formatting (durations, ratios with the user's decimal separator, "%"); the difference is
// computed from the numbers in those texts and written in the same shape ("3 / 2 (1,50)"
// against "1 / 1 (1,00)" gives "+2 / +1 (+0,50)").
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace kelmora {

struct PlayerRecord;

// Whether a larger number is the better one. Kills, scores, ratios, accuracy and teamwork
// count up; deaths, losses, suicides and the leaderboard position count down. Times played
// are neutral: more hours are effort, not merit, so no side is marked better.
enum class BetterWhen { Higher, Lower, Neither };

// None: equal, neutral, a value missing, or a list row (kit, weapon, vehicle, army) that one
// side has no playing time in.
enum class BetterSide { None, A, B };

struct CompareRow {
    QString key;      // stable name for scripts ("globalScore", "weapons.3.kills")
    QString caption;  // as the window shows it
    QString a;
    QString b;
    QString difference;  // A minus B, in the values' shape; empty when it cannot be computed
    BetterSide better = BetterSide::None;
};

struct CompareSection {
    QString key;    // "scores", "teamwork", "combat", "army", "kits", "weapons", "vehicles"
    QString title;  // the group's caption in the main window
    std::vector<CompareRow> rows;
};

struct ComparedPlayer {
    QString typed;  // what the user asked for (nickname or PID)
    QString nick;
    QString pid;
    QDateTime storedAt;  // when the figures come from a stored lookup; invalid when live
};

struct PlayerComparison {
    ComparedPlayer a;
    ComparedPlayer b;
    std::vector<CompareSection> sections;
};

// Where the rows and sections take their captions from. A window passes the captions the main
// window shows now, so a language file's texts reach the comparison; a function that is not set,
// or returns an empty text, leaves the built-in English caption.
struct CompareCaptions {
    // The caption of a control by its objectName: a figure's caption label, a group box.
    std::function<QString(const QString& control)> control;
    // The caption of column `column` of the list with that objectName.
    std::function<QString(const QString& list, int column)> column;
    // The caption of the rank row.
    QString rank = QStringLiteral("Rank");
};

// The rows of both players' records (each filled by a completed lookup or a replayed stored
// one).
std::vector<CompareSection> CompareSections(const PlayerRecord& a, const PlayerRecord& b,
                                            const CompareCaptions& captions = {});

// One figure: the difference text and the better side of two shown values. `component` picks
// the number that decides (the ratio of "3 / 2 (1,50)" is number 2).
struct FigureDifference {
    QString difference;
    BetterSide better = BetterSide::None;
};
FigureDifference CompareFigure(const QString& a, const QString& b, BetterWhen when, int component = 0);

QString BetterSideName(BetterSide side);  // "a", "b", "none"

}  // namespace kelmora
