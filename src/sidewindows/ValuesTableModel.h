#pragma once

#include "trenddata/ValuesTable.h"

#include <QAbstractTableModel>

#include <memory>

namespace tv {

// The values table for a grid: column 0 the row's date and time, column p
// pen p. Each text is made when the grid asks for it.
class ValuesTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ValuesTableModel(std::unique_ptr<ValuesTable> table, QObject* parent = nullptr);
    ~ValuesTableModel() override;

    const ValuesTable& Table() const { return *table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::unique_ptr<ValuesTable> table_;
};

} // namespace tv
