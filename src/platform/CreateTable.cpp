/*
 * Makes sure a named table exists in a SQLite database file, creating the folder, the file and the
 * table from its built-in schema when they are missing. VL_CreateTable turns a configured type and
 * name into a file path and hands it to CreateTableInFile, which turns any DbError into its number
 * and description. CreateIn decides whether the file is missing, then opens a Connection of its
 * own, which may create the file only in that case. It checks for the table and runs the schema's
 * statements in one immediate transaction. A file that this call created is removed again when a
 * DbError escapes.
 */
#include "platform/CreateTable.h"

#include "platform/Database.h"
#include "platform/DatabaseFile.h"
#include "platform/DbErrorNumbers.h"
#include "platform/Paths.h"
#include "platform/TableSchemas.h"
#include "platform/sqlite/SqliteErrors.h"
#include "platform/sqlite/SqliteFileHeader.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace tv {

namespace fs = std::filesystem;

namespace {

// Creation waits this long for an acquisition program that is writing.
constexpr int BusyTimeoutMs = 5000;

// Whether the file is still to be created; a folder or device in its place
// raises DbError.
bool Missing(const std::string& file) {
    std::error_code error;
    // With an error_code, exists never throws, and a failed check reports false, so an unreadable
    // path counts as missing.
    if (!fs::exists(file, error))
        return true;
    RequireDatabaseFile(file);
    return false;
}

// DDL is table creation's own business: it runs on a connection of its own,
// not through the engine layer, which never creates files.
class Connection {
public:
    Connection(const std::string& file, bool create) : file_(file) {
        // Without SQLITE_OPEN_CREATE, a file that vanished after Missing makes the open fail
        // instead of creating an empty file.
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const DbError error = Error(rc, "");
            // The error is built before closing because it reads sqlite3_errmsg from the handle,
            // which SQLite may allocate even when the open fails.
            sqlite3_close_v2(db_);
            throw error;
        }
        // Statements retry for up to BusyTimeoutMs while another connection holds the lock, and
        // only then fail with a busy error.
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
        // A file created just now has no header to check yet.
        if (!create)
            RequireWritableKind();
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Run(const std::string& sql) {
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw Error(rc, sql);
    }

    // Tables are matched without regard to case, as SQLite itself does.
    bool HasTable(const std::string& name) {
        const char* sql =
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        // Finalizing before the check releases the statement on every path; a null statement from
        // a failed prepare is harmless to finalize.
        sqlite3_finalize(statement);
        // A step gives SQLITE_ROW when the table exists and SQLITE_DONE when it does not; any
        // other code, including a failed prepare or bind, raises.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw Error(rc, sql);
        return rc == SQLITE_ROW;
    }

    void CreateTable(const TableSchema& schema) {
        // IMMEDIATE takes the write lock at once, so all the schema statements commit together or
        // are rolled back together.
        Run("BEGIN IMMEDIATE");
        try {
            for (const std::string& statement : CreateTableStatements(schema))
                Run(statement);
            Run("COMMIT");
        } catch (const DbError&) {
            // The result of ROLLBACK is ignored so that the original error is the one rethrown.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        // This runs after COMMIT because SQLite does not switch into WAL mode inside a
        // transaction.
        if (schema.concurrentWriter)
            Run("PRAGMA journal_mode = WAL");
    }

private:
    // A file that exists must be a SQLite database already: an empty,
    // damaged or foreign file is never turned into one, and a genuine Jet
    // file is read elsewhere, never written.
    void RequireWritableKind() {
        try {
            if (ReadDatabaseKind(db_, "main", file_) == DatabaseFileKind::Jet)
                throw DbError(dberr::JetFileNotSupported,
                              file_ + " is a Jet database: it is read, never written");
        } catch (...) {
            // A constructor that throws gets no destructor call, so the handle is closed here
            // before rethrowing.
            sqlite3_close_v2(db_);
            throw;
        }
    }

    DbError Error(int rc, const std::string& statement) const {
        // db_ is null when the open could not allocate a handle, so no message is read then.
        return SqliteError(rc, db_ ? sqlite3_errmsg(db_) : "", statement, file_);
    }

    std::string file_;
    sqlite3* db_ = nullptr;
};

DbError UnknownTable(const std::string& tblName) {
    return DbError(dberr::NoSuchTable, "no definition for the table " + tblName);
}

void CreateIn(const std::string& file, const std::string& tblName) {
    // The schema is looked up early, so a missing file with an unknown table fails before any
    // folder or file is made.
    const bool missing = Missing(file);
    const TableSchema* schema = FindTableSchema(tblName);
    if (missing) {
        if (!schema)
            throw UnknownTable(tblName);
        const fs::path folder = fs::path(file).parent_path();
        std::error_code error;
        fs::create_directories(folder, error);
        if (error)
            throw DbError(dberr::CannotOpenFile,
                          "cannot create the folder " + folder.string() + ": " + error.message());
    }
    try {
        // The connection may create the file only when Missing found none.
        Connection db(file, missing);
        // An existing table is accepted even when it has no built-in definition, and is never
        // altered.
        if (db.HasTable(tblName))
            return;
        if (!schema)
            throw UnknownTable(tblName);
        db.CreateTable(*schema);
    } catch (const DbError&) {
        std::error_code ignored;
        // Only files this call created are removed; the removal's own error is ignored so the
        // original DbError propagates.
        if (missing)
            RemoveDatabaseFiles(file, ignored);
        throw;
    }
}

} // namespace

int VL_CreateTable(int dbType, const std::string& dbPath, const std::string& dbName,
                   const std::string& tblName, std::string* description) {
    // Types 20 and above are left to their server and count as success.
    if (dbType >= 20)
        return 0;
    if (dbType != 0) {
        if (description)
            *description = "database type " + std::to_string(dbType) + " is not supported";
        return dberr::UnsupportedSource;
    }
    // For example, dbName "LOG" names the file LOG.MDB inside dbPath, and ResolvePath then finds
    // it on disk.
    return CreateTableInFile(ResolvePath(JoinPath(dbPath, dbName + ".MDB")), tblName, description);
}

int CreateTableInFile(const std::string& file, const std::string& tblName,
                      std::string* description) {
    // Only DbError becomes a return number; any other exception propagates to the caller.
    try {
        CreateIn(file, tblName);
        return 0;
    } catch (const DbError& error) {
        if (description)
            *description = error.what();
        return error.number();
    }
}

} // namespace tv
