#pragma once

#include <string_view>

namespace tv {

// Compares two UTF-8 texts without regard to case: INI sections and keys and
// path components are all matched this way.
bool EqualNoCase(std::string_view a, std::string_view b);

} // namespace tv
