#pragma once

#include <array>
#include <string>
#include <string_view>
#include <system_error>

namespace tv {

// What a database file is, told by its first bytes.
enum class DatabaseFileKind { Sqlite, Jet };

// How many first bytes of a file DatabaseKindOf needs.
inline constexpr std::size_t DatabaseHeaderSize = 20;

// Raises DbError when the path names no file a database could be in: missing
// (FileNotFound), a folder or a device (CannotOpenFile). Only the file's
// status is asked for; no descriptor of the file is opened, so this is safe
// while connections of this process hold the file.
void RequireDatabaseFile(const std::string& path);

// The files SQLite keeps beside a database file, by the suffix of their name.
inline constexpr std::array<const char*, 3> DatabaseCompanionSuffixes{"-journal", "-wal", "-shm"};

// Whether `path` is, on disk, the database file or one of its -journal, -wal
// and -shm companions, whatever the spelling of either path. Only the files'
// status is asked for; nothing is opened.
bool IsDatabaseOrCompanion(const std::string& path, const std::string& database);

// Removes a database file and its -journal, -wal and -shm companions, only
// ever when no connection of this process has the file open. Missing files
// are no failure; the first file that cannot be removed is told in `error`.
void RemoveDatabaseFiles(const std::string& path, std::error_code& error);
// The same for the companions alone.
void RemoveDatabaseCompanions(const std::string& path, std::error_code& error);

// What the first bytes of a file (up to DatabaseHeaderSize) say it is: a
// SQLite database, or a Jet/ACE database ("Standard Jet DB" / "Standard ACE
// DB" at offset 4). Raises DbError (NotADatabase) for an empty file or a file
// of any other kind, naming the path.
DatabaseFileKind DatabaseKindOf(std::string_view header, const std::string& path);

} // namespace tv
