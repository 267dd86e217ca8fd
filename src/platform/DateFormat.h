#pragma once

#include "platform/Format.h"

#include <string>
#include <string_view>

namespace tv {

// The date-pattern half of Format: a valid day number written with a date
// pattern.
std::string FormatDate(double dayNumber, std::string_view pattern, const FormatSettings& settings);

} // namespace tv
