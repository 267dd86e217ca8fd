/*
 * Date values here are counted in days, and the helpers set a trend window's start by panning, by
 * midnight, by keeping within LastMoment or by following now, cutting results to whole seconds.
 */
#include "display/TimeWindow.h"

#include "platform/DayNumber.h"

#include <array>

namespace tv {

namespace {

constexpr double SecondsPerDay = 86400;
// Half a millisecond expressed in days, the unit that dates use.
constexpr double HalfMillisecond = 0.0005 / SecondsPerDay;

} // namespace

double PanShift(int index) {
    static constexpr std::array<double, 6> shifts{-1.0,     -1.0 / 3, -1.0 / 48,
                                                  1.0 / 48, 1.0 / 3,  1.0};
    // An index outside 0..5 does not shift the window.
    if (index < 0 || index >= static_cast<int>(shifts.size()))
        return 0;
    return shifts[static_cast<size_t>(index)];
}

double WholeSecondsDown(double date) {
    return Int(date * SecondsPerDay + 1 / SecondsPerDay) / SecondsPerDay;
}

double PannedStart(double startTime, int index) {
    return WholeSecondsDown(startTime + PanShift(index));
}

bool EndsInDateRange(double startTime, double span) {
    return startTime + span <= LastMoment + HalfMillisecond;
}

double StartInDateRange(double startTime, double span) {
    if (EndsInDateRange(startTime, span))
        return startTime;
    // Example: a span of 1 puts the start one day before LastMoment.
    return WholeSecondsDown(LastMoment - span);
}

double MidnightStart(double now, int daysBack) {
    return Int(now) - daysBack;
}

bool RealTimeDue(double now, double startTime, double span, double refreshInterval) {
    // The comparison is strict, so a lag exactly equal to the interval does not move the window
    // yet.
    return now - (startTime + span) > refreshInterval;
}

double RealTimeStart(double now, double span) {
    return WholeSecondsDown(now - span);
}

} // namespace tv
