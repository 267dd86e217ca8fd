#pragma once

#include "platform/Format.h"

#include <string>

namespace tv {

// What a value stands for when it is shown to the user.
enum class DisplayKind { Number = 1, Date = 2, Time = 3, DateTime = 4 };

// The one way the exports, the values table and the printed table turn a
// value into text:
// - Number: up to 15 significant digits (so arithmetic noise such as
//   12.340000000000002 shows as 12,34), the regional decimal separator and
//   the thousands separator every three digits of the integer part; very
//   large or very small magnitudes in exponent form ("1,5E+20").
// - Date: the regional short date.
// - Time: the regional long time.
// - DateTime: the date, one blank, the time. Midnight has a time like any
//   other moment, so a row at 00:00:00 is never left without its date and
//   time.
// A value that is not a day number (NaN, infinite, out of the calendar)
// shows as the number itself for the date and time kinds.
std::string DisplayText(double value, DisplayKind kind, const FormatSettings& settings);

// The same with the system's regional settings, which every other date and
// number on the screen follows.
std::string DisplayText(double value, DisplayKind kind);

} // namespace tv
