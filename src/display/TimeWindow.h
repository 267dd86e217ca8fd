#pragma once

namespace tv {

// Shift of the time window by pan button 0..5, in days: one day, eight hours
// and thirty minutes back, then the same forward.
double PanShift(int index);

// A date value cut to whole seconds. The product with 86400 carries a
// rounding error of about a microsecond on today's dates, so a guard of
// 1/86400 of a second keeps an exact second from falling to the one before.
double WholeSecondsDown(double date);

// StartTime after pan button `index`: shifted and cut to whole seconds.
double PannedStart(double startTime, int index);

// Whether a window of `span` days from startTime ends by LastMoment; a
// window that ends within half a millisecond of it still does.
bool EndsInDateRange(double startTime, double span);

// StartTime moved back, when need be, so that a window of `span` days ends
// by LastMoment, cut to whole seconds.
double StartInDateRange(double startTime, double span);

// Midnight of the day `now` falls in, `daysBack` days earlier.
double MidnightStart(double now, int daysBack);

// A window in real-time mode moves once its end lags more than the refresh
// interval (days) behind now.
bool RealTimeDue(double now, double startTime, double span, double refreshInterval);

// StartTime that puts the end of a window of `span` days at now.
double RealTimeStart(double now, double span);

} // namespace tv
