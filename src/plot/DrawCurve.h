#pragma once

#include "platform/Surface.h"
#include "plot/SampleBuffers.h"
#include "plot/TrendLayout.h"

#include <cstdint>

namespace tv {

// The pixel rows of a pen's WarnHigh and WarnLow lines on the plot of the
// layout; rows beyond the plot when the limits lie beyond the pen's range.
struct WarningRows {
    int high = 0;
    int low = 0;
};
WarningRows PenWarningRows(const TrendLayout& layout, const PenStyle& pen);

// Draws pen `pen` (1..8) of the layout from the sample buffers as a polyline
// in the plot rectangle, coloured by warning zone. The plot rectangle is the
// one DrawSystem computed last.
void DrawCurve(Surface& surface, const TrendLayout& layout, int pen, const SampleBuffers& buffers);

} // namespace tv
