#pragma once

#include "platform/Database.h"

#include <ostream>

namespace tv {

// Writes every remaining row of a recordset as CSV (RFC 4180): a header line
// with the column names, then one line a row. Dates as "yyyy-mm-dd
// hh:nn:ss" (with ".fff" when they have milliseconds), numbers as the shortest
// text that reads back to the same value, booleans as -1/0, binary values as
// "0x" and their bytes in hexadecimal, NULL as an empty field and an empty
// text as "". Returns the number of rows written.
long WriteRecordsetCsv(Recordset& rows, std::ostream& out);

// A CSV field: the text as it is, or between quotes (inner quotes doubled)
// when it holds a separator, a quote or a line end.
std::string CsvField(const std::string& text);

} // namespace tv
