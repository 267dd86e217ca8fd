/*
 * Reads the first DatabaseHeaderSize bytes of a database file and lets DatabaseKindOf classify
 * them. ReadDatabaseKind reads through the descriptor SQLite already holds for a schema of an open
 * connection. ProbeDatabaseFile opens a read-only connection of its own for the read and closes it
 * whether the read succeeds or throws.
 */
#include "platform/sqlite/SqliteFileHeader.h"

#include "platform/Database.h"
#include "platform/DbErrorNumbers.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace tv {

DatabaseFileKind ReadDatabaseKind(sqlite3* db, const char* schema, const std::string& path) {
    sqlite3_file* file = nullptr;
    // Built once so every read failure throws the same error.
    const DbError unreadable(dberr::CannotOpenFile, "Cannot read the database file: " + path);
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        throw unreadable;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        throw unreadable;
    std::array<char, DatabaseHeaderSize> header{};
    // A file shorter than the header is read only up to its size, e.g. a 40-byte file gives length
    // 40; an empty file reads nothing and DatabaseKindOf gets an empty view.
    const int length = static_cast<int>(std::min<sqlite3_int64>(size, header.size()));
    if (length > 0 && file->pMethods->xRead(file, header.data(), length, 0) != SQLITE_OK)
        throw unreadable;
    return DatabaseKindOf(std::string_view(header.data(), static_cast<std::size_t>(length)), path);
}

DatabaseFileKind ProbeDatabaseFile(const std::string& path) {
    RequireDatabaseFile(path);
    sqlite3* db = nullptr;
    // SQLite can hand back a handle even when the open fails, so it is closed before throwing;
    // closing a null handle does nothing.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DbError(dberr::CannotOpenFile, "Cannot read the database file: " + path);
    }
    // The connection is closed on both the return and the throw path.
    try {
        const DatabaseFileKind kind = ReadDatabaseKind(db, "main", path);
        sqlite3_close_v2(db);
        return kind;
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
}

} // namespace tv
