/*
 * Draws the selection band by exclusive-or in palette colour BrightWhite, from the plot's top row
 * down to its bottom row.
 */
#include "plot/CursorBand.h"

#include "plot/PlotScale.h"

namespace tv {

namespace {

constexpr int BrightWhite = 15;

} // namespace

void DrawCursorBand(Surface& surface, const TrendLayout& layout, int x1, int x2) {
    surface.SetDrawMode(DrawMode::ExclusiveOr);
    const int top = layout.PlotTop;
    const int bottom = layout.PlotTop + layout.PlotHeight;
    const RgbColor white = PaletteColor(BrightWhite);
    // The box is drawn for any pair of edges, even outside the plot; only the single line is
    // checked against the plot's columns.
    if (x1 != x2) {
        surface.Box(x1, top, x2, bottom, white);
        return;
    }
    if (x1 < layout.PlotLeft || x1 > layout.PlotLeft + layout.PlotWidth)
        return;
    surface.MoveTo(x1, top);
    surface.LineTo(x1, bottom, white);
}

} // namespace tv
