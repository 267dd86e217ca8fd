/*
 * Turns a double into display text. Numbers are shown in plain or exponent form by magnitude, and
 * dates and times go through Format with the regional patterns. PlainText and ExponentText take
 * snprintf output and rewrite its point and digit grouping with the separators of the
 * FormatSettings passed in.
 */
#include "shell/DisplayFormatter.h"

#include "shell/RegionalSettings.h"

#include <cmath>
#include <cstdio>

namespace tv {

namespace {

// Magnitudes outside this band would need more than a handful of leading or
// trailing zeros in plain notation.
constexpr double LargestPlain = 1e15;
// The band matches where "%.15g" itself stays plain: it switches to exponent form below an
// exponent of -4 and at 15 or more. So 1e-4 prints "0.0001" and 999999999999999 prints all its
// digits.
constexpr double SmallestPlain = 1e-4;

std::string Grouped(const std::string& digits, char thousandSep) {
    std::string out;
    // A separator goes before each digit whose remaining count is a multiple of three. So
    // "1234567" gets one before "2" and one before "5", giving "1,234,567" with ','.
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += thousandSep;
        out += digits[i];
    }
    return out;
}

// "%.15g" text with the regional separators: the integer digits grouped,
// the point replaced.
std::string PlainText(double value, const FormatSettings& settings) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", std::fabs(value));
    std::string text = buffer;
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    std::string out = value < 0 ? "-" : "";
    out += Grouped(whole, settings.thousandSep);
    if (point != std::string::npos)
        out += settings.decimalSep + text.substr(point + 1);
    return out;
}

// "1.5e+20" as "1,5E+20".
std::string ExponentText(double value, const FormatSettings& settings) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14E", value);
    std::string text = buffer;
    const size_t exponent = text.find('E');
    std::string mantissa = text.substr(0, exponent);
    // "%.14E" always gives a point and 14 decimals, so trailing zeros are stripped and then a bare
    // point: "1.50000000000000" becomes "1.5".
    while (mantissa.back() == '0')
        mantissa.pop_back();
    if (mantissa.back() == '.')
        mantissa.pop_back();
    const size_t point = mantissa.find('.');
    if (point != std::string::npos)
        mantissa[point] = settings.decimalSep;
    return mantissa + text.substr(exponent);
}

std::string NumberText(double value, const FormatSettings& settings) {
    if (!std::isfinite(value))
        return PlainNumber(value);
    const double magnitude = std::fabs(value);
    // Zero returns early because the exponent path would strip "0.00000000000000E+00" down to
    // "0E+00"; -0 also lands here.
    if (magnitude == 0)
        return "0";
    if (magnitude >= LargestPlain || magnitude < SmallestPlain)
        return ExponentText(value, settings);
    return PlainText(value, settings);
}

} // namespace

std::string DisplayText(double value, DisplayKind kind, const FormatSettings& settings) {
    switch (kind) {
    case DisplayKind::Number:
        return NumberText(value, settings);
    case DisplayKind::Date:
        return Format(value, "ddddd", settings);
    case DisplayKind::Time:
        return Format(value, "ttttt", settings);
    case DisplayKind::DateTime:
        return Format(value, "ddddd ttttt", settings);
    }
    return PlainNumber(value);
}

std::string DisplayText(double value, DisplayKind kind) {
    return DisplayText(value, kind, SystemFormatSettings());
}

} // namespace tv
