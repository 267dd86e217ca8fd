#include "platform/Format.h"

#include "platform/DateFormat.h"
#include "platform/DayNumber.h"
#include "platform/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace tv {

namespace {

bool IsNumberPattern(std::string_view pattern) {
    return pattern.find_first_of("#0") != std::string_view::npos;
}

// A value no date can show: the number itself, with an exponent when it is
// too long to read at a glance ("1e+300").
std::string InvalidDateText(double value) {
    if (std::fabs(value) < 1e15)
        return PlainNumber(value);
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

std::string PlainNumber(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Inf" : "-Inf";
    if (value == 0)
        return "0"; // also for -0
    // The longest fixed text of a double is its 309 integer digits or the
    // 327 characters of the smallest subnormal.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

std::string Format(double value, std::string_view pattern, const FormatSettings& settings) {
    if (!std::isfinite(value))
        return PlainNumber(value);
    if (pattern.empty()) {
        std::string text = PlainNumber(value);
        if (const auto point = text.find('.'); point != std::string::npos)
            text[point] = settings.decimalSep;
        return text;
    }
    if (IsNumberPattern(pattern))
        return FormatNumber(value, pattern, settings);
    if (!IsValidDayNumber(value))
        return InvalidDateText(value);
    return FormatDate(value, pattern, settings);
}

} // namespace tv
