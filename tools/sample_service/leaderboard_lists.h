#pragma once
// The leaderboard lists beyond the four score lists: rising stars (the week's score), kits,
// vehicles and weapons. Each list is ranked from the sample players' derived figures; the
// rising stars also hold a field of reserve players who appear in no other answer, so that
// list runs to three pages of twenty. Vehicle 5 is no vehicle class: its list is empty.
#include "answers.h"

namespace kelmora::sample {

// Players in the rising-star list besides the sample players.
inline constexpr int kReservePlayers = 47;

// /ASP/getleaderboard.aspx with type=risingstar, kit, vehicle or weapon (id 0..6, 0..6, 0..8),
// a page from "pos" with "before" and "after" rows, or with "pid" the player's own row and the
// "before" and "after" rows around it (no row when the player is not in the list). The weapon lists name their deaths column "detahsby",
// as a real service does.
SampleAnswer ListLeaderboardAnswer(const ParsedTarget& t, const AnswerContext& c);

}  // namespace kelmora::sample
