#pragma once
// The rows of the history list as a table model over the loaded lookups. Cell texts are made
// only when a view asks for them, so a list of ten thousand lookups costs the visible rows,
// not one item per lookup. Sorting orders by the figures themselves, not by their texts.
#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

#include "history/history_series.h"
#include "history/stored_lookup.h"

namespace kelmora {

struct LanguageTables;

class HistoryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The id of the row's stored lookup.
    static constexpr int kIdRole = Qt::UserRole;

    explicit HistoryListModel(const LanguageTables& language, QObject* parent = nullptr);

    // Takes the lookups (any order) and shows them in the current sort order.
    void setLookups(std::vector<FigureRow> lookups);
    // The column captions, one per HistoryColumn.
    void setColumnCaptions(const QStringList& captions);
    const QStringList& columnCaptions() const { return captions_; }

    qint64 idAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column caption (DisplayRole or EditRole), as the language files set it.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    // Newest first is the date column, descending.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    void applyOrder();

    const LanguageTables& language_;
    std::vector<FigureRow> lookups_;
    std::vector<int> order_;  // row -> index into lookups_
    QStringList captions_;
    int sortColumn_ = kHistoryColumnDate;
    Qt::SortOrder sortOrder_ = Qt::DescendingOrder;
};

}  // namespace kelmora
