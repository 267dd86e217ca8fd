/*
 * Handles the mouse on the plot: in ruler mode a press draws a ruler and refreshes the item
 * readouts for the time under it; in zoom mode a left press starts a band, moves stretch it and
 * the release turns it into a new time window. The band lives in the slot's TrendWindowState, as
 * pixel edges CursorX1 and CursorX2 and as plot fractions CursorPos1 and CursorPos2, so the order
 * press, moves, release matters: moves and the release do nothing unless a press set
 * MouseDragging. Press and release run through RunCommand and check released_ after calls during
 * which the window can be closed.
 */
#include "display/frmTrend.h"

#include "display/PlotPicture.h"
#include "plot/CursorBand.h"
#include "plot/PlotScale.h"
#include "shell/Environment.h"
#include "trenddata/ItemValues.h"
#include "trenddata/LoadTrendData.h"
#include "trenddata/SlotRuler.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

constexpr double SecondsPerDay = 86400;
// The shortest time window a zoom gives, in days.
constexpr double ShortestZoomSpan = 600 / SecondsPerDay;

// Slot 0, from a tag without a positive number, and slots past the table's flags are ignored.
void SetRulerDrawn(std::int16_t slot, bool drawn) {
    std::vector<bool>& flags = Env().Trends.RulerDrawn;
    if (slot > 0 && static_cast<std::size_t>(slot) < flags.size())
        flags[static_cast<std::size_t>(slot)] = drawn;
}

// Place of pixel x across the plot, 0 at its left edge and 1 at its right: with PlotLeft 10 and
// PlotWidth 400, x 210 gives 0.5. A plot of no width gives 0 instead of dividing by zero.
double PlotFraction(const TrendLayout& layout, int x) {
    return layout.PlotWidth > 0 ? static_cast<double>(x - layout.PlotLeft) / layout.PlotWidth : 0;
}

} // namespace

void frmTrend::DrawRuler(double x, double& t) {
    if (const std::optional<PlacedRuler> ruler = DrawSlotRuler(TagSlot(), picTrend(), x)) {
        ruler_ = ruler->mark;
        t = ruler->time;
    }
}

void frmTrend::ReplaceRuler() {
    // Removes the mark kept by the last DrawRuler, before a new one is drawn.
    RemoveSlotRuler(TagSlot(), picTrend(), ruler_);
}

void frmTrend::picTrend_MouseDown(Qt::MouseButton button, QPointF position) {
    // A press that arrives while another command runs is dropped, since RunCommand then returns
    // false.
    RunCommand([this, button, position] {
        TrendWindowState* state = State();
        if (state == nullptr)
            return;
        // A nonzero cursor mode is ruler mode; a press outside the plot draws no ruler.
        if (state->CursorMode != 0) {
            const TrendLayout& layout = state->Layout;
            if (!RulerTime(layout, position.x()))
                return;
            const std::int16_t slot = TagSlot();
            HoldSlotSamples(slot);
            // Holding the samples can end with the window released, and then nothing more is drawn
            // on it.
            if (released_)
                return;
            ReplaceRuler();
            double t = 0;
            DrawRuler(position.x(), t);
            RefreshItemValues(slot, t);
            return;
        }
        if (ZoomAnswers(button))
            StartBand(*state, position.x());
    });
}

// Moves run outside RunCommand and only while a band is dragged with the left button in zoom mode.
void frmTrend::picTrend_MouseMove(Qt::MouseButtons buttons, QPointF position) {
    TrendWindowState* state = State();
    if (state == nullptr || state->CursorMode != 0 || !state->MouseDragging ||
        !ZoomAnswers(buttons))
        return;
    MoveBand(*state, position.x());
}

void frmTrend::picTrend_MouseUp(Qt::MouseButton button, QPointF) {
    RunCommand([this, button] {
        TrendWindowState* state = State();
        if (state == nullptr || state->CursorMode != 0 || !state->MouseDragging ||
            !ZoomAnswers(button))
            return;
        ApplyBand(*state);
    });
}

// Zoom mode answers the left button only, and not while the window follows
// the present time.
bool frmTrend::ZoomAnswers(Qt::MouseButtons buttons) const {
    const std::int16_t slot = TagSlot();
    // Slot 0 and slots past the open windows never zoom.
    return !RealTimeOn() && slot >= 1 && slot <= Env().Trends.OpenWindowCount &&
           buttons.testFlag(Qt::LeftButton);
}

void frmTrend::DrawBand(const TrendWindowState& state) {
    Surface& surface = picTrend();
    DrawCursorBand(surface, state.Layout, state.CursorX1, state.CursorX2);
    // The surface is set back to Copy after the band, so later drawing on it copies plainly.
    surface.SetDrawMode(DrawMode::Copy);
}

// A band starts inside the plot: one that started beside it would zoom to a
// time before or after the window. The line that marks its start counts as a
// band of equal edges, so that a redraw meanwhile puts it back where it was.
void frmTrend::StartBand(TrendWindowState& state, double x) {
    const TrendLayout& layout = state.Layout;
    if (!RulerTime(layout, x))
        return;
    // A band still shown from an earlier drag is drawn over once more before the new start line.
    if (state.SelectionShown)
        DrawBand(state);
    state.CursorX1 = state.CursorX2 = ToInt16(x);
    state.MouseDragging = true;
    DrawBand(state);
    state.CursorPos1 = state.CursorPos2 = PlotFraction(layout, state.CursorX1);
    state.SelectionShown = true;
}

void frmTrend::MoveBand(TrendWindowState& state, double x) {
    const TrendLayout& layout = state.Layout;
    // The moving edge is held to the plot: with PlotLeft 10 and PlotWidth 400, x 500 gives edge
    // 410.
    const int edge =
        ToInt16(std::clamp<double>(x, layout.PlotLeft, layout.PlotLeft + layout.PlotWidth));
    // Only a changed edge redraws: the band is drawn at its old edges, then at the new ones.
    if (edge != state.CursorX2) {
        DrawBand(state);
        state.CursorX2 = static_cast<std::int16_t>(edge);
        DrawBand(state);
    }
    state.CursorPos1 = PlotFraction(layout, state.CursorX1);
    state.CursorPos2 = PlotFraction(layout, state.CursorX2);
    state.SelectionShown = true;
}

void frmTrend::ApplyBand(TrendWindowState& state) {
    state.MouseDragging = false;
    TrendLayout& layout = state.Layout;
    // The old window is saved so the undo entry, enabled below, can return to it.
    PreviousSpan = layout.Span;
    PreviousStart = layout.StartTime;
    // Offsets in days, cut to whole seconds: with Span 1 day and positions 0.25 and 0.5, a is
    // 21600/86400 = 0.25 and b is 0.5, so StartTime grows by 0.25 and Span becomes 0.25. A band
    // dragged leftwards is swapped first; one narrower than ten minutes gets ShortestZoomSpan.
    double a = std::floor(state.CursorPos1 * layout.Span * SecondsPerDay) / SecondsPerDay;
    double b = std::floor(state.CursorPos2 * layout.Span * SecondsPerDay) / SecondsPerDay;
    if (a > b)
        std::swap(a, b);
    layout.StartTime += a;
    layout.Span = std::max(b - a, ShortestZoomSpan);
    const std::int16_t slot = TagSlot();
    RefreshTrend(slot, true);
    // The refresh can end with the window released, and then no menu or state is touched.
    if (released_)
        return;
    // After a zoom the window goes back to ruler mode and the slot's ruler counts as not drawn.
    EnterRulerMode();
    mnuVisual(3)->setEnabled(true);
    mnuVisual(4)->setEnabled(true);
    SetRulerDrawn(slot, false);
}

} // namespace tv
