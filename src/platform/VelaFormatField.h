#pragma once

#include <cstdint>
#include <string>

namespace tv {

// Where the database access class connects: a database file, or a server
// database through ODBC.
enum class VelaProvider : std::int16_t { Jet = 1, SqlServer = 2 };

// The SQL literal of `value` for a column of type `columnType`: ADO type codes
// on a database file, the DATA_TYPE codes of sp_columns on a server. Text
// comes back quoted with every quote doubled, so a value never ends the
// literal it is written in. A value that is no literal of its column's type
// (a word for a number, a date that is none, a type this class does not
// write) raises std::invalid_argument naming the value.
std::string FormatField(const std::string& value, int columnType, bool nullable,
                        VelaProvider provider);

// `value` between single quotes with every quote inside doubled.
std::string QuotedText(const std::string& value);

// 2 when the regional decimal separator is the comma ("1,5" reads as 1.5), else 1.
std::int16_t TestRegionalSettings();

// The number text with its decimal separator `oldSep` exchanged for `newSep`.
std::string ChangeCommaWithDot(const std::string& text, const std::string& oldSep,
                               const std::string& newSep);

// `text` with every occurrence of `search` replaced.
std::string ReplaceStr(const std::string& text, const std::string& search,
                       const std::string& replacement);

} // namespace tv
