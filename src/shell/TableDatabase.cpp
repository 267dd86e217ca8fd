#include "shell/TableDatabase.h"

#include "platform/Paths.h"
#include "shell/TableList.h"

namespace tv {

std::unique_ptr<Database> OpenTableDatabase(const TableEntry& entry, bool readOnly) {
    return OpenDatabase(TableDatabaseName(entry), false, readOnly, entry.Connect);
}

std::string TableDatabaseLabel(const TableEntry& entry) {
    if (entry.DbType >= 20)
        return "ODBC;DSN=" + entry.DbName + ";UID=" + entry.UserID;
    return ResolvePath(TableDatabaseName(entry));
}

} // namespace tv
