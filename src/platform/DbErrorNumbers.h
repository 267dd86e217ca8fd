#pragma once

// Stable numbers of the errors the database engine layer raises (DbError).
// Every backend maps its own failures onto these, so a number in an error
// report means the same thing whatever engine produced it.
namespace tv::dberr {

inline constexpr int General = 3000;             // any failure not listed below
inline constexpr int UpdateWithoutAddNew = 3020; // SetValue / Update with no AddNew pending
inline constexpr int NoCurrentRecord = 3021;     // value or move at BOF / EOF
inline constexpr int DuplicateKey = 3022;        // a unique index or primary key refused a row
inline constexpr int FileNotFound = 3024;        // the database file (or an IN file) is missing
inline constexpr int DiskFull = 3026;
inline constexpr int ReadOnly = 3027; // writing through a read-only database or recordset
inline constexpr int OutOfMemory = 3035;
inline constexpr int DiskIo = 3043;          // the operating system failed a read or write
inline constexpr int CorruptDatabase = 3049; // the file is damaged
inline constexpr int CannotOpenFile = 3051;  // no permission, a folder, or similar
inline constexpr int NoSuchColumn = 3061;    // a statement names a column that does not exist
inline constexpr int SyntaxError = 3075;     // the statement cannot be parsed
inline constexpr int CriteriaSyntax = 3077;  // a FindFirst criterion cannot be parsed
inline constexpr int NoSuchTable = 3078;
inline constexpr int NoSuchFunction = 3085;
inline constexpr int OdbcCallFailed = 3146; // an ODBC source refused a statement (no closer number)
inline constexpr int OdbcConnectFailed = 3151; // an ODBC source could not be reached or logged into
inline constexpr int UnsupportedSource = 3170; // dBase folders, unknown connect strings
inline constexpr int JetFileNotSupported = 3171; // a genuine Jet/ACE file where SQLite was asked for
inline constexpr int NotUpdatable = 3251;        // AddNew on a recordset that maps to no table
inline constexpr int Locked = 3260;              // another connection holds the lock too long
inline constexpr int NoSuchField = 3265;         // a field name or position the recordset lacks
inline constexpr int RequiredField = 3314;       // NULL into a NOT NULL column
inline constexpr int ConstraintViolation = 3317; // any other constraint refused the change
inline constexpr int NotADatabase = 3343;        // a file that is no database this layer knows
inline constexpr int ObjectClosed = 3420;        // use of a closed database or recordset
inline constexpr int TypeMismatch = 3464;

} // namespace tv::dberr
