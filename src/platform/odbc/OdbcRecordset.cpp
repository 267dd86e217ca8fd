/*
 * Reads a result set forward only and adds rows by INSERT. Any move back, MoveFirst and FindFirst
 * included, reruns the statement through Run, while MoveNext and MoveLast fetch further rows into
 * row_. RecordCount is the highest position reached so far, raised by each Update, not the size of
 * the result. AddNew starts a row of unset fields and SetValue fills some of them. Update inserts
 * only the filled fields, binding them through a ParameterSet to a new Statement.
 */
#include "platform/odbc/OdbcRecordset.h"

#include "platform/FindCriteria.h"
#include "platform/TextCase.h"
#include "platform/odbc/OdbcParameters.h"

#include <algorithm>

namespace tv::odbc {

OdbcRecordset::OdbcRecordset(std::shared_ptr<OdbcConnection> connection, std::string sql,
                             RecordsetType type, std::string table)
    : connection_(std::move(connection)), sql_(std::move(sql)), type_(type),
      table_(std::move(table)), statement_(std::make_unique<Statement>(connection_)) {
    // The query runs at construction, so a bad query raises before the recordset is returned.
    Run();
}

const Statement& OdbcRecordset::OpenStatement() const {
    if (!statement_)
        Raise(dberr::ObjectClosed, "ODBC: the recordset is closed");
    return *statement_;
}

void OdbcRecordset::Raise(int number, const std::string& description) const {
    connection_->Raise(number, description);
}

// Runs the statement (again) and stands on its first row.
void OdbcRecordset::Run() {
    // This raises ObjectClosed after Close. The earlier result set must be closed before the same
    // statement handle can execute again.
    OpenStatement();
    newRow_.reset();
    statement_->CloseCursor();
    statement_->ExecDirect(sql_);
    columns_ = DescribeColumns(*statement_, IsUpdatable());
    // An action statement has run by now and leaves an empty recordset without fields.
    bool any = !columns_.empty() && Fetch();
    bof_ = eof_ = !any;
    position_ = any ? 1 : 0;
    // count_ never goes down, so rerunning after a MoveLast keeps the full count.
    count_ = std::max(count_, position_);
}

// Reads the next row into row_; at the end row_ keeps the last row read.
bool OdbcRecordset::Fetch() {
    SQLRETURN rc = SQLFetch(statement_->Handle());
    if (rc == SQL_NO_DATA)
        return false;
    statement_->Check(rc);
    std::vector<Variant> row;
    row.reserve(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i)
        row.push_back(ReadValue(*statement_, static_cast<int>(i), columns_[i]));
    row_ = std::move(row);
    return true;
}

void OdbcRecordset::Advance() {
    if (!Fetch()) {
        eof_ = true;
        return;
    }
    ++position_;
    count_ = std::max(count_, position_);
}

bool OdbcRecordset::IsBOF() const {
    OpenStatement();
    return bof_;
}

bool OdbcRecordset::IsEOF() const {
    OpenStatement();
    return eof_;
}

void OdbcRecordset::MoveNext() {
    OpenStatement();
    if (eof_)
        Raise(dberr::NoCurrentRecord, "ODBC: no current record");
    newRow_.reset();
    Advance();
}

void OdbcRecordset::MoveFirst() {
    Run();
}

void OdbcRecordset::MoveLast() {
    // At the end of the stream nothing is left to fetch, so the statement is rerun first.
    if (OpenStatement(), eof_)
        Run();
    // With 3 rows the loop stops at position 3 with eof_ set. The line after clears it, so row 3,
    // still in row_, is current; only an empty result stays at EOF.
    while (!eof_)
        Advance();
    // The stream is exhausted; the last row read is the current one.
    eof_ = position_ == 0;
}

long OdbcRecordset::RecordCount() const {
    OpenStatement();
    return count_;
}

int OdbcRecordset::FieldCount() const {
    OpenStatement();
    return static_cast<int>(columns_.size());
}

void OdbcRecordset::CheckPosition(int position) const {
    if (position < 0 || position >= static_cast<int>(columns_.size()))
        Raise(dberr::NoSuchField,
              "ODBC: there is no field at position " + std::to_string(position));
}

const FieldInfo& OdbcRecordset::Field(int position) const {
    OpenStatement();
    CheckPosition(position);
    return columns_[static_cast<std::size_t>(position)].info;
}

int OdbcRecordset::PositionOf(const std::string& name) const {
    // PostgreSQL folds unquoted names to lower case, so names are matched
    // without regard to case.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (EqualNoCase(columns_[i].info.name, name))
            return static_cast<int>(i);
    Raise(dberr::NoSuchField, "ODBC: there is no field named " + name);
}

Variant OdbcRecordset::Value(const std::string& name) const {
    OpenStatement();
    return Value(PositionOf(name));
}

Variant OdbcRecordset::Value(int position) const {
    OpenStatement();
    CheckPosition(position);
    // bof_ and eof_ are both false only after a successful fetch, so row_ then holds the current
    // row.
    if (bof_ || eof_)
        Raise(dberr::NoCurrentRecord, "ODBC: no current record");
    return row_[static_cast<std::size_t>(position)];
}

void OdbcRecordset::FindFirst(const std::string& criteria) {
    OpenStatement();
    FindCriteria test(criteria);
    Run();
    // The criteria are built before the rerun, and the scan stops on the first matching row or at
    // EOF.
    while (!eof_ && !test.Matches(*this))
        Advance();
}

bool OdbcRecordset::IsUpdatable() const {
    return type_ == RecordsetType::Dynaset && !connection_->IsReadOnly();
}

void OdbcRecordset::AddNew() {
    OpenStatement();
    if (!IsUpdatable())
        Raise(dberr::ReadOnly, "ODBC: the recordset is read-only");
    // Called only for its check, so a recordset with no single source table raises here rather
    // than at Update.
    InsertTarget();
    // One empty entry per column; any entry left unset is left out of the INSERT.
    newRow_.emplace(columns_.size());
}

void OdbcRecordset::SetValue(const std::string& name, const Variant& value) {
    OpenStatement();
    SetValue(PositionOf(name), value);
}

void OdbcRecordset::SetValue(int position, const Variant& value) {
    OpenStatement();
    CheckPosition(position);
    if (!newRow_)
        Raise(dberr::UpdateWithoutAddNew, "ODBC: a field is set without AddNew");
    (*newRow_)[static_cast<std::size_t>(position)] = value;
}

// The table that receives new rows: the one every column comes from, or the
// table the recordset was opened on by name.
std::string OdbcRecordset::InsertTarget() const {
    if (columns_.empty())
        Raise(dberr::NotUpdatable, "ODBC: the recordset has no fields to add a row to");
    const std::string& first = columns_.front().info.sourceTable;
    // Every column must report the same non-empty source table. A join or computed column fails
    // this test and falls back to the name the recordset was opened on.
    bool oneTable = !first.empty() && std::all_of(columns_.begin(), columns_.end(), [&](auto& c) {
        return c.info.sourceTable == first;
    });
    if (oneTable)
        return connection_->QuoteIdentifier(first);
    if (!table_.empty())
        return table_;
    Raise(dberr::NotUpdatable,
          "ODBC: the recordset does not come from one table and cannot be updated");
}

std::string OdbcRecordset::InsertStatement(const std::vector<int>& assigned) const {
    std::string sql = "INSERT INTO " + InsertTarget();
    if (assigned.empty())
        return sql + " DEFAULT VALUES";
    std::string names;
    std::string markers;
    for (int position : assigned) {
        const FieldInfo& info = columns_[static_cast<std::size_t>(position)].info;
        // The driver's source column name is preferred over the result's label, which an alias may
        // have changed.
        const std::string& column = info.sourceField.empty() ? info.name : info.sourceField;
        names += (names.empty() ? "" : ", ") + connection_->QuoteIdentifier(column);
        markers += markers.empty() ? "?" : ", ?";
    }
    return sql + " (" + names + ") VALUES (" + markers + ")";
}

void OdbcRecordset::Update() {
    OpenStatement();
    if (!newRow_)
        Raise(dberr::UpdateWithoutAddNew, "ODBC: Update without AddNew");
    std::vector<int> assigned;
    for (std::size_t i = 0; i < newRow_->size(); ++i)
        if ((*newRow_)[i])
            assigned.push_back(static_cast<int>(i));

    Statement insert(connection_);
    ParameterSet parameters;
    for (int position : assigned) {
        auto index = static_cast<std::size_t>(position);
        // Parameters are bound in the order of assigned, the same order InsertStatement writes the
        // markers in. The ParameterSet's buffers stay alive until ExecDirect returns.
        parameters.Bind(insert, *(*newRow_)[index], columns_[index]);
    }
    insert.ExecDirect(InsertStatement(assigned));
    newRow_.reset();
    // The inserted row is counted, but the current position does not move to it.
    ++count_;
}

void OdbcRecordset::Close() {
    // Freeing the statement makes later calls raise ObjectClosed through OpenStatement.
    statement_.reset();
    newRow_.reset();
}

} // namespace tv::odbc
