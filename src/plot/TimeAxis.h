#pragma once

#include "platform/Format.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tv {

// One division of the time axis: its distance from the plot's left edge in
// pixels, its time and its label.
struct TimeDivision {
    double x = 0;
    double time = 0;
    std::string label;
};

struct TimeAxisLayout {
    std::vector<TimeDivision> divisions;
    // The division count of the trend's layout. Up to a day it is counted
    // from the span, so that it may name divisions past the right edge,
    // which are not drawn; beyond a day it is the count of divisions drawn.
    std::int16_t xDivisions = 0;
};

using MeasureText = std::function<double(const std::string&)>;

// A window longer than a day, whose axis steps by hours, days, weeks or months
// instead of minutes.
bool IsLongSpan(double spanDays);

// The widest label a long window's axis writes at time: date and time.
std::string WidestLongLabel(double time, const std::string& timeFormat,
                            const FormatSettings& settings);

// The divisions of a window of span days from start on a plot width pixels
// wide. Up to a day the step comes from the minute table and the first
// division is the first whole step at or after start. Beyond a day the step is
// the shortest of whole hours, days, weeks and months whose labels, measured
// with measure, leave room between them; divisions fall on round local
// times and day labels carry the date.
TimeAxisLayout LayTimeAxis(double start, double span, int width, const std::string& timeFormat,
                           const FormatSettings& settings, const MeasureText& measure);

} // namespace tv
