#include "shell/TableDatabase.h"

#include "platform/Paths.h"
#include "shell/Environment.h"
#include "shell/TableList.h"

#include <filesystem>

namespace tv {

std::unique_ptr<Database> OpenTableDatabase(const TableEntry& entry, bool readOnly) {
    return OpenDatabase(TableDatabaseName(entry), false, readOnly, entry.Connect);
}

std::string TableDatabaseLabel(const TableEntry& entry) {
    if (entry.DbType >= 20)
        return "ODBC;DSN=" + entry.DbName + ";UID=" + entry.UserID;
    return ResolvePath(TableDatabaseName(entry));
}

bool IsTableDatabaseFile(const std::string& path) {
    for (const TableEntry& entry : Env().TableList) {
        if (entry.DbType != 0 || entry.DbName.empty())
            continue;
        const std::string database = ResolvePath(TableDatabaseName(entry));
        for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            if (std::filesystem::equivalent(path, database + companion, ignored))
                return true;
        }
    }
    return false;
}

} // namespace tv
