#pragma once

#include "platform/Database.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3_stmt;

namespace tv {

class SqliteConnection;

// A forward-streaming cursor over one SQLite statement: rows are stepped one
// at a time and never copied, so a month of data log costs no memory. Moving
// back to the first row runs the statement again; MoveLast steps to the end
// to count the rows and then runs it again up to the last one.
class SqliteRecordset final : public Recordset {
public:
    // sql is SQLite text; table, when not empty, is the table the recordset
    // was opened on (AddNew writes there).
    SqliteRecordset(std::shared_ptr<SqliteConnection> connection, std::string sql,
                    std::string table, RecordsetType type);
    ~SqliteRecordset() override;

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
    double NumberValue(int position) const override;

    void FindFirst(const std::string& criteria) override;

    void AddNew() override;
    void SetValue(const std::string& name, const Variant& value) override;
    void SetValue(int position, const Variant& value) override;
    void Update() override;

    void Close() override;

private:
    // How values of a column are handed out beyond SQLite's own types.
    enum class Storage { Plain, Date, Boolean };

    void Restart();
    bool Advance();
    void DescribeFields();
    void RequireOpen() const;
    void RequireRow() const;
    int PositionOf(const std::string& name) const;
    int CheckedPosition(int position) const;
    std::string UpdateTable() const;

    std::shared_ptr<SqliteConnection> connection_;
    sqlite3_stmt* statement_ = nullptr;
    std::string sql_;
    std::string table_;
    RecordsetType type_;
    std::vector<FieldInfo> fields_;
    std::vector<Storage> storage_;
    long position_ = 0; // index of the current row; the row count at EOF
    long count_ = 0;    // rows visited so far
    bool bof_ = true;
    bool eof_ = true;
    std::optional<std::vector<std::optional<Variant>>> pending_; // the row AddNew builds
};

} // namespace tv
