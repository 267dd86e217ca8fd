#include "plot/DrawCurve.h"

#include "plot/ColorMode.h"
#include "plot/ColumnReducer.h"
#include "plot/CurveTrace.h"
#include "plot/PlotScale.h"
#include "plot/ZonePen.h"

#include <algorithm>

namespace tv {

WarningRows PenWarningRows(const TrendLayout& layout, const PenStyle& pen) {
    const int bottom = layout.PlotTop + layout.PlotHeight;
    return {FractionRow(ValueFraction(pen.WarnHigh, pen), bottom, layout.PlotHeight),
            FractionRow(ValueFraction(pen.WarnLow, pen), bottom, layout.PlotHeight)};
}

// A month of samples at ten seconds is far more points than a plot has pixel
// columns. For a solid or wide line the column reducer keeps only the points
// that change the picture; a thin patterned line shows every stroke, and its
// pen gathers the strokes of each column instead.
void DrawCurve(Surface& surface, const TrendLayout& layout, int pen, const SampleBuffers& buffers) {
    if (pen < 1 || pen >= PenSlotCount)
        return;
    const PenStyle& style = layout.Pens[pen];
    surface.SetDrawWidth(std::max<int>(style.LineWidth, 1));
    surface.SetDrawStyle(ToDrawStyle(style.LineStyle));
    surface.SetDrawMode(DrawMode::Copy);
    const ColorMode mode = ColorModeOf(surface);
    const WarningRows rows = PenWarningRows(layout, style);
    const WarningZones zones{rows.high,
                             rows.low,
                             {InkColor(mode, style.ColorHigh), InkColor(mode, style.Color),
                              InkColor(mode, style.ColorLow)}};
    ZonePen zonePen(surface, zones, layout.PlotTop, layout.PlotTop + layout.PlotHeight);
    const CurveScale scale(layout, style);
    if (ShowsEveryStroke(surface.DrawWidth(), surface.GetDrawStyle())) {
        EveryEntry points(zonePen, scale, buffers, pen);
        TraceCurve(scale, buffers, pen, points);
    } else {
        ColumnReducer reducer(zonePen, scale, buffers, pen);
        TraceCurve(scale, buffers, pen, reducer);
        reducer.Flush();
    }
    zonePen.Finish();
}

} // namespace tv
