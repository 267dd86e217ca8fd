#pragma once

#include "platform/Database.h"

#include <string>
#include <string_view>

namespace tv {

// The engine error for a failed SQLite call: the result code (extended codes
// included) and SQLite's message give the number (DbErrorNumbers.h); the
// description is SQLite's message, the statement when there is one, and the
// database file.
DbError SqliteError(int rc, std::string_view message, std::string_view statement,
                    const std::string& path);

} // namespace tv
