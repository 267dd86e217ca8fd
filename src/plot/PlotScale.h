#pragma once

#include "plot/TrendLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tv {

// The arithmetic that places times and values on the plot.

// A number as a 16-bit integer: nearest, halves to the even neighbour; values
// beyond the range saturate and NaN gives 0.
std::int16_t ToInt16(double value);

// Minutes between two time divisions for a time window of spanDays.
int TimeStepMinutes(double spanDays);

// The first time at or after startTime whose minute is a multiple of
// stepMinutes, found a minute at a time so that the seconds of startTime stay.
double FirstDivisionTime(double startTime, int stepMinutes);

// Where a value lies between RangeMin (0) and RangeMax (1), not clamped. A pen
// whose range is empty puts RangeMin at 0.5, values above it at +infinity and
// values below it at -infinity.
inline double ValueFraction(double value, const PenStyle& pen) {
    const double range = pen.RangeMax - pen.RangeMin;
    if (range != 0 && std::isfinite(range))
        return (value - pen.RangeMin) / range;
    if (value > pen.RangeMin)
        return std::numeric_limits<double>::infinity();
    if (value < pen.RangeMin)
        return -std::numeric_limits<double>::infinity();
    return 0.5;
}

// What a logged sample is divided by to give the value it stands for:
// integer-coded items (Decimals of 1 or more, DataType neither 4 nor 5) are
// logged in units of 10^-Decimals.
double SampleDivisor(const PenStyle& pen);

// The pixel row of a fraction on a plot whose bottom row is bottom:
// bottom - Int(fraction * height + 0.5), kept within a million pixels.
inline int FractionRow(double fraction, int bottom, int height) {
    constexpr double limit = 1.0e6;
    const double offset = std::floor(std::clamp(fraction * height, -limit, limit) + 0.5);
    return bottom - (std::isnan(offset) ? 0 : static_cast<int>(offset));
}

// The x at which the segment through (x1, y1) and (x2, y2) reaches the row
// level, rounded to the nearest pixel; x1 for a vertical segment.
int IntersectX(double x1, double y1, double x2, double y2, int level);

} // namespace tv
