#include "platform/DatabaseCopy.h"

#include "platform/DatabaseFile.h"
#include "platform/DbErrorNumbers.h"
#include "platform/Paths.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteErrors.h"

#include <sqlite3.h>

#include <filesystem>

namespace tv {

namespace fs = std::filesystem;

namespace {

// Waits this long for another connection's lock on the target.
constexpr int TargetBusyMs = 5000;

// The backup copies page by page on a connection of its own to the target
// (a new file when `flags` allow creating one); the copy is a database of the
// same kind and content as its source.
void Backup(sqlite3* source, const std::string& target, int flags) {
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(target.c_str(), &copy, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(copy, TargetBusyMs);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        rc = sqlite3_errcode(copy);
    }
    if (rc == SQLITE_OK) {
        sqlite3_close_v2(copy);
        return;
    }
    const DbError error = SqliteError(rc, copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc),
                                      "copy to " + target, target);
    sqlite3_close_v2(copy);
    throw error;
}

} // namespace

void CopyDatabaseFile(const std::string& source, const std::string& target) {
    std::error_code error;
    if (fs::exists(target, error))
        throw DbError(dberr::CannotOpenFile, "The copy " + target + " exists already");
    const std::string file = ResolvePath(source);
    RequireDatabaseFile(file);
    SqliteOpenOptions options;
    options.readOnly = true;
    SqliteConnection from(file, options);
    try {
        Backup(from.Handle(), target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    } catch (const DbError&) {
        std::error_code ignored;
        RemoveDatabaseFiles(target, ignored);
        throw;
    }
}

void OverwriteDatabaseFile(const std::string& source, const std::string& target) {
    const std::string file = ResolvePath(source);
    RequireDatabaseFile(file);
    RequireDatabaseFile(target);
    SqliteOpenOptions options;
    options.readOnly = true;
    SqliteConnection from(file, options);
    Backup(from.Handle(), target, SQLITE_OPEN_READWRITE);
}

} // namespace tv
