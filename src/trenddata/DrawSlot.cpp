/*
 * Slot-based wrappers that look up a trend window in the table and pass its layout, curve pens or
 * cursor state on to the plot drawing routines. Slot 0 and slots beyond the table count as absent.
 */
#include "trenddata/DrawSlot.h"

#include "plot/CursorBand.h"
#include "plot/DrawCurve.h"
#include "plot/DrawSystem.h"
#include "plot/PlotScale.h"

namespace tv {

namespace {

bool SlotExists(std::int16_t slot, const TrendWindowTable& windows) {
    return slot >= 1 && static_cast<std::size_t>(slot) < windows.TrendWindows.size();
}

} // namespace

CurvePens CurvePensOf(const std::array<PenSource, PenSlotCount>& sources) {
    CurvePens curves{};
    // A pen counts as a curve only when its ElabType is ElabLoggedCurve.
    for (int pen = 0; pen < PenSlotCount; ++pen)
        curves[pen] = sources[pen].ElabType == ElabLoggedCurve;
    return curves;
}

void DrawSystem(Surface& surface, TrendLayout& layout, std::int16_t slot,
                const TrendWindowTable& windows, const FormatSettings& settings) {
    const CurvePens curves =
        SlotExists(slot, windows) ? CurvePensOf(windows.TrendWindows[slot].Sources) : CurvePens{};
    DrawSystem(surface, layout, curves, settings);
}

void DrawCurve(std::int16_t slot, Surface& surface, std::int16_t pen,
               const TrendWindowTable& windows, const SampleBuffers& buffers) {
    if (!SlotExists(slot, windows))
        return;
    DrawCurve(surface, windows.TrendWindows[slot].Layout, pen, buffers);
}

void DrawSelection(Surface& surface, TrendWindowState& state) {
    const TrendLayout& layout = state.Layout;
    // Cursor positions are fractions of the plot width: CursorPos1 of 0.25, with PlotLeft 50 and
    // PlotWidth 400, gives 150 before ToInt16.
    state.CursorX1 = ToInt16(layout.PlotWidth * state.CursorPos1 + layout.PlotLeft);
    state.CursorX2 = ToInt16(layout.PlotWidth * state.CursorPos2 + layout.PlotLeft);
    DrawCursorBand(surface, layout, state.CursorX1, state.CursorX2);
}

} // namespace tv
