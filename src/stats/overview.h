#pragma once
// The Overview page and the rank panel, computed into the view model.
#include <QChar>
#include <QString>

namespace kelmora {

class ViewModel;
struct MainState;
struct LanguageTables;

// Fills the overview (and, through FillPlayerTables, the detail tables) from
// state.mainStats; dates follow `language`. Raises ConversionError where a value is not a whole number; everything
// written before that point stays written.
void FillOverview(MainState& state, ViewModel& view, const LanguageTables& language);

// The leaderboard-row answer (kind 4) without its final LookupStepDone: validity test,
// rejected and accepted paths. Raises ConversionError from the accepted path (the caller
// reports "[" + arlanguage41 + " " + arlanguage32 + "] " + arlanguage52).
void ShowRankInfo(const QString& answer, MainState& state, ViewModel& view,
                  const LanguageTables& language);

void ResetRankDisplay(ViewModel& view);

// The overview's figures before the first lookup: zeros, "00:00:00", "-" for the position.
void InitOverview(ViewModel& view, QChar decimalSeparator);

}  // namespace kelmora
