#pragma once

#include "platform/Format.h"
#include "platform/Surface.h"

#include <string>
#include <string_view>

namespace tv {

// A number in the short form of a spreadsheet cell too narrow for it: three
// significant digits and a power of ten, "1,00E+40", "-2,50E-07", with the
// regional decimal separator. Values that are not numbers are written as
// Format writes them.
std::string ShortNumber(double value, const FormatSettings& settings);

// The text of a value label: the value in the pen's format, or in the short
// form when that text is wider than `room` pixels on the surface and the
// short form is narrower.
std::string ValueLabel(const Surface& surface, double value, std::string_view valueFormat,
                       double room, const FormatSettings& settings);

} // namespace tv
