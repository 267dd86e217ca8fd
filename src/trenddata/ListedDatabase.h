#pragma once

#include "platform/Database.h"
#include "shell/SystemConfig.h"

#include <memory>

namespace tv {

// Opens the database of a table-list entry, not exclusive, with the entry's
// connect string: an ODBC installation (RecordsetOptions non-zero) by the
// connect string alone, any other by the file DbPath\DbName.MDB. A read-only
// database waits for a writer's lock before it fails, so the acquisition can
// write meanwhile. Raises DbError.
std::unique_ptr<Database> OpenListedDatabase(const TableEntry& entry, bool readOnly);

} // namespace tv
