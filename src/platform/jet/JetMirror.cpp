/*
 * Copies a Jet file's tables into a new SQLite file. WriteJetMirror drives MirrorWriter in a fixed
 * order. Its constructor opens the target and starts one transaction. Table is called once per
 * table with an open cursor: it creates the table, inserts each row through one prepared statement
 * and then adds the indexes. Commit ends the transaction and closes the file. A failing SQLite
 * call that goes through Check throws SqliteError naming the statement and the target, and the
 * transaction is then never committed.
 */
#include "platform/jet/JetMirror.h"

#include "platform/DayNumber.h"
#include "platform/jet/JetFile.h"
#include "platform/sqlite/JetSql.h"
#include "platform/sqlite/SqliteErrors.h"

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace tv {

namespace {

// The declared type of a mirror column: the engine reads the Jet type back
// from it, and SQLite's affinity keeps the value as written (texts never turn
// into numbers; currency and decimal values stay text where a double would
// round them).
std::string DeclaredType(const JetColumn& column) {
    switch (column.type) {
    case JetType::Boolean:
        return "BIT";
    case JetType::Byte:
        return "BYTE";
    case JetType::Integer:
        return "SMALLINT";
    case JetType::Long:
        return "LONG";
    case JetType::Currency:
        return "CURRENCY";
    case JetType::Single:
        return "FLOAT";
    case JetType::Double:
        return "DOUBLE";
    case JetType::Date:
        return "DATETIME";
    case JetType::Text:
        // A text column with no declared length is given 255, so a length of 0 yields
        // VARCHAR(255).
        return "VARCHAR(" + std::to_string(column.length > 0 ? column.length : 255) + ")";
    case JetType::Memo:
        return "LONGTEXT";
    case JetType::Binary:
        return "BINARY";
    case JetType::Ole:
        return "LONGBINARY";
    case JetType::Decimal:
        return "DECIMAL";
    case JetType::Guid:
        // 38 characters hold a GUID in its braced text form.
        return "VARCHAR(38)";
    // Other has no type of its own and falls through to BLOB below.
    case JetType::Other:
        break;
    }
    return "BLOB";
}

// Deleters for unique_ptr, so the connection and the prepared statement are released when an
// exception leaves the writer.
struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

class MirrorWriter {
public:
    explicit MirrorWriter(const std::string& target) : target_(target) {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(target.c_str(), &db,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                           SQLITE_OPEN_EXCLUSIVE | SQLITE_OPEN_NOMUTEX,
                                       nullptr);
        // SQLite usually hands back a handle even when opening fails. Taking ownership before
        // Check means the handle is closed on the throw, and its error message can still be read.
        db_.reset(db);
        Check(rc, "open");
        // The file is complete only once it is renamed into place, so a
        // failure halfway needs no journal.
        Run("PRAGMA journal_mode = OFF");
        Run("PRAGMA synchronous = OFF");
        // All tables, rows and indexes go into this single transaction, which Commit ends.
        Run("BEGIN");
    }

    void Table(JetFile::Cursor& cursor) {
        const JetTableDefinition& table = cursor.Definition();
        // Both statements are built in one pass over the columns, with one ? placeholder per
        // column: three columns give VALUES (?, ?, ?).
        std::string create = "CREATE TABLE " + QuoteSqlName(table.name) + " (";
        std::string insert = "INSERT INTO " + QuoteSqlName(table.name) + " VALUES (";
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            create += (c ? ", " : "") + QuoteSqlName(table.columns[c].name) + " " +
                      DeclaredType(table.columns[c]);
            insert += c ? ", ?" : "?";
        }
        Run(create + ")");
        // With no columns there is no insert statement to prepare, and no rows or indexes are
        // written.
        if (table.columns.empty())
            return;
        const std::unique_ptr<sqlite3_stmt, Finalize> statement(Prepare(insert + ")"));
        std::vector<JetCell> cells;
        while (cursor.Next(cells)) {
            for (std::size_t c = 0; c < cells.size(); ++c)
                Bind(statement.get(), static_cast<int>(c) + 1, cells[c], table.columns[c].type);
            Check(sqlite3_step(statement.get()), insert);
            // Reset lets the same statement run again for the next row; the next round of Bind
            // replaces every binding.
            sqlite3_reset(statement.get());
        }
        // Indexes come after the rows, so each insert writes only the table.
        for (const std::vector<int>& index : table.indexes)
            Index(table, index);
    }

    void Commit() {
        Run("COMMIT");
        // The handle is released from db_ first so the deleter cannot close it a second time; if
        // close fails, Check finds no db_ and takes its message from sqlite3_errstr.
        Check(sqlite3_close(db_.release()), "close");
    }

private:
    void Index(const JetTableDefinition& table, const std::vector<int>& columns) {
        // Index names are numbered across the whole file (jet_index_1, jet_index_2, ...) because
        // SQLite index names must be unique in a database, not only within a table.
        std::string sql = "CREATE INDEX " +
                          QuoteSqlName("jet_index_" + std::to_string(++indexes_)) + " ON " +
                          QuoteSqlName(table.name) + " (";
        for (std::size_t k = 0; k < columns.size(); ++k)
            sql += (k ? ", " : "") +
                   QuoteSqlName(table.columns[static_cast<std::size_t>(columns[k])].name);
        Run(sql + ")");
    }

    // Dates go in the storage form of dates; a day number outside the years
    // that form can write stays a number, which the engine reads as a date too.
    void Bind(sqlite3_stmt* statement, int position, const JetCell& cell, JetType type) {
        switch (cell.kind) {
        case JetCell::Kind::Null:
            sqlite3_bind_null(statement, position);
            return;
        case JetCell::Kind::Integer:
            sqlite3_bind_int64(statement, position, cell.integer);
            return;
        case JetCell::Kind::Real:
            if (type == JetType::Date && IsValidDayNumber(cell.real)) {
                const std::string text = ToIsoDateTime(cell.real);
                // The ISO text is a local that dies on return, so SQLite must copy it
                // (SQLITE_TRANSIENT).
                sqlite3_bind_text(statement, position, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
                return;
            }
            sqlite3_bind_double(statement, position, cell.real);
            return;
        case JetCell::Kind::Text:
            // SQLITE_STATIC binds without copying, so cell.text must stay unchanged until
            // sqlite3_step runs; Table steps before it reads the next row into cells.
            sqlite3_bind_text(statement, position, cell.text.data(),
                              static_cast<int>(cell.text.size()), SQLITE_STATIC);
            return;
        case JetCell::Kind::Bytes:
            // Byte cells carry their bytes in the text member.
            sqlite3_bind_blob(statement, position, cell.text.data(),
                              static_cast<int>(cell.text.size()), SQLITE_STATIC);
            return;
        }
    }

    sqlite3_stmt* Prepare(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &statement, nullptr), sql);
        return statement;
    }

    void Run(const std::string& sql) {
        Check(sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr), sql);
    }

    void Check(int rc, const std::string& statement) const {
        // sqlite3_step reports success as SQLITE_DONE or SQLITE_ROW rather than SQLITE_OK, so all
        // three pass.
        if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW)
            return;
        const char* message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
        throw SqliteError(rc, message, statement, target_);
    }

    std::string target_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    // Counter behind the index names, shared by all tables of the file.
    int indexes_ = 0;
};

} // namespace

void WriteJetMirror(const JetFile& jet, const std::string& target) {
    // On any exception below, the writer is destroyed without committing.
    MirrorWriter writer(target);
    for (const std::string& name : jet.TableNames())
        writer.Table(*jet.OpenTable(name));
    writer.Commit();
}

} // namespace tv
