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
std::string Format(double value, std::string_view pattern, const FormatSettings& settings = {});

} // namespace tv
