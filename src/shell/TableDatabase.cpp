/*
 * Opens and labels the database of a table-list entry, and tells whether a path is one of the
 * entries' database files. All three go through TableDatabaseName.
 */
#include "shell/TableDatabase.h"

#include "platform/DatabaseFile.h"
#include "platform/Paths.h"
#include "shell/Environment.h"
#include "shell/TableList.h"

namespace tv {

std::unique_ptr<Database> OpenTableDatabase(const TableEntry& entry, bool readOnly) {
    // The first false is the exclusive flag; readOnly is passed straight through.
    return OpenDatabase(TableDatabaseName(entry), false, readOnly, entry.Connect);
}

std::string TableDatabaseLabel(const TableEntry& entry) {
    if (entry.DbType >= 20)
        return "ODBC;DSN=" + entry.DbName + ";UID=" + entry.UserID;
    return ResolvePath(TableDatabaseName(entry));
}

bool IsTableDatabaseFile(const std::string& path) {
    for (const TableEntry& entry : Env().TableList) {
        // Only type-0 entries that have a name are compared; dBase folders and ODBC sources are
        // skipped.
        if (entry.DbType != 0 || entry.DbName.empty())
            continue;
        if (IsDatabaseOrCompanion(path, ResolvePath(TableDatabaseName(entry))))
            return true;
    }
    return false;
}

} // namespace tv
