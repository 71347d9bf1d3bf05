/*
 * Presents lookups as a sortable table without moving the records: order_ maps each view row to an
 * index in lookups_, and sorting permutes that vector alone. A row number coming from a view must
 * therefore pass through order_ before it reaches a record. The sort column and direction are
 * remembered, so replacing the lookups sorts the new ones the same way.
 */
#include "history/history_list_model.h"

#include <algorithm>
#include <numeric>

namespace kelmora {

namespace {

// The value a column sorts by; equal values keep the lookups in time order.
double SortKey(const FigureRow& l, int column) {
    const HistoryFigures& f = l.figures;
    switch (column) {
    case kHistoryColumnScore:
        return double(f.score);
    case kHistoryColumnRank:
        return double(f.rank);
    case kHistoryColumnKd:
        // Without deaths the kills stand as the ratio, which avoids a division by zero: 7 kills
        // and 0 deaths sort as 7, above 13 kills and 2 deaths at 6.5.
        return f.deaths == 0 ? double(f.kills) : double(f.kills) / double(f.deaths);
    case kHistoryColumnSpm:
        return f.spm;
    case kHistoryColumnTime:
        return double(f.seconds);
    case kHistoryColumnAwards:
        return double(f.awards);
    default:
        return double(l.lookedUp);
    }
}

}  // namespace

HistoryListModel::HistoryListModel(const LanguageTables& language, QObject* parent)
    : QAbstractTableModel(parent), language_(language) {}

void HistoryListModel::setLookups(std::vector<FigureRow> lookups) {
    beginResetModel();
    lookups_ = std::move(lookups);
    order_.resize(lookups_.size());
    // Start again from 0..n-1: the old permutation belongs to the previous lookups and could point
    // past the end of a shorter list.
    std::iota(order_.begin(), order_.end(), 0);
    applyOrder();
    endResetModel();
}

void HistoryListModel::setColumnCaptions(const QStringList& captions) {
    captions_ = captions;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kHistoryColumns - 1);
}

qint64 HistoryListModel::idAt(int row) const {
    // A row outside the table gives 0 instead of reading past order_.
    return row >= 0 && row < int(order_.size()) ? lookups_[size_t(order_[size_t(row)])].id : 0;
}

int HistoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(order_.size());
}

int HistoryListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kHistoryColumns; }

QVariant HistoryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(order_.size())) return {};
    const FigureRow& l = lookups_[size_t(order_[size_t(index.row())])];
    switch (role) {
    case Qt::DisplayRole:
        return HistoryCell(l, index.column(), language_);
    case Qt::TextAlignmentRole:
        // The empty value leaves the date column to the view's default alignment.
        return index.column() == kHistoryColumnDate ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    case kIdRole:
        return l.id;
    default:
        return {};
    }
}

QVariant HistoryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kHistoryColumns) return {};
    if (role == Qt::DisplayRole) return captions_.value(section);
    if (role == Qt::TextAlignmentRole && section != kHistoryColumnDate) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool HistoryListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
    if (orientation != Qt::Horizontal || section < 0 || section >= kHistoryColumns) return false;
    // EditRole is the default role of this call, so both roles write the one caption that
    // headerData returns for display.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return false;
    while (captions_.size() < kHistoryColumns) captions_.append(QString());
    captions_[section] = value.toString();
    Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

void HistoryListModel::sort(int column, Qt::SortOrder order) {
    // An unknown column, -1 included, leaves the order and the remembered column untouched, so the
    // next setLookups still sorts by a valid one.
    if (column < 0 || column >= kHistoryColumns) return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    sortColumn_ = column;
    sortOrder_ = order;
    applyOrder();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void HistoryListModel::applyOrder() {
    // The same order every time for equal keys: by time of the lookup, then by id.
    const auto before = [this](int a, int b) {
        const FigureRow& x = lookups_[size_t(a)];
        const FigureRow& y = lookups_[size_t(b)];
        const double kx = SortKey(x, sortColumn_);
        const double ky = SortKey(y, sortColumn_);
        if (kx != ky) return kx < ky;
        return x.lookedUp != y.lookedUp ? x.lookedUp < y.lookedUp : x.id < y.id;
    };
    // Descending swaps the arguments, which reverses the ties too: of two equal scores the later
    // lookup comes first. Negating the result instead would call equal elements smaller than each
    // other, which std::stable_sort does not allow.
    if (sortOrder_ == Qt::AscendingOrder)
        std::stable_sort(order_.begin(), order_.end(), before);
    else
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return before(b, a); });
}

}  // namespace kelmora
