#pragma once

#include "platform/Database.h"
#include "trenddata/TrendWindowState.h"

#include <cstdint>
#include <string>

namespace tv {

// The description of a code in one of the description tables (TBL_AREE,
// TBL_TIPOVAL, TBL_STAZIONI): column 0 of the row whose COD_TAB is the code,
// or the empty text when no row has it.
std::string LookupDescription(Recordset& table, std::int32_t code);

// The statement that reads the pens of a trend, phase item first, curve pens
// in PV_IND_1 order.
std::string PenQuery(std::int16_t code);

// Reads the definition of trend `code` into the record: the TRENDH header,
// the pens and the descriptions of their area, value type and station.
// Recordsets on the definition tables are opened with `options`. Returns
// false, leaving the record as it was, when TRENDH has no such trend. Raises
// DbError for a failure of the database and RunTimeError for a value that
// does not fit its field or a trend of more than eight curve pens.
bool ReadTrendDefinition(Database& db, std::int16_t code, int options, TrendWindowState& state);

} // namespace tv
