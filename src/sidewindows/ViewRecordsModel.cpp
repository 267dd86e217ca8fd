/*
 * Feeds a grid incrementally from an open recordset: as it scrolls the grid asks canFetchMore and
 * fetchMore, each fetch copies up to BatchSize rows into rows_ and announces them as inserted, and
 * data formats the stored values on request. A fetch failure sets failed_, which stops all further
 * fetching.
 */
#include "sidewindows/ViewRecordsModel.h"

#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/Translate.h"

#include <cmath>

namespace tv {

namespace {

// Only integers and doubles count as numbers; dates and texts keep the default alignment.
bool IsNumber(const Variant& value) {
    return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value);
}

} // namespace

ViewRecordsModel::ViewRecordsModel(std::unique_ptr<Database> database,
                                   std::unique_ptr<Recordset> records, QStringList captions,
                                   FormatSettings format, QObject* parent)
    : QAbstractTableModel(parent), database_(std::move(database)), records_(std::move(records)),
      captions_(std::move(captions)), format_(std::move(format)) {}

// The recordset closes before the database it was opened from. The catch keeps a DbError from
// leaving the destructor; if the recordset's close throws, the database's close is skipped.
ViewRecordsModel::~ViewRecordsModel() {
    try {
        records_->Close();
        database_->Close();
    } catch (const DbError& error) {
        // Only the file is released here, no data: the failure goes to the
        // error log rather than into a box while the window closes.
        VL_FMsgBox(Translate("Errore") + " <" + std::to_string(error.number()) + "> - " +
                       error.what(),
                   0, Env().Config.AppTitle + " - " + Translate("Gestione Archivi"), LogToErrors,
                   "", "frmSceltaViste - Form_Unload()");
    }
}

void ViewRecordsModel::FetchBatch() {
    std::vector<std::vector<Variant>> batch;
    const int columns = records_->FieldCount();
    // Every field is copied before MoveNext, so a row is complete before the cursor moves; the
    // loop stops at EOF or after 256 rows.
    while (!records_->IsEOF() && batch.size() < std::size_t(BatchSize)) {
        std::vector<Variant> row;
        row.reserve(std::size_t(columns));
        for (int c = 0; c < columns; ++c)
            row.push_back(records_->Value(c));
        batch.push_back(std::move(row));
        records_->MoveNext();
    }
    // At EOF nothing is announced, since an empty batch would give a range whose last row precedes
    // its first.
    if (batch.empty())
        return;
    const int first = int(rows_.size());
    // With 256 rows held and 40 read, rows 256 to 295 are announced as inserted.
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    for (std::vector<Variant>& row : batch)
        rows_.push_back(std::move(row));
    endInsertRows();
}

int ViewRecordsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ViewRecordsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : records_->FieldCount();
}

QVariant ViewRecordsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Variant& value = rows_[std::size_t(index.row())][std::size_t(index.column())];
    // The tip shows a long note whole where the column cuts it.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return DisplayText(value);
    if (role == Qt::TextAlignmentRole && IsNumber(value))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant ViewRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < captions_.size() && !captions_[section].isEmpty())
        return captions_[section];
    return QString::fromStdString(records_->Field(section).name);
}

bool ViewRecordsModel::canFetchMore(const QModelIndex& parent) const {
    // failed_ stays set for the model's life, so the grid stops asking even though the recordset
    // is not at EOF.
    return !parent.isValid() && !failed_ && !records_->IsEOF();
}

void ViewRecordsModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid())
        return;
    try {
        FetchBatch();
    } catch (const DbError& error) {
        failed_ = true;
        ReportError(error.number(), error.what(), "Gestione Archivi", "frmSceltaViste",
                    "tgrdTable_FetchMore");
    }
}

QString ViewRecordsModel::DisplayText(const Variant& value) const {
    if (const auto* number = std::get_if<double>(&value))
        return QString::fromStdString(Format(*number, "", format_));
    if (const auto* date = std::get_if<DateValue>(&value)) {
        // A day number without a fractional part shows as a date alone; any fraction, such as the
        // 0.5 of 45000.5, adds the time part.
        const bool wholeDay = date->day == std::floor(date->day);
        return QString::fromStdString(
            Format(date->day, wholeDay ? "ddddd" : "ddddd ttttt", format_));
    }
    return QString::fromStdString(ToText(value));
}

} // namespace tv
