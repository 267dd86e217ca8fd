#pragma once

#include "platform/Database.h"

#include <array>
#include <string>

namespace tv {

// The tables a historical archive holds and the working database is built of.
inline constexpr std::array<const char*, 3> ArchiveTables{"Colori", "Fasi", "DOREVOZ"};

// Appends the colour, phase and data-log rows of the archive file to the
// working database `target`. The archive is attached read-only. Colour and
// phase rows are all appended. A data-log row whose item, station and start
// time a row already in the target has is taken once; one whose record
// number is taken gets a new one. Raises DbError on the first failure (a
// missing table or column, a file that is no database, a full disk).
void MergeArchive(Database& target, const std::string& archive);

// Raises DbError (NoSuchTable) when the database lacks one of ArchiveTables.
void RequireArchiveTables(Database& db);

} // namespace tv
