#pragma once

#include "platform/Surface.h"
#include "plot/TrendLayout.h"

namespace tv {

// Draws the selection band between the pixel columns x1 and x2 over the plot
// height in exclusive-or bright white: a box, or a single line when both
// edges are equal and inside the plot. Drawing the same band again removes
// it. Leaves the surface in exclusive-or mode.
void DrawCursorBand(Surface& surface, const TrendLayout& layout, int x1, int x2);

} // namespace tv
