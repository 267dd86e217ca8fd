#pragma once

#include "platform/Database.h"
#include "platform/Surface.h"
#include "trenddata/TrendWindowState.h"

#include <cstdint>
#include <optional>

namespace tv {

// The rows of the phase bands: fifteen rows ending 21 pixels above the plot.
constexpr int PhaseBandHeight = 15;
constexpr int PhaseBandGap = 20;

// The pixel columns a phase covers on the plot: from its start to its end,
// a phase still running past the window end cut at the plot's right edge.
// Nothing (nullopt) for a phase that ends before it starts or before the
// plot.
struct PhaseExtent {
    int xStart = 0;
    int xEnd = 0;
    bool operator==(const PhaseExtent&) const = default;
};
std::optional<PhaseExtent> PhaseBandExtent(const TrendLayout& layout, double logStart,
                                           double logEnd);

// Draws the phase bands of pen `pen` (the phase item, 0) of a layout from the
// phase tables of `trendDb`: the colour of each phase number from COLORI, the
// intervals that begin inside the time window from FASI, each phase number
// 0 < Val < n (n the colour rows read) as a band above the plot. Returns
// whether the item has colour rows (PhaseColoursLoaded). Raises DbError.
bool DrawPhases(Surface& surface, const TrendLayout& layout, const PenSource& source,
                const PenStyle& style, Database& trendDb, int recordsetOptions,
                std::int16_t dataDbType);

// The same for the window in slot `slot`, on the trend database, setting
// PhaseColoursLoaded. A failure of the database is recorded in the event log
// and ends the drawing; the plot stays as it is.
void DrawPhases(std::int16_t slot, Surface& surface, std::int16_t pen);

} // namespace tv
