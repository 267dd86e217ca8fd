#pragma once

#include <string>

namespace tv {

// Names of the data-log database in the database list: the current data and
// the working copy built from historical archives.
inline constexpr const char* CurrentDataLogName = "datalog";
inline constexpr const char* HistoricalDataLogName = "dbStorico";

// The working copy of historical mode: "dbStorico.mdb" in the database folder.
std::string HistoricalDbPath();

// Deletes the working copy when it exists; throws
// std::filesystem::filesystem_error when it exists and cannot be deleted.
void DeleteHistoricalDb();

} // namespace tv
