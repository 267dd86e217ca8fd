#pragma once

#include <string>

namespace tv {

// Result numbers of VL_CreateTable besides 0.
constexpr int CreateUnknownTable = 3011;    // no built-in definition for the table
constexpr int CreateCannotOpen = 3051;      // the file or its folder cannot be created or opened
constexpr int CreateLocked = 3260;          // another program holds a lock on the database
constexpr int CreateReadOnlyFormat = 3027;  // a genuine Jet file: this system never writes one
constexpr int CreateNotDatabase = 3343;     // the file is neither an SQLite nor a Jet database
constexpr int CreateUnsupportedType = 3170; // dBase folders and unknown database types
constexpr int CreateFailed = 3000;          // any other failure of the database

// Makes sure the table of one table-list entry exists. For a database file
// (type 0: dbPath/dbName.MDB, the folder and the file are created when
// missing) the table is created from its built-in definition when it is not
// there yet. Tables of ODBC sources (type 20 and above) belong to their server
// and are left alone. Returns 0 when the table exists or was created,
// otherwise one of the numbers above, with its description in *description
// when given. A file this call created is removed again when creating the
// table fails.
int VL_CreateTable(int dbType, const std::string& dbPath, const std::string& dbName,
                   const std::string& tblName, std::string* description = nullptr);

} // namespace tv
