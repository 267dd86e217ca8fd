#pragma once

#include "shell/SystemConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// Index of the first entry whose table name matches, trimmed and without
// regard to case; -1 when none does.
std::int16_t FindTable(const std::vector<TableEntry>& tables, const std::string& tableName);
std::int16_t FindTable(const std::string& tableName);
// The entry through which the data log (table Dorevoz) is read; null when
// the list has none.
TableEntry* DataLogEntry();

// Connect string of a dBase database type; "" for the others.
std::string DbaseConnect(std::int16_t dbType);

// "ODBC;DSN=...;UID=...;PWD=...;LOGINTIMEOUT=60;" for an ODBC entry.
std::string OdbcConnect(const TableEntry& entry);

// The database a table entry names, as OpenDatabase takes it: the file
// DbPath\DbName.MDB for type 0, the folder for dBase types, "" for ODBC.
std::string TableDatabaseName(const TableEntry& entry);

} // namespace tv

namespace tv {

// Fills the table list from section "Tables" of the INI file: entry 0 is
// always the event-log table; invalid entries are left out.
void ReadTableList(const std::string& iniFile);

} // namespace tv
