#pragma once

#include "platform/Format.h"
#include "platform/Surface.h"
#include "plot/TrendLayout.h"

#include <optional>
#include <string>

namespace tv {

// The ruler of a trend window: a vertical line at a pixel column of the plot
// and, above the plot, the time under it.
struct RulerMark {
    int x = 0;
    int textX = 0;
    int textY = 0;
    std::string text;
};

// The time under pixel column x (not rounded); none when x lies outside the
// plot horizontally.
std::optional<double> RulerTime(const TrendLayout& layout, double x);

// The ruler at pixel column x, which lies inside the plot: the line at x
// rounded, the time text "dd/mm  hh:mm" 30 pixels to the left of it and 15
// above the plot.
RulerMark PlaceRuler(const TrendLayout& layout, double x, const FormatSettings& settings);

// Draws the ruler in exclusive-or: a yellow line two pixels wide over the
// plot height and the time text, which shows light red where it stands on the
// plot's background. Drawing the same mark again removes it and leaves every
// pixel as it was. Leaves the surface in copy mode with a one-pixel solid pen.
void DrawRulerMark(Surface& surface, const TrendLayout& layout, const RulerMark& mark);

} // namespace tv
