#pragma once

struct sqlite3;

namespace tv {

// Registers Format(value, pattern) on the connection, so statements can
// format inside SQL as they do in the Jet dialect ("select distinct
// Format([LOG_START], 'yyyy/mm/dd') ..."). Dates stored as ISO text and
// numbers go through the one Format engine (Format.h); NULL stays NULL; a
// text that is neither a date nor a number comes back unchanged.
void RegisterFormatFunction(sqlite3* db);

} // namespace tv
