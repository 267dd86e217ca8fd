#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Dates are day numbers: day 0 = 30 Dec 1899, the fraction is the time of
// day, local wall-clock time without zone. Days before 30 Dec 1899 are
// negative and their fraction still counts forward from midnight: -1.25 is
// 29 Dec 1899 06:00, and -0.5 is the same moment as 0.5.
struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const DateParts&) const = default;
};

// The days a day number may stand for: 1 Jan 100 to 31 Dec 9999.
constexpr double FirstDay = -657434.0;
constexpr double LastDay = 2958465.0;
// The last moment a time window may reach, 31 Dec 9999 23:59:59: dates are
// written into SQL text to the second, rounded up, and a later moment would
// name a day past the last.
constexpr double LastMoment = LastDay + 86399.0 / 86400.0;
constexpr const char* LastMomentText = "31/12/9999 23:59:59";
bool IsValidDayNumber(double dayNumber);

// Out-of-range parts carry over as a calendar would: month 13 is January of
// the next year, day 0 the last day of the previous month, hour 24 the next day.
double ToDayNumber(const DateParts& parts);
double ToDayNumber(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
// Splits a day number, rounding to the nearest millisecond. A value that is
// not a valid day number (NaN, out of range) gives the parts of day 0.
DateParts FromDayNumber(double dayNumber);
// Integer part rounded down.
double Int(double value);
// The local date and time now.
double Now();
// "dd/mm/yyyy hh:nn[:ss]" (also "dd/mm/yyyy" alone, and "hh:nn[:ss]" alone
// as a time of day on day 0); day and month may have one digit, "-" or "."
// may stand for "/". nullopt for a text that is not a valid date, such as
// "31/02/2026 10:00" or "01/01/2026 25:00".
std::optional<double> ParseDateTime(std::string_view text);
// "yyyy-mm-dd[ hh:nn[:ss[.fff]]]" ("T" may stand for the blank), the storage
// form of dates in SQLite files.
std::optional<double> ParseIsoDateTime(std::string_view text);
// "yyyy-mm-dd hh:nn:ss", with ".fff" only when the milliseconds are not zero;
// empty for a value that is not a valid day number.
std::string ToIsoDateTime(double dayNumber);

} // namespace tv
