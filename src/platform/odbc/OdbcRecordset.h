#pragma once

#include "platform/Database.h"
#include "platform/odbc/OdbcColumns.h"

#include <memory>
#include <optional>
#include <vector>

namespace tv::odbc {

// The rows of one statement, streamed forward from the driver. Moving back to
// the first row runs the statement again; moving to the last row reads every
// remaining row, which makes the count exact.
class OdbcRecordset final : public Recordset {
public:
    // `table` is the table the recordset was opened on by name, "" for a statement.
    OdbcRecordset(std::shared_ptr<OdbcConnection> connection, std::string sql, RecordsetType type,
                  std::string table);

    bool IsBOF() const override;
    bool IsEOF() const override;
    void MoveNext() override;
    void MoveFirst() override;
    void MoveLast() override;
    long RecordCount() const override;

    int FieldCount() const override;
    const FieldInfo& Field(int position) const override;
    Variant Value(const std::string& name) const override;
    Variant Value(int position) const override;

    void FindFirst(const std::string& criteria) override;

    void AddNew() override;
    void SetValue(const std::string& name, const Variant& value) override;
    void SetValue(int position, const Variant& value) override;
    void Update() override;

    void Close() override;

private:
    void Run();
    bool IsUpdatable() const;
    bool Fetch();
    void Advance();
    const Statement& OpenStatement() const;
    int PositionOf(const std::string& name) const;
    void CheckPosition(int position) const;
    std::string InsertTarget() const;
    std::string InsertStatement(const std::vector<int>& assigned) const;
    [[noreturn]] void Raise(int number, const std::string& description) const;

    std::shared_ptr<OdbcConnection> connection_;
    std::string sql_;
    RecordsetType type_;
    std::string table_;
    std::unique_ptr<Statement> statement_;
    std::vector<OdbcColumn> columns_;
    std::vector<Variant> row_;
    // 1-based number of the current row in the statement's order.
    long position_ = 0;
    // The highest row number reached, plus the rows appended here.
    long count_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    // The row being built between AddNew and Update; unset fields are left out.
    std::optional<std::vector<std::optional<Variant>>> newRow_;
};

} // namespace tv::odbc
