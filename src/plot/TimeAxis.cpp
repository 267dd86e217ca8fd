/*
 * Lays out the divisions of a trend's time axis. Spans of a day or less step by TimeStepMinutes
 * from FirstDivisionTime at an even pixel pitch. Longer spans take the first LongSteps entry whose
 * closest divisions leave room for a label plus the width of "00". Each division is then computed
 * from the calendar and labelled with its date, with the clock added for hour steps. Every
 * division carries its x in pixels from the plot's left, its time and its label.
 */
#include "plot/TimeAxis.h"

#include "platform/DayNumber.h"
#include "plot/PlotScale.h"

#include <cmath>
#include <cstdint>

namespace tv {

namespace {

constexpr double MinutesPerDay = 1440;
constexpr const char* DayLabel = "dd/mm";
// Day number 2, 1 Jan 1900, was a Monday: week steps start on Mondays.
constexpr std::int64_t FirstMonday = 2;

// A step of a long window's axis: whole minutes (hour steps), days or months.
struct LongStep {
    int minutes = 0;
    int days = 0;
    int months = 0;
    // Where the day count of a multi-day step starts.
    std::int64_t anchor = 0;
};

// Steps run from shortest to longest, and ChooseLongStep falls back to the last one, twelve
// months.
const LongStep LongSteps[] = {
    {60},
    {120},
    {180},
    {360},
    {720},
    {0, 1},
    {0, 2},
    {0, 7, 0, FirstMonday},
    {0, 14, 0, FirstMonday},
    {0, 0, 1},
    {0, 0, 3},
    {0, 0, 6},
    {0, 0, 12},
};

// Gives a remainder in 0..divisor-1 for negative values too: FloorMod(-3, 7) is 4.
std::int64_t FloorMod(std::int64_t value, std::int64_t divisor) {
    const std::int64_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

// The shortest distance between two divisions of the step, in days.
double ShortestDays(const LongStep& step) {
    if (step.minutes)
        return step.minutes / MinutesPerDay;
    if (step.days)
        return step.days;
    // Months count as 28 days, their shortest length, so a label that fits this gap fits every
    // month.
    return step.months * 28.0;
}

std::int64_t MillisecondsOfDay(const DateParts& parts) {
    return ((parts.hour * 60LL + parts.minute) * 60 + parts.second) * 1000 + parts.millisecond;
}

// The divisions of a long step, from the first at or after start: each is
// computed from the calendar rather than by adding steps, so that none drifts.
class LongDivisionTimes {
public:
    LongDivisionTimes(const LongStep& step, double start)
        : step_(step), parts_(FromDayNumber(start)) {
        const std::int64_t ms = MillisecondsOfDay(parts_);
        if (step.minutes) {
            const std::int64_t stepMs = step.minutes * 60'000LL;
            // Rounds up to the next multiple of the step in minutes from midnight. At 10:07 with
            // 120-minute steps, (607 + 119) / 120 = 6, so first_ is 720, which is 12:00.
            first_ = (ms + stepMs - 1) / stepMs * step.minutes;
        } else if (step.days) {
            first_ = static_cast<std::int64_t>(ToDayNumber(parts_.year, parts_.month, parts_.day));
            // A start past midnight moves to the next day, then forward to a day whose distance
            // from anchor is a multiple of step.days.
            first_ += ms > 0 ? 1 : 0;
            first_ += FloorMod(step.anchor - first_, step.days);
        } else {
            // Months are counted as year * 12 + month - 1. A start after midnight of the first of
            // a month moves to the next month, then up to a multiple of step.months, so 3-month
            // steps fall on January, April, July and October.
            first_ = parts_.year * 12LL + parts_.month - 1;
            first_ += parts_.day > 1 || ms > 0 ? 1 : 0;
            first_ += FloorMod(-first_, step.months);
        }
    }

    double operator[](std::int64_t k) const {
        if (step_.minutes)
            return ToDayNumber(parts_.year, parts_.month, parts_.day, 0,
                               static_cast<int>(first_ + k * step_.minutes));
        if (step_.days)
            return static_cast<double>(first_ + k * step_.days);
        const std::int64_t month = first_ + k * step_.months;
        return ToDayNumber(static_cast<int>(month / 12), static_cast<int>(month % 12) + 1, 1);
    }

private:
    LongStep step_;
    DateParts parts_;
    std::int64_t first_ = 0;
};

TimeAxisLayout ShortAxis(double start, double span, int width, const std::string& timeFormat,
                         const FormatSettings& settings) {
    TimeAxisLayout axis;
    const int step = TimeStepMinutes(span);
    // This gives the pixels per division: 5 minutes over a 60-minute span on 600 pixels gives 50.
    const double stepPixels = step * width / (span * MinutesPerDay);
    if (!(stepPixels > 0) || !std::isfinite(stepPixels) || !std::isfinite(start))
        return axis;
    // 600 / 50 allows 12 divisions. The loop also stops past the right edge, allowing 1e-6 for
    // rounding.
    axis.xDivisions = std::max<std::int16_t>(ToInt16(width / stepPixels), 0);
    const double first = FirstDivisionTime(start, step);
    const double firstX = (first - start) * width / span;
    for (int k = 0; k < axis.xDivisions && firstX + k * stepPixels <= width + 1e-6; ++k) {
        const double time = first + k * step / MinutesPerDay;
        axis.divisions.push_back(
            {firstX + k * stepPixels, time, Format(time, timeFormat, settings)});
    }
    return axis;
}

const LongStep& ChooseLongStep(double start, double span, int width, const std::string& timeFormat,
                               const FormatSettings& settings, const MeasureText& measure) {
    const double end = start + span;
    const double gap = measure("00");
    const double hourLabel = measure(WidestLongLabel(end, timeFormat, settings));
    const double dayLabel = measure(Format(end, DayLabel, settings));
    for (const LongStep& step : LongSteps) {
        // For example, 60-minute steps over a 2-day span on 600 pixels leave 12.5 pixels.
        const double room = ShortestDays(step) * width / span;
        if (room >= (step.minutes ? hourLabel : dayLabel) + gap)
            return step;
    }
    return std::end(LongSteps)[-1];
}

std::string LongLabel(const LongStep& step, double time, const std::string& previousDay,
                      const std::string& timeFormat, const FormatSettings& settings) {
    const std::string day = Format(time, DayLabel, settings);
    if (!step.minutes)
        return day;
    const std::string clock = Format(time, timeFormat, settings);
    // The date is shown only on the first division and where the day changes.
    return day == previousDay ? clock : day + " " + clock;
}

TimeAxisLayout LongAxis(double start, double span, int width, const std::string& timeFormat,
                        const FormatSettings& settings, const MeasureText& measure) {
    TimeAxisLayout axis;
    if (!IsValidDayNumber(start) || !std::isfinite(span) || width <= 0)
        return axis;
    const LongStep& step = ChooseLongStep(start, span, width, timeFormat, settings, measure);
    const LongDivisionTimes times(step, start);
    std::string previousDay;
    // At most a division a pixel, whatever the span.
    for (std::int64_t k = 0; k <= width; ++k) {
        const double time = times[k];
        // Stops at an invalid day number or the first division past the end, allowing 1e-9 days
        // for rounding.
        if (!IsValidDayNumber(time) || time > start + span + 1e-9)
            break;
        axis.divisions.push_back({(time - start) * width / span, time,
                                  LongLabel(step, time, previousDay, timeFormat, settings)});
        previousDay = Format(time, DayLabel, settings);
    }
    // Here xDivisions is the number of divisions laid out, while ShortAxis stores width over
    // pitch.
    axis.xDivisions = static_cast<std::int16_t>(axis.divisions.size());
    return axis;
}

} // namespace

bool IsLongSpan(double spanDays) {
    // Rounds to a millionth of a minute, as TimeStepMinutes does, so a span of exactly one day
    // stays short.
    return std::round(spanDays * MinutesPerDay * 1.0e6) / 1.0e6 > MinutesPerDay;
}

std::string WidestLongLabel(double time, const std::string& timeFormat,
                            const FormatSettings& settings) {
    return Format(time, DayLabel, settings) + " " + Format(time, timeFormat, settings);
}

TimeAxisLayout LayTimeAxis(double start, double span, int width, const std::string& timeFormat,
                           const FormatSettings& settings, const MeasureText& measure) {
    if (IsLongSpan(span))
        return LongAxis(start, span, width, timeFormat, settings, measure);
    return ShortAxis(start, span, width, timeFormat, settings);
}

} // namespace tv
