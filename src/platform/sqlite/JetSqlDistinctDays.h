#pragma once

#include "platform/JetLexer.h"

#include <optional>
#include <string>
#include <vector>

namespace tv {

// "SELECT DISTINCT Format(C, 'pattern') AS A FROM T WHERE C IS NOT NULL",
// with a pattern that shows only the day of a date ("yyyy/mm/dd"), lists the
// days present in T. Run as written it formats every row of the table. When
// an index of the table as this system creates it serves C (C first, or
// second after a grouping column such as the station), the statement becomes
// a walk that seeks the first and the last value of each day through that
// index: one seek per day (and group) whatever the number of rows, in the
// order of the listed texts.
//
// The same texts as formatting every row come out for dates stored as ISO
// text or as day numbers; any other value is visited one by one. A text that
// starts with a valid day but carries an unreadable time is listed only when
// it is the first or the last value of its day.
//
// Returns the SQLite statement, or nullopt for any other statement (and for a
// table this system does not know, which may have no index to seek through).
std::optional<std::string> DistinctDaysPlan(const std::vector<JetToken>& tokens);

} // namespace tv
