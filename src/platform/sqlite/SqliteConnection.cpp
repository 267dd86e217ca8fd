#include "platform/sqlite/SqliteConnection.h"

#include "platform/DbErrorNumbers.h"
#include "platform/jet/JetMirrorCache.h"
#include "platform/sqlite/SqliteErrors.h"
#include "platform/sqlite/SqliteFileHeader.h"
#include "platform/sqlite/SqliteFormatFunction.h"
#include "platform/sqlite/SqliteRecordset.h"

#include <cctype>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace tv {
namespace {

// A URI names the file exactly (no character of the path is taken as an
// option); "mode=rw" never creates a missing file, "mode=ro" never writes.
std::string FileUri(const std::string& path, const char* mode = "rw") {
    std::string absolute = std::filesystem::absolute(path).string();
    std::string uri = "file:";
    static constexpr char hex[] = "0123456789ABCDEF";
    for (unsigned char c : absolute) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
            continue;
        }
        uri += '%';
        uri += hex[c >> 4];
        uri += hex[c & 15];
    }
    return uri + "?mode=" + mode;
}

// Genuine Jet files are read through their mirror (JetMirrorCache.h), never
// by SQLite: the opener takes this error as the sign to open the mirror.
void RequireSqlite(DatabaseFileKind kind, const std::string& path) {
    if (kind == DatabaseFileKind::Jet)
        throw DbError(dberr::JetFileNotSupported, "A Jet database file: " + path);
}

} // namespace

void StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteConnection::SqliteConnection(const std::string& path, const SqliteOpenOptions& options)
    : path_(path), readOnly_(options.readOnly) {
    // A read-only database is opened read-write with every write refused
    // (query_only), so it takes part in WAL like any reader; it does not
    // checkpoint on close (see CloseHandle).
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READWRITE;
    std::error_code ignored;
    walExisted_ = !readOnly_ || std::filesystem::exists(path + "-wal", ignored);
    int rc = sqlite3_open_v2(FileUri(path).c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw SqliteError(rc, message, {}, path_);
    }
    try {
        RequireSqlite(ReadDatabaseKind(db_, "main", path_), path_);
        sqlite3_extended_result_codes(db_, 1);
        if (readOnly_) {
            Run("PRAGMA query_only = 1");
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        sqlite3_busy_timeout(db_, options.busyTimeoutMs);
        RegisterFormatFunction(db_);
        if (options.exclusive)
            TakeExclusiveLock();
        // Reading the schema now reports a damaged or locked file at open.
        Run("SELECT count(*) FROM sqlite_master");
    } catch (...) {
        CloseHandle();
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    CloseHandle();
}

// A reader leaves the WAL of the program that writes as it found it: it never
// checkpoints on close. The exception is a WAL that this connection brought
// into being and that is still empty: closing as SQLite does by default then
// removes the -wal and -shm files if no other connection is left (it takes
// the exclusive lock to know), and the checkpoint of an empty WAL writes
// nothing, so a read leaves no file behind it.
void SqliteConnection::CloseHandle() {
    std::error_code error;
    const std::string wal = path_ + "-wal";
    if (db_ && readOnly_ && !walExisted_ && std::filesystem::exists(wal, error) &&
        std::filesystem::file_size(wal, error) == 0 && !error)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3* SqliteConnection::Handle() const {
    if (!db_)
        throw DbError(dberr::ObjectClosed, "The database is closed (database " + path_ + ")");
    return db_;
}

sqlite3_stmt* SqliteConnection::Prepare(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    int rc =
        sqlite3_prepare_v2(Handle(), sql.c_str(), static_cast<int>(sql.size()), &statement, &tail);
    if (rc != SQLITE_OK)
        Raise(rc, sql);
    std::unique_ptr<sqlite3_stmt, StatementDeleter> owner(statement);
    std::string_view rest(tail);
    if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos)
        throw SqliteError(SQLITE_ERROR, "syntax error: more than one statement", sql, path_);
    if (!statement)
        throw SqliteError(SQLITE_ERROR, "syntax error: empty statement", sql, path_);
    return owner.release();
}

void SqliteConnection::Raise(int rc, std::string_view statement) const {
    throw SqliteError(rc, db_ ? sqlite3_errmsg(db_) : "", statement, path_);
}

void SqliteConnection::Run(const std::string& sql) const {
    std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(Prepare(sql));
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        Raise(rc, sql);
}

// In exclusive locking mode SQLite keeps every lock it takes until the
// connection closes: a write transaction takes the exclusive lock, a read
// the shared one, which keeps writers out.
void SqliteConnection::TakeExclusiveLock() const {
    Run("PRAGMA locking_mode = EXCLUSIVE");
    if (readOnly_)
        return;
    Run("BEGIN EXCLUSIVE");
    Run("COMMIT");
}

// A genuine Jet file is attached as its mirror, which is only ever read.
void SqliteConnection::Attach(const std::string& path, const std::string& alias,
                              bool readOnly) const {
    const bool jet = ProbeDatabaseFile(path) == DatabaseFileKind::Jet;
    const std::string file = jet ? JetMirrorOf(path) : path;
    std::string sql = "ATTACH DATABASE ?1 AS \"" + alias + "\"";
    std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(Prepare(sql));
    std::string uri = FileUri(file, readOnly || jet ? "ro" : "rw");
    sqlite3_bind_text(statement.get(), 1, uri.c_str(), static_cast<int>(uri.size()),
                      SQLITE_TRANSIENT);
    int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        throw SqliteError(rc, sqlite3_errmsg(db_), "ATTACH " + path, path_);
}

void SqliteConnection::Detach(const std::string& alias) const {
    Run("DETACH DATABASE \"" + alias + "\"");
}

void SqliteConnection::Close() {
    std::vector<SqliteRecordset*> open(recordsets_.begin(), recordsets_.end());
    for (auto* recordset : open)
        recordset->Close();
    CloseHandle();
}

} // namespace tv
