#pragma once

#include "platform/Variant.h"

#include <cstdint>
#include <string>

namespace tv {

// A value as a literal of SQL text, by the database field type it is compared
// with: numbers and booleans (types 1-7) in plain decimal, dates (8) as
// #mm/dd/yyyy hh:nn:ss# or, for an ODBC source (database type 20),
// 'mm/dd/yyyy hh:nn:ss', texts (10, 12) quoted with every ' doubled, long
// binary (11) as its text; any other type gives the empty text. A date
// outside 1 Jan 100 to LastMoment throws RunTimeError (Overflow).
std::string SqlLiteral(const Variant& value, std::int16_t fieldType, std::int16_t dbType);

} // namespace tv
