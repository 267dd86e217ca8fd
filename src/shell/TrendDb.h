#pragma once

#include <cstdint>
#include <string>

namespace tv {

// Opens the trend database (Env().TrendDb) read-write, not exclusive: type 0
// the file `name`, types 1 and 2 the dBase folder of `name`, type 20 the ODBC
// connect string `name`. Returns 0 on success, 91 for any other type, the
// error number of the failure otherwise (the previous TrendDb stays), with
// the engine's description of it in `reason` when given.
std::int16_t VL_OpenDBaseByType(const std::string& name, std::int16_t dbType,
                                std::string* reason = nullptr);

// Opens the trend database the way the frame does at load: the database of
// table "TRENDH", or the connect string of table-list entry 1 when TRENDH is
// not listed. Returns what VL_OpenDBaseByType returns; `entryName` gets the
// trimmed database name of the entry used, for the message of a failure, and
// `reason` the description of the failure when given.
std::int16_t OpenTrendDb(std::string& entryName, std::string* reason = nullptr);

// Closes and releases the trend database.
void CloseTrendDb();

} // namespace tv
