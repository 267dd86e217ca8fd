#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// Dates are day numbers: day 0 = 30 Dec 1899, the fraction is the time of
// day, local wall-clock time without zone.
struct DateParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

double ToDayNumber(const DateParts& parts);
double ToDayNumber(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
// Splits a day number, rounding to the nearest millisecond.
DateParts FromDayNumber(double dayNumber);
// Integer part rounded down.
double Int(double value);
// The local date and time now.
double Now();
// "dd/mm/yyyy hh:nn[:ss]" (also "dd/mm/yyyy" alone); nullopt for a text that
// is not a valid date, such as "31/02/2026 10:00" or "01/01/2026 25:00".
std::optional<double> ParseDateTime(std::string_view text);
// "yyyy-mm-dd[ hh:nn:ss[.fff]]", the storage form of dates in SQLite files.
std::optional<double> ParseIsoDateTime(std::string_view text);
std::string ToIsoDateTime(double dayNumber);

} // namespace tv
