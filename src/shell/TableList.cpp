/*
 * Lookup and naming helpers over Env().TableList. FindTable searches by table name, and
 * DataLogEntry finds the Dorevoz entry through it. The other functions build the connect string
 * and the database name that each entry type needs.
 */
#include "shell/TableList.h"

#include "platform/Text.h"
#include "shell/Environment.h"

namespace tv {

std::int16_t FindTable(const std::vector<TableEntry>& tables, const std::string& tableName) {
    // Both sides are trimmed and compared without regard to case, so " dorevoz " matches
    // "DOREVOZ".
    const std::string_view wanted = Trim(tableName);
    for (size_t i = 0; i < tables.size(); ++i) {
        if (EqualNoCase(Trim(tables[i].TblName), wanted))
            return static_cast<std::int16_t>(i);
    }
    return -1;
}

std::int16_t FindTable(const std::string& tableName) {
    return FindTable(Env().TableList, tableName);
}

TableEntry* DataLogEntry() {
    const std::int16_t index = FindTable("Dorevoz");
    // The pointer points into the vector and becomes invalid when the table list is resized or
    // refilled.
    return index < 0 ? nullptr : &Env().TableList[static_cast<std::size_t>(index)];
}

std::string DbaseConnect(std::int16_t dbType) {
    if (dbType == 1)
        return "Dbase III;";
    if (dbType == 2)
        return "Dbase IV;";
    return "";
}

std::string OdbcConnect(const TableEntry& entry) {
    return "ODBC;DSN=" + entry.DbName + ";UID=" + entry.UserID + ";PWD=" + entry.Password +
           ";LOGINTIMEOUT=60;";
}

std::string TableDatabaseName(const TableEntry& entry) {
    if (entry.DbType >= 20)
        return "";
    if (entry.DbType == 1 || entry.DbType == 2)
        return entry.DbPath;
    // DbPath "C:\Data" with DbName "VELA" gives "C:\Data\VELA.MDB"; an empty DbPath gives
    // "\VELA.MDB".
    return entry.DbPath + "\\" + entry.DbName + ".MDB";
}

} // namespace tv
