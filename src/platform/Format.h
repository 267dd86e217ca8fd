#pragma once

#include <string>
#include <string_view>

namespace tv {

// Regional settings the Format engine follows.
struct FormatSettings {
    char decimalSep = ',';
    char thousandSep = '.';
    char dateSep = '/';
    char timeSep = ':';
    std::string shortDate = "dd/mm/yy";
    std::string longTime = "hh:mm:ss";
};

// Formats a number or a day number with a pattern: date/time patterns
// ("dd/mm/yyyy", "Hh:Nn", "ddddd ttttt", ...) read the value as a day number,
// number patterns ("0.0", "#,##0.00", "##0.000;-##0.000") as a number.
//
// A pattern holding a digit place ("#" or "0") is a number pattern; any other
// pattern is a date pattern.
//
// Date patterns, letters without regard to case: "d"/"dd" day, "m"/"mm" month,
// or minute when the nearest field before it is an hour ("hh:mm"), "yy"/"yyyy"
// year, "h"/"hh" hour (24-hour), "n"/"nn" minute, "s"/"ss" second, "ddddd"
// the regional short date and "ttttt" the regional long time. Seconds are
// shown after rounding the value to the nearest millisecond. Every other
// character is copied as it stands, so "mm/dd/yyyy" always writes "/" (SQL
// date literals depend on it); only inside the regional short date and long
// time do "/" and ":" stand for the regional date and time separators. A value
// that is not a valid day number (NaN, infinite, outside the years 100..9999)
// gives the number itself in plain text ("NaN", "Inf", "1e+300") rather than a
// date.
//
// Number patterns: up to three sections separated by ";" — positive (and the
// pattern for all values when alone), negative, zero. A negative value
// formatted with the positive section gets a leading "-"; with its own
// section it is formatted as its magnitude, the section writing any sign
// itself. A value that rounds to zero with the chosen section counts as zero,
// so no "-0" appears. Within a section:
// - "." before or between digit places is the decimal point and is shown as
//   the regional decimalSep; the digit places after it fix the number of
//   decimals, "0" always shown, "#" dropped when a trailing zero.
// - "," between two digit places of the integer part asks for thousands
//   grouping, shown as the regional thousandSep every three digits.
// - Before the point, "0" places give the minimum number of digits, and the
//   leftmost digit place takes every digit the number needs beyond the places.
// - Every other character, and "." or "," elsewhere, is copied as it stands.
// Rounding is half away from zero on the shortest decimal text of the value
// (2.675 with "0.00" gives "2,68"). A number whose every place would stay
// empty ("#" for 0) shows "0".
//
// An empty pattern gives the number in plain decimal notation with the
// regional decimal separator.
std::string Format(double value, std::string_view pattern, const FormatSettings& settings = {});

// Plain decimal notation, "." as the decimal point and no exponent: the
// shortest text that reads back as the same number ("0.1", "1500",
// "-0.00025"); "NaN", "Inf" and "-Inf" for the values that are not numbers.
std::string PlainNumber(double value);

} // namespace tv
