/*
 * Opens a table-list entry's database: an empty name when RecordsetOptions is non-zero, otherwise
 * the path DbPath\DbName.MDB, such as C:\Data and Log giving C:\Data\Log.MDB.
 */
#include "trenddata/ListedDatabase.h"

#include "shell/Environment.h"

namespace tv {

std::unique_ptr<Database> OpenListedDatabase(const TableEntry& entry, bool readOnly) {
    const std::string name =
        Env().App.RecordsetOptions != 0 ? "" : entry.DbPath + "\\" + entry.DbName + ".MDB";
    return OpenDatabase(name, false, readOnly, entry.Connect);
}

} // namespace tv
