#pragma once

#include <string>

namespace tv {

// What a database file is, told by its first bytes.
enum class DatabaseFileKind { Sqlite, Jet };

// Reads the header of the file: a SQLite database, or a Jet/ACE database
// ("Standard Jet DB" / "Standard ACE DB" at offset 4). Raises DbError when the
// file is missing (FileNotFound), is a folder or cannot be read
// (CannotOpenFile), or is neither (NotADatabase). Never creates or changes
// the file.
DatabaseFileKind CheckDatabaseFile(const std::string& path);

} // namespace tv
