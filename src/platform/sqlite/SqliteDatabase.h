#pragma once

#include "platform/Database.h"

#include <memory>
#include <string>

namespace tv {

struct SqliteOpenOptions {
    // Holds the file's lock from open to close, so no other connection can
    // read (read-only) or read and write (read-write) meanwhile.
    bool exclusive = false;
    // Never writes to the file; works while another process writes in WAL mode.
    bool readOnly = false;
    // How long a statement waits for a lock another connection holds before
    // it fails with dberr::Locked.
    int busyTimeoutMs = 5000;
};

// Opens an existing SQLite database file (a missing file is an error, never
// created). Statements given to the database and its recordsets are written
// in the Jet dialect and translated (JetSql.h) unless passed through with
// dbSQLPassThrough.
std::unique_ptr<Database> OpenSqliteDatabase(const std::string& path,
                                             const SqliteOpenOptions& options = {});

} // namespace tv
