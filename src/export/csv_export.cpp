/*
 * Turns the shown statistics into semicolon-separated text and writes it as a .csv file.
 * ExportCSV() gets its lines from BuildCsvLines(), which adds the three tables in a fixed order
 * through AppendSection(); names and values pass through CsvField() on the way.
 */
#include "export/csv_export.h"

#include "export/html_export.h"
#include "service/stats_table.h"
#include "stats/main_state.h"

namespace kelmora {

namespace {

bool IsNumber(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

void AppendSection(QStringList& lines, const char* section, const TStats* table) {
    const QString name = QString::fromLatin1(section);
    lines.append(QStringLiteral("Description (%1);Data (%1);").arg(name));
    // A missing table still leaves its heading line, so all three sections appear in each file.
    if (!table) return;
    for (int i = 0; i <= table->LastIndex(); ++i) {
        if (table->NameAt(i) == QLatin1String("H")) continue;
        lines.append(CsvField(table->NameAt(i)) + u';' + CsvField(table->ValueAt(i)));
    }
}

}  // namespace

QString CsvField(const QString& text) {
    QString out = text;
    // A spreadsheet would read such a start as a formula, so an apostrophe goes first; numbers
    // like -12.5 stay as they are. Quoting comes afterwards and encloses it: =a;b becomes "'=a;b".
    if (!out.isEmpty() && QStringLiteral("=+-@").contains(out.front()) && !IsNumber(out)) out.prepend(u'\'');
    if (out.contains(u';') || out.contains(u'"') || out.contains(u'\n') || out.contains(u'\r')) {
        out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        out = u'"' + out + u'"';
    }
    return out;
}

QStringList BuildCsvLines(const MainState& state) {
    QStringList lines;
    // A stored state says so before its figures.
    if (state.shownStoredAt.isValid()) lines.append(QStringLiteral("State;") + CsvField(state.shownStoredMark) + u';');
    AppendSection(lines, "Mainstats", state.mainStats.get());
    AppendSection(lines, "Mapstats", state.mapStats.get());
    AppendSection(lines, "Rankstats", state.rankStats.get());
    return lines;
}

ExportOutcome ExportCSV(const ExportSources& session, const QString& folder, const QString& fileName, const ExportMoment& at) {
    const QString name = ExportFileName(session, fileName, at, QStringLiteral(".csv"));
    return WriteExportFile(folder, name, JoinCrLf(BuildCsvLines(session.state)).toUtf8());
}

}  // namespace kelmora
