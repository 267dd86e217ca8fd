#include "platform/CVelaDB.h"

#include "platform/DatabaseCopy.h"
#include "platform/DatabaseFile.h"
#include "platform/DbErrorNumbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace tv {

namespace {

// Table names reach statements as they are written, so only plain names
// ("MultiLanguage", "dbo.Texts") are taken.
const std::string& TableName(const std::string& table) {
    const bool plain = !table.empty() && std::all_of(table.begin(), table.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
    if (!plain)
        throw DbError(dberr::NoSuchTable, "'" + table + "' is not a table name");
    return table;
}

// The ADO type code (file) or the sp_columns DATA_TYPE code (server) of an
// engine field type.
int TypeCode(FieldType type, bool server) {
    switch (type) {
    case FieldType::Boolean:
        return server ? -7 : 11;
    case FieldType::Integer:
        return server ? 5 : 2;
    case FieldType::Long:
        return server ? 4 : 3;
    case FieldType::Double:
        return server ? 8 : 5;
    case FieldType::Date:
        return server ? 11 : 7;
    case FieldType::Text:
        return server ? -9 : 202;
    case FieldType::Memo:
        return server ? -1 : 203;
    case FieldType::Binary:
        return server ? -2 : 205;
    }
    return 0;
}

std::string KeyOf(const std::string& table) {
    return UpperCase(table);
}

} // namespace

std::vector<VelaColumn> CVelaDB::TableStructure(const std::string& table) {
    return Guarded("TableStructure", [&] {
        const auto cached = structures_.find(KeyOf(table));
        if (cached != structures_.end())
            return cached->second;
        OpenConnectionIfNot();
        std::vector<VelaColumn> columns = ReadStructure(TableName(table));
        structures_[KeyOf(table)] = columns;
        return columns;
    });
}

// SQL Server describes a table through sp_columns; otherwise the engine's
// columns of the table give names and types, and a file's own schema says
// which columns refuse NULL.
std::vector<VelaColumn> CVelaDB::ReadStructure(const std::string& table) {
    if (!connection_)
        throw DbError(dberr::ObjectClosed, "the connection is not open");
    std::vector<VelaColumn> columns;
    if (IsSqlServer()) {
        const auto dot = table.find('.');
        if (dot != std::string::npos)
            connection_->Execute("USE " + table.substr(0, dot), dbSQLPassThrough);
        auto rs = connection_->OpenRecordset(
            "EXEC sp_columns @table_name = " + table.substr(dot == std::string::npos ? 0 : dot + 1),
            RecordsetType::ReadOnly, dbSQLPassThrough);
        for (; !rs->IsEOF(); rs->MoveNext())
            columns.push_back({ToText(rs->Value("COLUMN_NAME")),
                               static_cast<int>(ToNumber(rs->Value("DATA_TYPE"))),
                               ToNumber(rs->Value("NULLABLE")) != 0});
        return columns;
    }
    auto rs = connection_->OpenRecordset("SELECT * FROM " + table + " WHERE 1 = 0",
                                         RecordsetType::ReadOnly);
    for (int i = 0; i < rs->FieldCount(); ++i)
        columns.push_back({rs->Field(i).name, TypeCode(rs->Field(i).type, provider_ == 2), true});
    if (provider_ != 1)
        return columns;
    auto schema = connection_->OpenRecordset("PRAGMA table_info(" + QuotedText(table) + ")",
                                             RecordsetType::ReadOnly, dbSQLPassThrough);
    for (; !schema->IsEOF(); schema->MoveNext())
        for (VelaColumn& column : columns)
            if (EqualNoCase(column.name, ToText(schema->Value("name"))))
                column.nullable = ToNumber(schema->Value("notnull")) == 0;
    return columns;
}

// The open connection, opened first when there is none; raises the reason
// the opening gave when it failed.
Database& CVelaDB::RequireConnection() {
    if (!connection_)
        OpenConnection();
    if (!connection_)
        throw DbError(dberr::ObjectClosed, errorDescription_);
    return *connection_;
}

void CVelaDB::OpenRecSet(const std::string& sql, int options) {
    Guarded("OpenRecSet", [&] {
        recordset_.reset();
        Database& connection = RequireConnection();
        psStrSQL(sql);
        recordset_ = connection.OpenRecordset(sql, RecordsetType::ReadOnly, options);
    });
}

long CVelaDB::RowCount(const std::string& table) {
    auto rs = connection_->OpenRecordset("Select Count(*) as Num_Rec from " + table,
                                         RecordsetType::ReadOnly);
    return static_cast<long>(ToNumber(rs->Value("Num_Rec")));
}

// Builds a record statement from the table's columns and runs it; with
// countRows, the rows it wrote or deleted are told by the table's row count
// before and after (0 otherwise).
long CVelaDB::RunRecordStatement(const char* source, const std::string& table,
                                 const RecordBuilder& build, bool countRows) {
    const std::vector<VelaColumn> columns = TableStructure(table);
    if (error_)
        return 0;
    return Guarded(source, [&] {
        const long before = countRows ? RowCount(table) : 0;
        psStrSQL(build(columns, Dialect()));
        connection_->Execute(strSQL_);
        return countRows ? std::labs(RowCount(table) - before) : 0;
    });
}

long CVelaDB::INSERT_RECORD(const std::string& table, const std::vector<std::string>& pairs) {
    return RunRecordStatement("INSERT_RECORD", table,
                              [&](const auto& columns, const auto& dialect) {
                                  return InsertStatement(table, pairs, columns, dialect);
                              });
}

long CVelaDB::DELETE_RECORD(const std::string& table, const std::vector<std::string>& conditions) {
    return RunRecordStatement("DELETE_RECORD", table,
                              [&](const auto& columns, const auto& dialect) {
                                  return DeleteStatement(table, conditions, columns, dialect);
                              });
}

// An update keeps the row count: success gives 1.
long CVelaDB::MODIFY_RECORD(const std::string& table, const std::vector<std::string>& assignments,
                            const std::vector<std::string>& conditions) {
    RunRecordStatement(
        "MODIFY_RECORD", table,
        [&](const auto& columns, const auto& dialect) {
            return ModifyStatement(table, assignments, conditions, columns, dialect);
        },
        false);
    return error_ ? 0 : 1;
}

void CVelaDB::ExecuteSql(const std::string& sql) {
    Guarded("ExecuteSql", [&] {
        Database& connection = RequireConnection();
        if (!sql.empty())
            connection.Execute(sql);
    });
}

void CVelaDB::EmptyTable(const std::string& table) {
    Guarded("EmptyTable", [&] {
        if (!connected_ || !connection_)
            throw DbError(dberr::ObjectClosed, "the connection is not open");
        const std::string verb = provider_ == 1 ? "DELETE * FROM " : "DELETE FROM ";
        connection_->Execute(verb + TableName(table));
    });
}

// The file is copied compacted beside itself and the copy is then written
// back over it through the engine, so a failure on the way leaves the
// original as it was.
void CVelaDB::RepairCompactDatabases() {
    Guarded("RepairCompactDatabases", [&] {
        if (connection_)
            throw DbError(dberr::General, "the connection is open");
        if (provider_ != 1)
            throw DbError(dberr::UnsupportedSource, "only a database file is compacted");
        const std::filesystem::path source(dataBase_);
        std::filesystem::path copy = source;
        copy.replace_extension();
        copy += "New.mdb";
        std::filesystem::remove(copy);
        {
            std::unique_ptr<Database> db = OpenDatabase(dataBase_, true, false, "");
            db->Execute("VACUUM INTO " + QuotedText(copy.string()), dbSQLPassThrough);
            db->Close();
        }
        // The compacted copy goes back through the engine, never by a rename
        // over a file that other connections may hold open.
        OverwriteDatabaseFile(copy.string(), source.string());
        std::error_code ignored;
        RemoveDatabaseFiles(copy.string(), ignored);
    });
}

Variant CVelaDB::FieldValue(const std::string& field) const {
    if (!recordset_)
        throw DbError(dberr::ObjectClosed, "no recordset is open");
    return recordset_->Value(field);
}

std::string CVelaDB::sGetFieldVal(const std::string& field, bool trim) {
    return Guarded("sGetFieldVal", [&] {
        const std::string text = ToText(FieldValue(field));
        return trim ? std::string(Trim(text)) : text;
    });
}

std::string CVelaDB::sUcaseGetFieldVal(const std::string& field, bool trim) {
    return UpperCase(sGetFieldVal(field, trim));
}

double CVelaDB::fGetFieldVal(const std::string& field) {
    return Guarded("fGetFieldVal", [&] { return ToNumber(FieldValue(field)); });
}

long CVelaDB::nGetFieldVal(const std::string& field) {
    return Guarded("nGetFieldVal", [&] { return static_cast<long>(ToNumber(FieldValue(field))); });
}

double CVelaDB::dGetFieldVal(const std::string& field) {
    return Guarded("dGetFieldVal", [&] { return ToNumber(FieldValue(field)); });
}

} // namespace tv
