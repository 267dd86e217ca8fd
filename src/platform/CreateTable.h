#pragma once

#include <string>

namespace tv {

// Makes sure the table of one table-list entry exists. For a database file
// (type 0: dbPath/dbName.MDB, the folder and the file are created when
// missing) the table is created from its built-in definition
// (TableSchemas.h) when it is not there yet. Tables of ODBC sources (type 20
// and above) belong to their server and are left alone. Returns 0 when the
// table exists or was created, otherwise the number of the engine error
// (DbErrorNumbers.h) that prevented it, with its description in
// *description when given: NoSuchTable for a table without a built-in
// definition, CannotOpenFile for a folder or file that cannot be created,
// JetFileNotSupported for a genuine Jet file (never written),
// NotADatabase for a file that exists but is empty or of another kind (never
// turned into a database), UnsupportedSource for dBase folders and unknown types,
// Locked when another program holds the database. A file this call created
// is removed again when creating the table fails.
int VL_CreateTable(int dbType, const std::string& dbPath, const std::string& dbName,
                   const std::string& tblName, std::string* description = nullptr);

// The same for a database file named by its path, for the files whose names
// are fixed rather than configured ("storico_vuoto.mdb", archive files).
int CreateTableInFile(const std::string& file, const std::string& tblName,
                      std::string* description = nullptr);

} // namespace tv
