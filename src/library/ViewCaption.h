#pragma once

#include <string>
#include <string_view>

namespace tv {

// The caption of a view field as the grid shows it: leading blanks and
// control characters dropped, every word with its first letter in capitals
// and the rest in lower case, runs of blanks (control characters count as
// blanks) shrunk to one, trimmed. "  CODICE  trend" gives "Codice Trend";
// accented letters change case too ("UNITÀ" gives "Unità").
std::string NormaliseCaption(std::string_view caption);

} // namespace tv
