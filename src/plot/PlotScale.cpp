/*
 * Implements the scale arithmetic: rounding to 16 bits, the minute step and first division of a
 * short time axis, the divisor of logged samples, and the x where a segment meets a row. Pixel
 * results are clamped to a million either way, so extreme or NaN input never overflows an int.
 */
#include "plot/PlotScale.h"

#include "platform/DayNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tv {

namespace {

constexpr double PixelLimit = 1.0e6;

// NaN gives pixel 0, and infinities clamp to plus or minus one million.
int ClampedPixel(double value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -PixelLimit, PixelLimit));
}

} // namespace

std::int16_t ToInt16(double value) {
    if (std::isnan(value))
        return 0;
    // nearbyint under the default rounding mode takes halves to the even neighbour, so 2.5 gives 2
    // and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    return static_cast<std::int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

int TimeStepMinutes(double spanDays) {
    // Spans are sums of day fractions; a span meant as 30 minutes must not
    // fall between the rows of the table by a rounding error.
    const double minutes = std::round(spanDays * 1440.0 * 1.0e6) / 1.0e6;
    // Values between the rows, such as 30.5 minutes, and negative spans fall through to 60.
    if (minutes >= 0 && minutes <= 30)
        return 1;
    if (minutes >= 31 && minutes <= 90)
        return 5;
    if (minutes >= 91 && minutes <= 180)
        return 10;
    if (minutes >= 181 && minutes <= 360)
        return 15;
    if (minutes >= 361 && minutes <= 720)
        return 30;
    return 60;
}

double FirstDivisionTime(double startTime, int stepMinutes) {
    double time = startTime;
    if (stepMinutes <= 1 || !IsValidDayNumber(startTime))
        return time;
    // At most stepMinutes minutes are tried. For example, a start of 10:07:20 with step 5 moves
    // through 10:08:20 and 10:09:20 to 10:10:20.
    for (int minutes = 0; minutes < stepMinutes; ++minutes) {
        if (FromDayNumber(time).minute % stepMinutes == 0)
            break;
        time += 1.0 / 1440.0;
    }
    return time;
}

double SampleDivisor(const PenStyle& pen) {
    if (pen.Decimals >= 1 && pen.DataType != 4 && pen.DataType != 5)
        return std::pow(10.0, pen.Decimals);
    return 1;
}

int IntersectX(double x1, double y1, double x2, double y2, int level) {
    if (x1 == x2 || y1 == y2)
        return ClampedPixel(std::floor(x1 + 0.5));
    // m and b are the slope and intercept of the line y = m x + b. Solving m x + b = level gives
    // the x returned.
    const double m = (y1 - y2) / (x1 - x2);
    const double b = (x1 * y2 - y1 * x2) / (x1 - x2);
    return ClampedPixel(std::floor((level - b) / m + 0.5));
}

} // namespace tv
