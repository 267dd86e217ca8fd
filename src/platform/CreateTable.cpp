#include "platform/CreateTable.h"

#include "platform/Paths.h"
#include "platform/TableSchemas.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tv {

namespace fs = std::filesystem;

namespace {

// Creation waits this long for an acquisition program that is writing.
constexpr int BusyTimeoutMs = 5000;

struct CreateError {
    int number;
    std::string description;
};

enum class FileKind { Missing, Sqlite, Jet, Other };

// An empty file counts as an SQLite database without tables: SQLite itself
// starts a new database in it.
FileKind Probe(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error))
        return FileKind::Missing;
    std::ifstream in(file, std::ios::binary);
    std::array<char, 20> header{};
    in.read(header.data(), header.size());
    const auto got = in.gcount();
    if (got == 0)
        return FileKind::Sqlite;
    if (got >= 16 && std::memcmp(header.data(), "SQLite format 3", 16) == 0)
        return FileKind::Sqlite;
    if (got >= 19 && (std::memcmp(header.data() + 4, "Standard Jet DB", 15) == 0 ||
                      std::memcmp(header.data() + 4, "Standard ACE DB", 15) == 0))
        return FileKind::Jet;
    return FileKind::Other;
}

int NumberOf(int sqliteCode) {
    switch (sqliteCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return CreateLocked;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return CreateCannotOpen;
    case SQLITE_NOTADB:
        return CreateNotDatabase;
    default:
        return CreateFailed;
    }
}

class Connection {
public:
    Connection(const fs::path& file, bool create) {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        const int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const CreateError error = Error(rc, "cannot open " + file.string());
            sqlite3_close_v2(db_);
            throw error;
        }
        sqlite3_busy_timeout(db_, BusyTimeoutMs);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Run(const std::string& sql) {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        const std::string text = message ? message : "";
        sqlite3_free(message);
        if (rc != SQLITE_OK)
            throw Error(rc, text);
    }

    // Tables are matched without regard to case, as SQLite itself does.
    bool HasTable(const std::string& name) {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_,
                                    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                                    "name = ?1 COLLATE NOCASE",
                                    -1, &statement, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw Error(rc, "cannot read the tables");
        return rc == SQLITE_ROW;
    }

    void CreateTable(const TableSchema& schema) {
        Run("BEGIN IMMEDIATE");
        try {
            for (const std::string& statement : CreateTableStatements(schema))
                Run(statement);
            Run("COMMIT");
        } catch (const CreateError&) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        if (schema.concurrentWriter)
            Run("PRAGMA journal_mode = WAL");
    }

private:
    CreateError Error(int rc, const std::string& what) const {
        const std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return {NumberOf(rc), what.empty() ? detail : what + ": " + detail};
    }

    sqlite3* db_ = nullptr;
};

void RemoveDatabaseFiles(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(file.string() + suffix, ignored);
}

void CreateIn(const fs::path& file, const std::string& tblName) {
    const FileKind kind = Probe(file);
    if (kind == FileKind::Jet)
        throw CreateError{CreateReadOnlyFormat,
                          file.string() + " is a Jet database: it is read, never written"};
    if (kind == FileKind::Other)
        throw CreateError{CreateNotDatabase, file.string() + " is not a database"};
    const TableSchema* schema = FindTableSchema(tblName);
    if (kind == FileKind::Missing) {
        if (!schema)
            throw CreateError{CreateUnknownTable, "no definition for the table " + tblName};
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error)
            throw CreateError{CreateCannotOpen, "cannot create the folder " +
                                                    file.parent_path().string() + ": " +
                                                    error.message()};
    }
    try {
        Connection db(file, kind == FileKind::Missing);
        if (db.HasTable(tblName))
            return;
        if (!schema)
            throw CreateError{CreateUnknownTable, "no definition for the table " + tblName};
        db.CreateTable(*schema);
    } catch (const CreateError&) {
        if (kind == FileKind::Missing)
            RemoveDatabaseFiles(file);
        throw;
    }
}

} // namespace

int VL_CreateTable(int dbType, const std::string& dbPath, const std::string& dbName,
                   const std::string& tblName, std::string* description) {
    try {
        if (dbType >= 20)
            return 0;
        if (dbType != 0)
            throw CreateError{CreateUnsupportedType,
                              "database type " + std::to_string(dbType) + " is not supported"};
        CreateIn(ResolvePath(JoinPath(dbPath, dbName + ".MDB")), tblName);
        return 0;
    } catch (const CreateError& error) {
        if (description)
            *description = error.description;
        return error.number;
    }
}

} // namespace tv
