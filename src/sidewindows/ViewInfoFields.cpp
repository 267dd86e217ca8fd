#include "sidewindows/ViewInfoFields.h"

#include "platform/DayNumber.h"
#include "platform/Trim.h"

#include <cctype>
#include <cstdio>

namespace tv {

std::optional<double> DayOfText(const std::string& text) {
    // Without this test "10:30" would be read as a time of day 0, and a date
    // with a time would take a second time when the start is put together.
    if (text.find(':') != std::string::npos)
        return std::nullopt;
    return ParseDateTime(text);
}

std::optional<int> ClockField(const std::string& text, int limit) {
    const std::string_view digits = Trim(text);
    if (digits.empty() || digits.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value >= limit)
        return std::nullopt;
    return value;
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::optional<double> StartOf(const std::string& day, const std::string& hour,
                              const std::string& minute) {
    const std::optional<double> date = DayOfText(day);
    const std::optional<int> h = ClockField(hour, 24);
    const std::optional<int> m = ClockField(minute, 60);
    if (!date || !h || !m)
        return std::nullopt;
    return ParseDateTime(std::string(Trim(day)) + " " + TwoDigits(*h) + ":" + TwoDigits(*m));
}

} // namespace tv
