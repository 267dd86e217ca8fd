/*
 * Parses day-month-year texts and ISO texts into day numbers, and writes the ISO form. A Scanner
 * walks the text while the readers fill a DateParts. ValidDayNumber checks every field's range
 * before converting, so parsed text only uses ToDayNumber's carry-over when milliseconds round up.
 */
#include "platform/DayNumber.h"
#include "platform/Trim.h"

#include <cmath>
#include <cstdio>

namespace tv {

namespace {

// Reads a date or time text from left to right; every Read* either consumes
// what it asks for or reports failure.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    // Returns '\0' past the end, so callers can compare without a bounds check.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    bool Accept(char c) {
        if (Peek() != c)
            return false;
        ++pos_;
        return true;
    }

    bool SkipBlanks() {
        const size_t start = pos_;
        while (Peek() == ' ' || Peek() == '\t')
            ++pos_;
        return pos_ > start;
    }

    // Between minDigits and maxDigits decimal digits.
    bool ReadNumber(int minDigits, int maxDigits, int& value) {
        int digits = 0;
        value = 0;
        while (digits < maxDigits && IsDigit(Peek())) {
            value = value * 10 + (text_[pos_++] - '0');
            ++digits;
        }
        // Digits read before a failure stay consumed, so a caller that may try another form works
        // on a copy.
        return digits >= minDigits;
    }

    // Digits after a decimal point as milliseconds, rounded to the nearest.
    bool ReadMilliseconds(int& ms) {
        double fraction = 0;
        double scale = 0.1;
        const size_t start = pos_;
        for (; IsDigit(Peek()); ++pos_, scale /= 10)
            fraction += (text_[pos_] - '0') * scale;
        // "5" gives 500 and "1234" gives 123; "9996" rounds to 1000, which ToDayNumber carries
        // into the next second.
        ms = static_cast<int>(std::lround(fraction * 1000));
        return pos_ > start;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view text_;
    size_t pos_ = 0;
};

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // ValidDayNumber checks the month range before calling this, since the table is indexed by
    // month - 1.
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<double> ValidDayNumber(const DateParts& p) {
    const bool valid = p.year >= 100 && p.year <= 9999 && p.month >= 1 && p.month <= 12 &&
                       p.day >= 1 && p.day <= DaysInMonth(p.year, p.month) && p.hour < 24 &&
                       p.minute < 60 && p.second < 60;
    if (!valid)
        return std::nullopt;
    // Milliseconds that round up to a whole second carry over, and on the
    // last day of the calendar they carry past it.
    const double dayNumber = ToDayNumber(p);
    // For example, "9999-12-31 23:59:59.9996" rounds past the last day and is refused here.
    if (!IsValidDayNumber(dayNumber))
        return std::nullopt;
    return dayNumber;
}

// "dd/mm/yyyy", with "-" or "." allowed in place of both "/".
bool ReadDayMonthYear(Scanner& s, DateParts& parts) {
    if (!s.ReadNumber(1, 2, parts.day))
        return false;
    const char separator = s.Peek();
    if (separator != '/' && separator != '-' && separator != '.')
        return false;
    s.Accept(separator);
    // The first separator must repeat as the second: "1/2-2026" fails.
    return s.ReadNumber(1, 2, parts.month) && s.Accept(separator) && s.ReadNumber(4, 4, parts.year);
}

// "hh:nn[:ss]" with one or two digits per field.
bool ReadClock(Scanner& s, DateParts& parts, int minDigits) {
    if (!s.ReadNumber(minDigits, 2, parts.hour) || !s.Accept(':') ||
        !s.ReadNumber(minDigits, 2, parts.minute))
        return false;
    // Seconds are optional, but a second colon must be followed by them.
    return !s.Accept(':') || s.ReadNumber(minDigits, 2, parts.second);
}

} // namespace

std::optional<double> ParseDateTime(std::string_view text) {
    Scanner s(Trim(text));
    DateParts parts;
    // The date is tried on a copy, so a text that is only a time, such as "10:30", is read again
    // from its start after the date attempt stops at the colon.
    Scanner dateScan = s;
    DateParts date;
    if (ReadDayMonthYear(dateScan, date)) {
        s = dateScan;
        parts = date;
        // A date alone stands for midnight of that day.
        if (s.AtEnd())
            return ValidDayNumber(parts);
        // At least one blank must separate date and time.
        if (!s.SkipBlanks())
            return std::nullopt;
    }
    // Without a date the parts keep day 0, so a time alone gives a value in [0, 1).
    if (!ReadClock(s, parts, 1) || !s.AtEnd())
        return std::nullopt;
    return ValidDayNumber(parts);
}

std::optional<double> ParseIsoDateTime(std::string_view text) {
    Scanner s(Trim(text));
    DateParts parts;
    if (!s.ReadNumber(4, 4, parts.year) || !s.Accept('-') || !s.ReadNumber(2, 2, parts.month) ||
        !s.Accept('-') || !s.ReadNumber(2, 2, parts.day))
        return std::nullopt;
    if (s.AtEnd())
        return ValidDayNumber(parts);
    if (!s.Accept('T') && !s.SkipBlanks())
        return std::nullopt;
    // Each clock field of the ISO form needs exactly two digits.
    if (!ReadClock(s, parts, 2))
        return std::nullopt;
    // A point with no digits after it makes the text invalid.
    if (s.Accept('.') && !s.ReadMilliseconds(parts.millisecond))
        return std::nullopt;
    if (!s.AtEnd())
        return std::nullopt;
    return ValidDayNumber(parts);
}

std::string ToIsoDateTime(double dayNumber) {
    if (!IsValidDayNumber(dayNumber))
        return {};
    const DateParts p = FromDayNumber(dayNumber);
    char text[40];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month,
                               p.day, p.hour, p.minute, p.second);
    if (p.millisecond != 0)
        length += std::snprintf(text + length, sizeof text - length, ".%03d", p.millisecond);
    return std::string(text, length);
}

} // namespace tv
