/*
 * Turns a failed SQLite call into a DbError. The error number comes from the primary result code,
 * refined by the message for plain SQLITE_ERROR and by the extended code for constraint failures.
 * The description joins the message, the statement when given and the database path.
 */
#include "platform/sqlite/SqliteErrors.h"

#include "platform/DbErrorNumbers.h"

#include <sqlite3.h>

namespace tv {
namespace {

// SQLITE_ERROR covers many faults; its message tells them apart.
int NumberOfPlainError(std::string_view message) {
    // Tests match SQLite's English message prefixes; a message worded any other way falls to
    // General.
    if (message.starts_with("no such table"))
        return dberr::NoSuchTable;
    if (message.starts_with("no such column") ||
        message.find("has no column named") != std::string_view::npos)
        return dberr::NoSuchColumn;
    if (message.starts_with("no such function"))
        return dberr::NoSuchFunction;
    // "syntax error" is searched anywhere because SQLite puts it after a 'near "X":' prefix.
    if (message.find("syntax error") != std::string_view::npos ||
        message.starts_with("incomplete input") || message.starts_with("unrecognized token"))
        return dberr::SyntaxError;
    return dberr::General;
}

int NumberOfConstraint(int rc) {
    // The full extended code is tested here, so the caller must pass rc unmasked.
    switch (rc) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return dberr::DuplicateKey;
    case SQLITE_CONSTRAINT_NOTNULL:
        return dberr::RequiredField;
    default:
        return dberr::ConstraintViolation;
    }
}

int NumberOf(int rc, std::string_view message) {
    // Masking with 0xff reduces an extended code to its primary one, e.g. SQLITE_CONSTRAINT_UNIQUE
    // (2067) becomes SQLITE_CONSTRAINT (19).
    switch (rc & 0xff) {
    case SQLITE_ERROR:
        return NumberOfPlainError(message);
    case SQLITE_BUSY:
    // Both a busy file and a locked table report Locked, so callers see one kind of lock failure.
    case SQLITE_LOCKED:
        return dberr::Locked;
    case SQLITE_NOTADB:
        return dberr::NotADatabase;
    case SQLITE_CORRUPT:
        return dberr::CorruptDatabase;
    case SQLITE_READONLY:
        return dberr::ReadOnly;
    case SQLITE_FULL:
        return dberr::DiskFull;
    case SQLITE_IOERR:
        return dberr::DiskIo;
    case SQLITE_NOMEM:
        return dberr::OutOfMemory;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return dberr::CannotOpenFile;
    case SQLITE_MISMATCH:
        return dberr::TypeMismatch;
    case SQLITE_CONSTRAINT:
        return NumberOfConstraint(rc);
    default:
        return dberr::General;
    }
}

} // namespace

DbError SqliteError(int rc, std::string_view message, std::string_view statement,
                    const std::string& path) {
    // An empty message falls back to SQLite's generic text for the code.
    std::string description(message.empty() ? sqlite3_errstr(rc) : message);
    if (!statement.empty())
        description += " in statement: " + std::string(statement);
    description += " (database " + path + ")";
    // The number is taken from the raw message, not the description, so the appended statement
    // text cannot match a prefix test.
    return DbError(NumberOf(rc, message), description);
}

} // namespace tv
