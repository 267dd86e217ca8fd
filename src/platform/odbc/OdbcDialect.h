#pragma once

#include <string>
#include <string_view>

namespace tv::odbc {

// Turns a statement written in the Jet dialect into one any ODBC driver reads,
// changing only what standard SQL writes otherwise:
// - #date# literals become ODBC escapes ({ts '2026-04-11 06:00:00'},
//   {d '...'}, {t '...'}), which the driver renders for its server whatever
//   date order the server reads;
// - [Name] becomes Name when it is a plain name, so that a server folding
//   unquoted names (PostgreSQL: to lower case) finds the table it created from
//   unquoted names; any other bracketed name is quoted with `identifierQuote`;
// - "text" becomes 'text' (standard SQL reads "..." as a name);
// - DELETE * FROM becomes DELETE FROM.
// Everything else, the inside of text literals included, is left as written.
// Raises DbError (SyntaxError) on an unclosed literal or an invalid date.
std::string TranslateJetForOdbc(std::string_view jetSql, const std::string& identifierQuote);

// The text between `quote`s, an inner quote doubled; unchanged when `quote`
// is empty (a source that has no quoting).
std::string Quoted(std::string_view text, const std::string& quote);

} // namespace tv::odbc
