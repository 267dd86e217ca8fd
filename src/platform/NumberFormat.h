#pragma once

#include "platform/Format.h"

#include <string>
#include <string_view>

namespace tv {

// The number-pattern half of Format: a finite number written with a number
// pattern.
std::string FormatNumber(double value, std::string_view pattern, const FormatSettings& settings);

} // namespace tv
