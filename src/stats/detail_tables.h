#pragma once
// The nine lists of the "Data" and "Data 2" pages.
#include <QChar>
#include <QString>
#include <cstdint>

namespace kelmora {

class ViewModel;
class PlayerTables;
struct MainState;
struct LanguageTables;

// The user's decimal separator (the system locale's).
QChar UserDecimalSeparator();

// a / b with two decimals (halves to even), a itself when b is 0; unsigned 32-bit operands.
QString FormatRatio(std::uint32_t a, std::uint32_t b, QChar decimalSeparator = UserDecimalSeparator());

// Lays out the nine lists with their fixed rows, captions and initial cell texts, in the
// record's tables and in the view model (the second form in the view model alone).
void InitDetailTables(PlayerTables& tables, ViewModel& view, QChar decimalSeparator = UserDecimalSeparator());
void InitDetailTables(ViewModel& view, QChar decimalSeparator = UserDecimalSeparator());

// Army, kit, weapon, vehicle, misc and usage lists from state.mainStats, into the record's
// tables and the view model; the misc list's dates
// in the language's date locale. Raises ConversionError where it stops; earlier cells keep
// their new texts.
void FillPlayerTables(MainState& state, ViewModel& view, const LanguageTables& language);

// LV_miscDblClick without the lookup itself: the nickname to look up after a double click on
// `row` of the misc list (the whole nickname of the favourite victim in row 5 or of the worst
// enemy in row 6), or the empty text when nothing is to happen: another row, or no player
// shown yet (row 5 reads "-").
QString MiscRowLookupName(const ViewModel& view, int row);

// The map answer (kind 5) without its final LookupStepDone. A rejected answer only turns the
// progress status red; a conversion failure raises ConversionError (the caller reports
// "[" + arlanguage48 + " " + arlanguage32 + "] " + arlanguage52).
void ShowMapInfo(const QString& answer, MainState& state, ViewModel& view,
                 const LanguageTables& language);

}  // namespace kelmora
