/*
 * Formats value labels: ValueLabel writes the value in the pen's format and, only when that text
 * is wider than its room, tries the short scientific form from ShortNumber and keeps whichever is
 * narrower.
 */
#include "plot/ValueLabel.h"

#include <charconv>
#include <cmath>

namespace tv {

std::string ShortNumber(double value, const FormatSettings& settings) {
    if (!std::isfinite(value))
        return Format(value, "", settings);
    char text[32];
    // Scientific notation with precision 2 gives three significant digits: 1e40 becomes "1.00e+40"
    // before the separator and the exponent letter are replaced.
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 2);
    std::string result(text, written.ptr);
    for (char& c : result) {
        if (c == '.')
            c = settings.decimalSep;
        else if (c == 'e')
            c = 'E';
    }
    return result;
}

std::string ValueLabel(const Surface& surface, double value, std::string_view valueFormat,
                       double room, const FormatSettings& settings) {
    std::string text = Format(value, valueFormat, settings);
    const double width = surface.TextWidth(text);
    if (width <= room)
        return text;
    std::string shortText = ShortNumber(value, settings);
    // A short form of the same width keeps the pen-format text.
    return surface.TextWidth(shortText) < width ? shortText : text;
}

} // namespace tv
