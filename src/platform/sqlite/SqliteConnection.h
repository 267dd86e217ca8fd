#pragma once

#include "platform/sqlite/SqliteDatabase.h"

#include <set>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tv {

class SqliteRecordset;

// One open SQLite connection shared by a database and its recordsets; it
// stays valid until the last of them lets it go.
class SqliteConnection {
public:
    SqliteConnection(const std::string& path, const SqliteOpenOptions& options);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The handle; raises DbError (ObjectClosed) after Close.
    sqlite3* Handle() const;
    const std::string& Path() const { return path_; }

    // Compiles one statement; a failure raises DbError naming the statement.
    sqlite3_stmt* Prepare(const std::string& sql) const;
    // Raises the DbError of a failed call (rc) on this connection.
    [[noreturn]] void Raise(int rc, std::string_view statement = {}) const;

    // Attaches the existing SQLite file under the alias; the path goes in as
    // a bound value, so no character of it can change the statement. A
    // missing file, or one that is no SQLite database, raises DbError and is
    // not attached. A file attached read-only is never written, whatever
    // the statements ask.
    void Attach(const std::string& path, const std::string& alias, bool readOnly = false) const;
    void Detach(const std::string& alias) const;

    // Closes every recordset still open, then the connection.
    void Close();

    void Register(SqliteRecordset* recordset) { recordsets_.insert(recordset); }
    void Unregister(SqliteRecordset* recordset) { recordsets_.erase(recordset); }

    // Runs one statement to its end.
    void Run(const std::string& sql) const;

private:
    void TakeExclusiveLock() const;
    void CloseHandle();

    sqlite3* db_ = nullptr;
    std::string path_;
    bool readOnly_ = false;
    // Whether the file's -wal file was there before this connection opened
    // (asked by read-only connections only, the ones that may remove it).
    bool walExisted_ = true;
    std::set<SqliteRecordset*> recordsets_;
};

// A compiled statement that finalizes itself.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const;
};

} // namespace tv
