#pragma once

#include "platform/Database.h"
#include "shell/SystemConfig.h"

#include <memory>
#include <string>

namespace tv {

// Opens the database of a table-list entry by its type, not exclusive: the
// file DbPath\DbName.MDB (type 0), the dBase folder (types 1, 2) or the ODBC
// source (type 20 and above), with the entry's connect string. A read-only
// database waits for a writer's lock before it fails, so the acquisition can
// write meanwhile. Raises DbError when it cannot be opened.
std::unique_ptr<Database> OpenTableDatabase(const TableEntry& entry, bool readOnly);

// The entry's database as the user is shown it: the file or folder path as
// found on disk, or "ODBC;DSN=...;UID=..." for an ODBC source, never with
// its password.
std::string TableDatabaseLabel(const TableEntry& entry);

// Whether `path` is, on disk, the database file of a table-list entry or
// one of its -wal, -shm or -journal companions, whatever the spelling of
// the path. Only the engine ever opens those; the check reads no file.
bool IsTableDatabaseFile(const std::string& path);

} // namespace tv
