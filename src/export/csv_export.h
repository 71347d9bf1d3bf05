#pragma once
// The CSV file: the service's own keys and values of the main statistics, the map statistics
// and the leaderboard row of the current lookup, one "name;value" line each.
#include <QString>
#include <QStringList>

#include "export/export_file.h"

namespace kelmora {

struct ExportSources;
class TStats;
struct MainState;

// One field as written: a field holding ";", a double quote or a line break is quoted with
// its quotes doubled, and a text that a spreadsheet would run as a formula (starting with
// "=", "+", "-" or "@" and not a number) gets a leading "'".
QString CsvField(const QString& text);

// The three sections, each a header line and then one line per column of its answer (the
// block markers "H" left out). An answer never received gives its header line alone. A stored
// lookup shown in place of a live one starts with the line "State;stored DATE;".
QStringList BuildCsvLines(const MainState& state);

// Writes the file into `folder` (created when missing, one level) as UTF-8 with CR LF, under
// ExportFileName(..., ".csv"); without a dated name `fileName` is used whatever its extension
// (callers that take it from the "Filename" setting pass CsvExportName of it).
ExportOutcome ExportCSV(const ExportSources& session, const QString& folder, const QString& fileName,
                        const ExportMoment& at);

}  // namespace kelmora
