#pragma once

#include "platform/Variant.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv {

// Every failure of the engine raises this error: a number (DbErrorNumbers.h)
// and a description.
class DbError : public std::runtime_error {
public:
    DbError(int number, const std::string& description)
        : std::runtime_error(description), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

enum class RecordsetType { Dynaset, ReadOnly };

// Option of OpenRecordset: the SQL text goes to an ODBC source unchanged.
constexpr int dbSQLPassThrough = 64;

// Field types, numbered as the SQL-literal helpers of the callers number them
// (1 boolean .. 7 double, 8 date, 10 text, 11 binary, 12 memo).
enum class FieldType {
    Boolean = 1,
    Integer = 3,
    Long = 4,
    Double = 7,
    Date = 8,
    Text = 10,
    Binary = 11,
    Memo = 12
};

// Bits of FieldInfo::attributes.
constexpr int dbFixedField = 1;     // fixed size: numbers, dates, booleans
constexpr int dbVariableField = 2;  // text, memo, binary
constexpr int dbAutoIncrField = 16; // numbered by the engine on insert
constexpr int dbUpdatableField = 32;

// Values of FieldInfo::collatingOrder.
constexpr int dbSortUndefined = -1; // not a text field
constexpr int dbSortGeneral = 1033; // text, compared without regard to case

struct FieldInfo {
    std::string name;
    FieldType type = FieldType::Text;
    int size = 0;
    int attributes = 0;
    int collatingOrder = 0;
    std::string sourceField;
    std::string sourceTable;
};

// A cursor over the rows of a statement or a table, in the statement's order.
class Recordset {
public:
    virtual ~Recordset() = default;

    virtual bool IsBOF() const = 0;
    virtual bool IsEOF() const = 0;
    // MoveNext at EOF raises DbError (NoCurrentRecord); MoveFirst and
    // MoveLast on an empty recordset leave it at BOF and EOF.
    virtual void MoveNext() = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    // Rows visited so far; exact after MoveLast.
    virtual long RecordCount() const = 0;

    virtual int FieldCount() const = 0;
    virtual const FieldInfo& Field(int position) const = 0;
    // Field values; null comes back as a null Variant, a date as a DateValue,
    // a boolean as bool. Names are matched without regard to case; positions
    // follow the column order of the table or select list. A missing field
    // raises DbError (NoSuchField), a read at BOF/EOF DbError (NoCurrentRecord).
    virtual Variant Value(const std::string& name) const = 0;
    virtual Variant Value(int position) const = 0;
    // The value at a position as a number, as ToNumber(Value(position)) reads
    // it; an engine may answer without building the value, which counts when
    // a month of rows is read.
    virtual double NumberValue(int position) const { return ToNumber(Value(position)); }

    // Positions on the first row that matches the criteria ("COD_TAB = 5",
    // comparisons joined with AND / OR, see FindCriteria.h); IsEOF() when
    // none does.
    virtual void FindFirst(const std::string& criteria) = 0;

    // AddNew starts a new row, SetValue fills its fields, Update appends it
    // to the table; the current row does not move.
    virtual void AddNew() = 0;
    virtual void SetValue(const std::string& name, const Variant& value) = 0;
    virtual void SetValue(int position, const Variant& value) = 0;
    virtual void Update() = 0;

    virtual void Close() = 0;
};

class Database {
public:
    virtual ~Database() = default;

    virtual std::unique_ptr<Recordset> OpenRecordset(const std::string& sqlOrTable,
                                                     RecordsetType type = RecordsetType::Dynaset,
                                                     int options = 0) = 0;
    // Runs an action statement, also "INSERT INTO t IN 'file' SELECT ...".
    virtual void Execute(const std::string& sql, int options = 0) = 0;
    // Closes the recordsets still open and releases the file.
    virtual void Close() = 0;

    // Makes the tables of another database file readable in this database's
    // statements as alias.table until DetachFile, without ever writing to
    // it. The path is handed to the engine as a value, never as statement
    // text. Sources that cannot attach files raise DbError
    // (UnsupportedSource).
    virtual void AttachReadOnly(const std::string& path, const std::string& alias);
    virtual void DetachFile(const std::string& alias);
};

// Opens a database the way the configuration names it: a database file (name
// is its path, connect ""), a dBase folder (connect "Dbase III;"/"Dbase IV;"),
// or an ODBC source (name "", connect "ODBC;DSN=...;UID=...;PWD=...;").
// A file name goes through ResolvePath ("\" separators, any case); a missing
// file is an error, never created. What a file is comes from its first
// bytes, read through the engine's own descriptor. SQLite files are opened
// (sqlite/SqliteDatabase.h); an empty file, a file of another kind, Jet
// files, dBase folders and other sources raise DbError with a clear
// description naming the file.
std::unique_ptr<Database> OpenDatabase(const std::string& name, bool exclusive, bool readOnly,
                                       const std::string& connect);

} // namespace tv
