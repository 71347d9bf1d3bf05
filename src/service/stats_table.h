#pragma once
// One parsed answer of the statistics service: column names and values, paired by position.
#include <QString>
#include <QStringList>

namespace kelmora {

class TStats {
public:
    TStats() = default;
    // Splits the answer into lines and fields (SplitRecords) and pairs them: a line opening
    // with "H" starts header fields (Names), one opening with "D" data fields (Values).
    explicit TStats(const QString& answer);
    // Pairs an already split token sequence, where every token "H" or "D" switches the mode.
    static TStats fromTokens(const QStringList& tokens);

    // Assigns the value of the last column called `name` (exact, case-sensitive) to output;
    // leaves output alone when there is no such column.
    void ValueOf(const QString& name, QString& output) const;
    // The value of `name`, or the empty text when the column is missing.
    QString value(const QString& name) const;
    bool has(const QString& name) const;

    QString NameAt(int index) const;
    QString ValueAt(int index) const;  // empty beyond the end
    int LastIndex() const { return static_cast<int>(Names.size()) - 1; }

    QStringList Names;
    QStringList Values;
};

}  // namespace kelmora
