#pragma once

#include <string>
#include <string_view>

namespace tv {

// Blanks, tabs and line ends removed from both ends.
std::string Trim(std::string_view text);
// ASCII upper and lower case; other bytes unchanged.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

} // namespace tv
