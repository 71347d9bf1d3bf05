#pragma once
// The statistics service's answers in its line format: a first line ("O", or "E" and the error
// number), "H"/"D" line pairs of tab-separated fields, then the trailer. Player info,
// leaderboard, awards and unlocks are here; the player search is in search_answers.h.
#include <cstdint>
#include <string>
#include <vector>

#include "answers.h"

namespace kelmora::sample {

// Appends the trailer "$", tab, N, tab, "$" where N counts the bytes of `text` that are
// neither tabs nor line feeds. `text` ends with a line feed; the trailer gets none.
std::string WithTrailer(const std::string& text);

// Collects "H" and "D" lines; fields separated by one tab, lines ended by a line feed.
class StatsText {
public:
    explicit StatsText(const char* first = "O");
    StatsText& line(const char* marker, const std::vector<std::string>& fields);
    // The text with its trailer.
    std::string finish() const;

private:
    std::string text_;
};

// An error answer of the service: "E", the error number, then the asof/err pair.
SampleAnswer ServiceError(int code, const std::string& message, std::int64_t now);
// Error 107, the answer to a request the service cannot read.
SampleAnswer InvalidSyntax(std::int64_t now);

// The column names a key list asks for, in order and without repeats: "stem-" gives every
// numbered key of that stem, "per*", "cmb*", "mvn*" and "vmr*" name column groups, any other
// "stem*" every known column that starts with the stem, and a plain key itself.
std::vector<std::string> ExpandInfoKeys(const std::string& info);

// /ASP/getplayerinfo.aspx: the columns that "info" asks for of the player "pid".
SampleAnswer PlayerInfoAnswer(const ParsedTarget& t, const AnswerContext& c);
// /ASP/getleaderboard.aspx: type=score, id=overall|commander|team|combat, around "pos" (or the
// position of "pid") with "before" and "after" rows; the other lists are in leaderboard_lists.h.
SampleAnswer LeaderboardAnswer(const ParsedTarget& t, const AnswerContext& c);
// /ASP/getawardsinfo.aspx: the awards of the player "pid".
SampleAnswer AwardsAnswer(const ParsedTarget& t, const AnswerContext& c);
// /ASP/getunlocksinfo.aspx: the unlocks of the player "pid" and those still to choose.
SampleAnswer UnlocksAnswer(const ParsedTarget& t, const AnswerContext& c);

}  // namespace kelmora::sample
