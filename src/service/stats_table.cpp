#include "service/stats_table.h"

#include "service/tokeniser.h"

namespace kelmora {

TStats::TStats(const QString& answer) {
    // The marker that opens a line sets the mode for that line and the ones after it, so a
    // value that happens to read "H" or "D" stays a value. The markers are kept so that
    // position i of Names and of Values belong together; the opening line "O" is dropped.
    bool header = true;
    for (const QStringList& record : SplitRecords(answer)) {
        const QString& marker = record.front();
        if (marker == QLatin1String("H"))
            header = true;
        else if (marker == QLatin1String("D"))
            header = false;
        if (header) {
            Names.append(marker == QLatin1String("O") ? record.mid(1) : record);
        } else {
            Values.append(record);
        }
    }
}

TStats TStats::fromTokens(const QStringList& tokens) {
    // A token list has no lines: any token "H" switches to header mode, any "D" to data
    // mode, and "O" in header mode is dropped.
    TStats t;
    bool header = true;
    for (const QString& token : tokens) {
        if (token == QLatin1String("H"))
            header = true;
        else if (token == QLatin1String("D"))
            header = false;
        if (header) {
            if (token != QLatin1String("O")) t.Names.append(token);
        } else {
            t.Values.append(token);
        }
    }
    return t;
}

void TStats::ValueOf(const QString& name, QString& output) const {
    for (qsizetype i = 0; i < Names.size(); ++i) {
        if (Names[i] == name && i < Values.size()) output = Values[i];
    }
}

QString TStats::value(const QString& name) const {
    QString v;
    ValueOf(name, v);
    return v;
}

bool TStats::has(const QString& name) const { return Names.contains(name); }

QString TStats::NameAt(int index) const {
    return index >= 0 && index < Names.size() ? Names[index] : QString();
}

QString TStats::ValueAt(int index) const {
    return index >= 0 && index < Values.size() ? Values[index] : QString();
}

}  // namespace kelmora
