#pragma once

#include <cstdint>

namespace tv {

// The demo counts time in whole seconds since day 0 (30 Dec 1899 00:00,
// local time): sample times stay exact over months of 10-second steps.
constexpr std::int64_t Minute = 60;
constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Day = 86400;

// Midnight of the day of second s.
constexpr std::int64_t DayStart(std::int64_t s) {
    return s - ((s % Day) + Day) % Day;
}

// The day number of second s, as dates are handed to the engine.
constexpr double DayNumberOf(std::int64_t s) {
    return static_cast<double>(s) / Day;
}

} // namespace tv
