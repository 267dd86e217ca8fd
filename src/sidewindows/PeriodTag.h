#pragma once

#include <optional>
#include <string>

namespace tv {

// The duration of the time-window dialog is carried by the tag of its
// duration field: "hh:mm" below one day and "1" for exactly one day, whose
// visible text reads "24:00". Durations beyond a day are a number of whole
// days plus such a tag for the hours beyond them.

// Slider positions are quarter hours: 96 is one day.
constexpr int QuartersPerDay = 96;

// The days a tag stands for: "1" is 1.0, "hh:mm" is hours and minutes (up to
// "24:00"); nullopt for any other text.
std::optional<double> PeriodTagValue(const std::string& tag);

// The visible text of a tag: "24:00" for "1", the tag itself otherwise.
std::string PeriodText(const std::string& tag);

// The tag of slider position p: "1" at 96, p quarter hours as "hh:mm" below.
std::string SliderTag(int position);

// A duration split as the dialog shows it.
struct PeriodFields {
    int days = 0;    // whole days beyond the tag: 0 up to one day
    std::string tag; // the rest, as above
    int slider = 0;  // the rest in quarter hours, rounded
};

// Up to one day exactly as the dialog has always shown it ("24:00", tag "1"
// and slider 96 for one day); beyond, the whole days and the hours beyond
// them. A duration that is not a positive number shows as zero.
PeriodFields SplitPeriod(double span);

} // namespace tv
