#pragma once

#include "platform/VelaFormatField.h"

#include <string>
#include <vector>

namespace tv {

// A column of a table as the database access class knows it.
struct VelaColumn {
    std::string name;
    int type = 0; // ADO type on a database file, sp_columns DATA_TYPE on a server
    bool nullable = true;
};

// How the statements are written: literals for the provider, and the row
// lock hint that only SQL Server understands.
struct VelaDialect {
    VelaProvider provider = VelaProvider::Jet;
    bool rowLock = false;
};

// One element of a record list, "FIELD=value": the field up to the first
// "=", trimmed, and the value after it as written.
struct FieldPair {
    std::string field;
    std::string value;
};
FieldPair SplitPair(const std::string& element);

// The statements of the record builders. Every field must be a column of
// `columns` (matched without regard to case; the statement names it as the
// table does) and every value is written by FormatField for that column;
// anything else raises std::invalid_argument, so no statement is built from
// a name or a value the table does not know.
std::string InsertStatement(const std::string& table, const std::vector<std::string>& pairs,
                            const std::vector<VelaColumn>& columns, const VelaDialect& dialect);
std::string DeleteStatement(const std::string& table, const std::vector<std::string>& conditions,
                            const std::vector<VelaColumn>& columns, const VelaDialect& dialect);
std::string ModifyStatement(const std::string& table, const std::vector<std::string>& assignments,
                            const std::vector<std::string>& conditions,
                            const std::vector<VelaColumn>& columns, const VelaDialect& dialect);

} // namespace tv
