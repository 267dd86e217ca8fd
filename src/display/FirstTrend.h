#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tv {

// A trend code written as text: a whole number in decimal, within the range
// of trend codes; blanks around it are ignored. nullopt for anything else.
std::optional<std::int16_t> ParseTrendCode(const std::string& text);

// The trend code a command line asks for: the whole line is a trend code.
// Any other line (also "INI_FILE" or "WIN_REG") asks for none, and the view
// chooser opens instead.
std::optional<std::int16_t> FirstTrendCode(const std::string& commandLine);

} // namespace tv
