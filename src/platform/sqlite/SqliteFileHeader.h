#pragma once

#include "platform/DatabaseFile.h"

#include <string>

struct sqlite3;

namespace tv {

// What the file a connection has open under `schema` ("main" or the alias of
// an attached file) is, read through the connection's own descriptor. The
// file is never opened a second time: on Linux, closing any descriptor of a
// file releases every POSIX lock the process holds on it, SQLite's included,
// and a writer in another process would then take the database for unused,
// checkpoint and delete its WAL under this process's readers. Raises DbError
// as DatabaseKindOf does, naming `path`, or CannotOpenFile when the bytes
// cannot be read.
DatabaseFileKind ReadDatabaseKind(sqlite3* db, const char* schema, const std::string& path);

// What the file at `path` is, read through a connection of its own that
// opens nothing but the file and is closed at once. SQLite keeps the
// descriptor of a file that other connections of the process hold locks on
// until they let them go, so this is safe while the file is open elsewhere
// in the process. Raises DbError as RequireDatabaseFile and ReadDatabaseKind
// do.
DatabaseFileKind ProbeDatabaseFile(const std::string& path);

} // namespace tv
