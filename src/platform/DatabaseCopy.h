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

// Writes the whole content of the database file `source` over the existing
// database file `target` through the engine, as one write transaction of a
// connection to the target: other connections to it, of this process or of
// another, see the old content or the new one, never a file replaced under
// them. Raises DbError naming the file at fault; a failure leaves the target
// as it was.
void OverwriteDatabaseFile(const std::string& source, const std::string& target);

} // namespace tv
