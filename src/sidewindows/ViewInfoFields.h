#pragma once

#include <optional>
#include <string>

namespace tv {

// The texts of the time-window dialog's start fields, read the way the
// dialog accepts them when the focus leaves a field.

// A date alone, day/month/year ("05/12/2026", "5/12/2026"): its day number.
// A time, a blank text or an impossible day ("31/02/2026") is no date.
std::optional<double> DayOfText(const std::string& text);

// An hour (limit 24) or a minute (limit 60): one or two digits, blanks
// around them allowed, below the limit. "7.5", "+7" and letters are refused.
std::optional<int> ClockField(const std::string& text, int limit);

// Two digits: 7 -> "07".
std::string TwoDigits(int value);

// The start that the date, hour and minute texts name together; nullopt
// when any of them is refused above.
std::optional<double> StartOf(const std::string& day, const std::string& hour,
                              const std::string& minute);

} // namespace tv
