#pragma once

#include "platform/Format.h"
#include "platform/Surface.h"
#include "plot/TrendLayout.h"

#include <array>
#include <cstdint>

namespace tv {

// Draws the frame of a trend: background, time grid, ticks and labels, value
// grid and the value labels of every curve pen, warning-limit lines and the
// time axis. Computes the plot rectangle and XDivisions and stores them in the
// layout. Only the pens marked in `curves` get value labels and limit lines.
void DrawSystem(Surface& surface, TrendLayout& layout, const CurvePens& curves,
                const FormatSettings& settings);

// Copies what DrawSystem computes (the plot rectangle and XDivisions) from
// one layout to another.
void CopyPlotFrame(const TrendLayout& from, TrendLayout& to);

} // namespace tv
