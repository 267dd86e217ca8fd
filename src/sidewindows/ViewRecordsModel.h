#pragma once

#include "platform/Database.h"
#include "platform/Format.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <memory>
#include <vector>

namespace tv {

// The records of a view for a grid, read from the recordset a batch at a
// time as the grid scrolls towards the end, so a list of thousands of rows
// opens at once and only the rows seen are ever read. The model owns the
// database and the recordset and closes them when it goes.
class ViewRecordsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int BatchSize = 256;

    // captions[c] heads column c; a column without a caption shows its field name.
    ViewRecordsModel(std::unique_ptr<Database> database, std::unique_ptr<Recordset> records,
                     QStringList captions, FormatSettings format, QObject* parent = nullptr);
    ~ViewRecordsModel() override;

    // Reads the next batch of rows. Raises DbError when the recordset fails.
    void FetchBatch();

    const std::vector<Variant>& Row(int row) const { return rows_[std::size_t(row)]; }
    const Recordset& Records() const { return *records_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    // What the grid calls while scrolling: a failure is reported to the user
    // and no more rows are read.
    void fetchMore(const QModelIndex& parent) override;

private:
    QString DisplayText(const Variant& value) const;

    std::unique_ptr<Database> database_;
    std::unique_ptr<Recordset> records_;
    QStringList captions_;
    FormatSettings format_;
    std::vector<std::vector<Variant>> rows_;
    bool failed_ = false;
};

} // namespace tv
