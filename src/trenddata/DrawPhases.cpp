/*
 * Draws the phase bands above a trend's plot. The slot overload checks the slot and pen, clears
 * PhaseColoursLoaded and, when the trend database is open, calls the drawing overload and reports
 * any DbError or RunTimeError. That overload reads the item's colours from COLORI, then steps
 * through the FASI rows that begin inside the window and draws each accepted phase as horizontal
 * lines in its colour. PhaseBandExtent maps a phase's times to pixel columns.
 */
#include "trenddata/DrawPhases.h"

#include "platform/DbErrorNumbers.h"
#include "platform/RunTimeError.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "trenddata/FieldValues.h"
#include "trenddata/SqlLiteral.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace tv {

namespace {

// A pixel position as a 32-bit integer: nearest, halves to the even
// neighbour, kept within the 32-bit range.
int ToPixel(double value) {
    // NaN gives INT_MIN, which the clamps in PhaseBandExtent then treat as lying far left of the
    // plot.
    if (std::isnan(value))
        return INT_MIN;
    return static_cast<int>(std::clamp(std::nearbyint(value), double{INT_MIN}, double{INT_MAX}));
}

// The colour of each phase number and the number of colour rows read.
struct PhaseColors {
    std::vector<RgbColor> PhaseColor;
    // This counts every colour row read, including rows skipped for a bad code, and DrawPhases
    // uses it as the bound on phase numbers.
    int rows = 0;

    // A phase number with no colour row is drawn black.
    RgbColor Of(int phase) const {
        return phase >= 0 && static_cast<std::size_t>(phase) < PhaseColor.size()
                   ? PhaseColor[static_cast<std::size_t>(phase)]
                   : ColorBlack;
    }
};

PhaseColors ReadPhaseColors(Database& db, const PenSource& source, int options) {
    PhaseColors colors;
    std::unique_ptr<Recordset> rows = db.OpenRecordset(
        "SELECT Cod, Colore FROM COLORI WHERE FASE_COD = " + std::to_string(source.ItemCode),
        RecordsetType::Dynaset, options);
    for (; !rows->IsEOF(); rows->MoveNext()) {
        ++colors.rows;
        const double code = FieldDouble(rows->Value("Cod"));
        // Codes that are NaN or outside 0..SHRT_MAX are skipped, which bounds the resize. Codes 1
        // and 3 give four entries, with 0 and 2 black.
        if (!(code >= 0 && code <= SHRT_MAX))
            continue;
        const auto index = static_cast<std::size_t>(std::nearbyint(code));
        if (colors.PhaseColor.size() <= index)
            colors.PhaseColor.resize(index + 1, ColorBlack);
        colors.PhaseColor[index] = FieldColor(rows->Value("Colore"));
    }
    rows->Close();
    return colors;
}

std::string PhaseQuery(const TrendLayout& layout, const PenSource& source,
                       std::int16_t dataDbType) {
    // Only phases that begin within the window are selected, so a phase already running at the
    // window start is not drawn.
    return "SELECT * FROM FASI WHERE (LOG_START >= " + SqlLiteral(layout.StartTime, 8, dataDbType) +
           " AND LOG_START < " + SqlLiteral(layout.StartTime + layout.Span, 8, dataDbType) +
           " ) AND ( I_COD = " + std::to_string(source.ItemCode) + ") ORDER BY LOG_START";
}

void DrawBand(Surface& surface, const TrendLayout& layout, const PhaseExtent& extent,
              RgbColor color) {
    for (int k = 1; k <= PhaseBandHeight; ++k) {
        // With k running from 1 to 15, the lines fill rows PlotTop-21 up to PlotTop-35.
        const int y = layout.PlotTop - PhaseBandGap - k;
        surface.MoveTo(extent.xStart, y);
        surface.LineTo(extent.xEnd, y, color);
    }
}

} // namespace

std::optional<PhaseExtent> PhaseBandExtent(const TrendLayout& layout, double logStart,
                                           double logEnd) {
    const double end = layout.StartTime + layout.Span;
    const double width = layout.PlotWidth;
    const int left = layout.PlotLeft;
    const int right = layout.PlotLeft + layout.PlotWidth;
    PhaseExtent extent;
    // Columns are measured back from the right edge. With PlotLeft 50, PlotWidth 400 and a one-day
    // span, a phase from 0.25 to 0.5 days after the start covers columns 150 to 250.
    extent.xEnd = std::min(ToPixel(right - (end - logEnd) * width / layout.Span), right);
    extent.xStart = std::max(ToPixel(right - (end - logStart) * width / layout.Span), left);
    // A phase ending before the plot has its start clamped up to the left edge, past its end, so
    // no band is drawn; the same happens when LOG_END is before LOG_START.
    if (extent.xEnd < extent.xStart)
        return std::nullopt;
    return extent;
}

bool DrawPhases(Surface& surface, const TrendLayout& layout, const PenSource& source,
                const PenStyle& style, Database& trendDb, int recordsetOptions,
                std::int16_t dataDbType) {
    surface.SetDrawWidth(1);
    surface.SetDrawStyle(ToDrawStyle(style.LineStyle));
    surface.SetDrawMode(DrawMode::Copy);
    surface.MoveTo(layout.PlotLeft, layout.PlotTop - 10);
    const PhaseColors colors = ReadPhaseColors(trendDb, source, recordsetOptions);
    // Without colour rows, FASI is not queried and the call reports false.
    if (colors.rows == 0)
        return false;
    std::unique_ptr<Recordset> phases = trendDb.OpenRecordset(
        PhaseQuery(layout, source, dataDbType), RecordsetType::Dynaset, recordsetOptions);
    for (; !phases->IsEOF(); phases->MoveNext()) {
        const Variant phase = phases->Value("Val");
        if (IsNull(phase))
            continue;
        const double value = FieldDouble(phase);
        // With four colour rows read, phases 1 to 3 are drawn; phase 0 and negative values never
        // are, and a fractional value is rounded only to pick its colour.
        if (!(0 < value && value < colors.rows))
            continue;
        const std::optional<PhaseExtent> extent = PhaseBandExtent(
            layout, ToNumber(phases->Value("LOG_START")), ToNumber(phases->Value("LOG_END")));
        if (extent)
            DrawBand(surface, layout, *extent, colors.Of(static_cast<int>(std::nearbyint(value))));
    }
    phases->Close();
    return true;
}

void DrawPhases(std::int16_t slot, Surface& surface, std::int16_t pen) {
    Environment& env = Env();
    const std::vector<TrendWindowState>& windows = env.Trends.TrendWindows;
    // Slot 0 never names a window; pen must be in 0..PenSlotCount-1.
    if (slot < 1 || static_cast<std::size_t>(slot) >= windows.size() || pen < 0 ||
        pen >= PenSlotCount)
        return;
    const TrendWindowState& state = windows[static_cast<std::size_t>(slot)];
    // The flag is cleared first, so any early return or failure leaves it false.
    env.PhaseColoursLoaded = false;
    auto report = [](int number, const std::string& description) {
        ReportError(number, description, "Gestione Fasi", "GestMenu", "DrawPhases");
    };
    if (!env.TrendDb) {
        report(dberr::ObjectClosed, "The trend database is not open");
        return;
    }
    // Only DbError and RunTimeError are caught here; any other exception reaches the caller.
    try {
        env.PhaseColoursLoaded =
            DrawPhases(surface, state.Layout, state.Sources[pen], state.Layout.Pens[pen],
                       *env.TrendDb, env.App.RecordsetOptions, env.App.DataDbType);
    } catch (const DbError& error) {
        report(error.number(), error.what());
    } catch (const RunTimeError& error) {
        report(error.number(), error.what());
    }
}

} // namespace tv
