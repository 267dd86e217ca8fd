#include "shell/TableDatabase.h"

#include "platform/Paths.h"
#include "shell/TableList.h"

namespace tv {

namespace {

bool IsOdbc(const TableEntry& entry) {
    return entry.DbType >= 20;
}

} // namespace

std::unique_ptr<Database> OpenTableDatabase(const TableEntry& entry, bool readOnly) {
    const std::string connect = IsOdbc(entry) ? OdbcConnect(entry) : DbaseConnect(entry.DbType);
    return OpenDatabase(TableDatabaseName(entry), false, readOnly, connect);
}

std::string TableDatabaseLabel(const TableEntry& entry) {
    if (IsOdbc(entry))
        return "ODBC;DSN=" + entry.DbName + ";UID=" + entry.UserID;
    return ResolvePath(TableDatabaseName(entry));
}

} // namespace tv
