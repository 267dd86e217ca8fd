/*
 * Draws the cursor selection band in exclusive-or mode, so drawing the same band twice erases it.
 * DrawSelection turns a window's cursor fractions into pixel columns, stores them in the record
 * and draws them.
 */
#include "trenddata/CursorBand.h"

#include "display/PlotScale.h"

namespace tv {

namespace {

constexpr int BrightWhite = 15;

} // namespace

void DrawCursorBand(Surface& surface, const TrendLayout& layout, int x1, int x2) {
    surface.SetDrawMode(DrawMode::ExclusiveOr);
    const int top = layout.PlotTop;
    const int bottom = layout.PlotTop + layout.PlotHeight;
    const RgbColor white = PaletteColor(BrightWhite);
    if (x1 != x2) {
        surface.Box(x1, top, x2, bottom, white);
        return;
    }
    // A single line outside the plot is skipped, while a box is drawn whatever its columns.
    if (x1 < layout.PlotLeft || x1 > layout.PlotLeft + layout.PlotWidth)
        return;
    surface.MoveTo(x1, top);
    surface.LineTo(x1, bottom, white);
}

void DrawSelection(Surface& surface, TrendWindowState& state) {
    const TrendLayout& layout = state.Layout;
    state.CursorX1 = ToInt16(layout.PlotWidth * state.CursorPos1 + layout.PlotLeft);
    state.CursorX2 = ToInt16(layout.PlotWidth * state.CursorPos2 + layout.PlotLeft);
    DrawCursorBand(surface, layout, state.CursorX1, state.CursorX2);
}

} // namespace tv
