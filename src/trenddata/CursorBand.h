#pragma once

#include "platform/Surface.h"
#include "trenddata/TrendWindowState.h"

namespace tv {

// Draws the selection band between the pixel columns x1 and x2 over the plot
// height in exclusive-or bright white: a box, or a single line when both
// edges are equal and inside the plot. Drawing the same band again removes
// it. Leaves the surface in exclusive-or mode.
void DrawCursorBand(Surface& surface, const TrendLayout& layout, int x1, int x2);

// The band of a window's record at its fractions CursorPos1/CursorPos2 of the
// plot: sets CursorX1 and CursorX2 and draws it.
void DrawSelection(Surface& surface, TrendWindowState& state);

} // namespace tv
