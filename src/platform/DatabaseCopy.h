#pragma once

#include <string>

namespace tv {

// Copies the database file `source` into the new file `target` through the
// engine: the source is opened read-only and every committed row, those
// still in its write-ahead log included, goes into the copy. Raises DbError
// naming the file at fault: a source that is missing or no SQLite database
// (NotADatabase, JetFileNotSupported), a target that already exists
// (CannotOpenFile) or cannot be written (DiskFull, CannotOpenFile...). A
// failed copy leaves no target behind.
void CopyDatabaseFile(const std::string& source, const std::string& target);

} // namespace tv
