/*
 * Adapts an owned ValuesTable to a flat Qt table: the counts come from the table, every cell is a
 * text asked for on demand, column 0 the time and later columns the pen cells, with 1-based row
 * numbers down the side.
 */
#include "sidewindows/ValuesTableModel.h"

namespace tv {

ValuesTableModel::ValuesTableModel(std::unique_ptr<ValuesTable> table, QObject* parent)
    : QAbstractTableModel(parent), table_(std::move(table)) {}

ValuesTableModel::~ValuesTableModel() = default;

int ValuesTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_->RowCount();
}

int ValuesTableModel::columnCount(const QModelIndex& parent) const {
    // One column more than the pens: column 0 holds the time, so pen p sits at column p.
    return parent.isValid() ? 0 : table_->PenCount() + 1;
}

QVariant ValuesTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    const std::string text = index.column() == 0 ? table_->TimeText(index.row())
                                                 : table_->CellText(index.row(), index.column());
    return QString::fromStdString(text);
}

QVariant ValuesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return QString::fromStdString(table_->Caption(section));
}

} // namespace tv
