/*
 * Converts between day numbers and calendar parts by counting whole days since 1 Jan 1970 in
 * 64-bit integers and shifting by DayZeroFrom1970. ToDayNumber folds overflowing months and times
 * into whole days before counting. FromDayNumber rounds the fraction to milliseconds and splits
 * it.
 */
#include "platform/DayNumber.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>

namespace tv {

namespace {

constexpr std::int64_t MillisecondsPerDay = 86'400'000;
// Days from 1 Jan 1970 back to day 0, 30 Dec 1899.
constexpr std::int64_t DayZeroFrom1970 = 25'569;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Rounds the quotient toward negative infinity, where C++ truncates: FloorDiv(-1, 12) is -1,
    // not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1 Jan 1970 of a proleptic Gregorian date (month 1..12); the
// day may lie outside the month and carries over linearly.
std::int64_t DaysFromCivil(std::int64_t year, int month, std::int64_t day) {
    // Years count from March, so January and February belong to the previous year and the leap day
    // falls last.
    year -= month <= 2;
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    // Months run from March as 0 to February as 11; (153 * m + 2) / 5 is the days before month m,
    // e.g. 31 for April.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days; 1 Jan 1970 traces to dayOfEra 135080 in era 4, which
    // this offset brings to 0.
    return era * 146'097 + dayOfEra - 719'468;
}

void CivilFromDays(std::int64_t days, DateParts& parts) {
    days += 719'468;
    const std::int64_t era = FloorDiv(days, 146'097);
    const std::int64_t dayOfEra = days - era * 146'097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    parts.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    // Undoes the March start: shifted months 10 and 11 become January and February, which belong
    // to the next calendar year.
    parts.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    parts.year = static_cast<int>(yearOfEra + era * 400 + (parts.month <= 2));
}

// A calendar day and a time of day in [0, 1) as one day number: before day 0
// the time of day is subtracted, so the fraction still reads as the time.
double Combine(std::int64_t calendarDay, double timeOfDay) {
    const auto day = static_cast<double>(calendarDay);
    // Calendar day -1 with 06:00 gives -1.25, so the fraction's magnitude still reads as the time.
    return calendarDay >= 0 ? day + timeOfDay : day - timeOfDay;
}

} // namespace

bool IsValidDayNumber(double dayNumber) {
    if (!std::isfinite(dayNumber))
        return false;
    // trunc rather than floor finds the calendar day, since a negative number's fraction counts
    // away from zero: -1.25 lies on day -1.
    const double day = std::trunc(dayNumber);
    return day >= FirstDay && day <= LastDay;
}

double ToDayNumber(int year, int month, int day, int hour, int minute, double second) {
    const double seconds = hour * 3600.0 + minute * 60.0 + second;
    if (!std::isfinite(seconds))
        return std::numeric_limits<double>::quiet_NaN();
    // Whole days of overflow in the time. Hour 25 gives carry 1 and 3600 seconds left. -3600
    // seconds gives carry -1 and 82800 seconds left.
    const double carry = std::floor(seconds / 86400.0);
    const std::int64_t fullYear = year + FloorDiv(month - 1, 12);
    // Month 13 becomes January of year + 1, and month 0 becomes December of year - 1.
    const int monthOfYear = static_cast<int>(month - 1 - FloorDiv(month - 1, 12) * 12) + 1;
    const std::int64_t calendarDay = DaysFromCivil(fullYear, monthOfYear, day) + DayZeroFrom1970 +
                                     static_cast<std::int64_t>(carry);
    return Combine(calendarDay, (seconds - carry * 86400.0) / 86400.0);
}

double ToDayNumber(const DateParts& parts) {
    return ToDayNumber(parts.year, parts.month, parts.day, parts.hour, parts.minute,
                       parts.second + parts.millisecond / 1000.0);
}

DateParts FromDayNumber(double dayNumber) {
    DateParts parts;
    if (!IsValidDayNumber(dayNumber))
        return parts;
    const double whole = std::trunc(dayNumber);
    auto calendarDay = static_cast<std::int64_t>(whole);
    // fabs reads a negative day's fraction as forward time. Rounding can reach a full day, e.g.
    // 0.9999999999 gives 86400000, which moves to the next day at midnight.
    std::int64_t ms = std::llround(std::fabs(dayNumber - whole) * MillisecondsPerDay);
    if (ms >= MillisecondsPerDay) {
        ++calendarDay;
        ms -= MillisecondsPerDay;
    }
    CivilFromDays(calendarDay - DayZeroFrom1970, parts);
    parts.hour = static_cast<int>(ms / 3'600'000);
    parts.minute = static_cast<int>(ms / 60'000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.millisecond = static_cast<int>(ms % 1000);
    return parts;
}

double Int(double value) {
    // Int(-1.25) is -2, while FromDayNumber places -1.25 on day -1.
    return std::floor(value);
}

double Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // The clock is split into whole seconds for localtime_r and the leftover milliseconds, which
    // are added back into the seconds.
    const auto wholeSeconds = floor<seconds>(now);
    const std::time_t t = system_clock::to_time_t(wholeSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    const auto ms = duration_cast<milliseconds>(now - wholeSeconds).count();
    return ToDayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec + ms / 1000.0);
}

} // namespace tv
