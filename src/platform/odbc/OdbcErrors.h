#pragma once

#include <string_view>

namespace tv::odbc {

// The engine's error number (DbErrorNumbers.h) for an SQLSTATE, so that a
// missing table or a syntax error carries the same number from every
// backend; `fallback` when the state names nothing more precise. The
// driver's own native number goes into the description.
int ErrorNumberForState(std::string_view sqlState, int fallback);

} // namespace tv::odbc
