#pragma once

#include "platform/Format.h"
#include "platform/Surface.h"
#include "trenddata/TrendWindowState.h"
#include "trenddata/TrendWindowTable.h"

#include <array>
#include <cstdint>

namespace tv {

// Draws the frame of a trend: background, time grid, ticks and labels, value
// grid and the value labels of every curve pen, warning-limit lines and the
// time axis. Computes the plot rectangle and XDivisions and stores them in the
// layout. Only pens whose source is a logged curve get value labels and
// limit lines.
void DrawSystem(Surface& surface, TrendLayout& layout,
                const std::array<PenSource, PenSlotCount>& sources, const FormatSettings& settings);

// The same for the window in slot `slot` of the table.
void DrawSystem(Surface& surface, TrendLayout& layout, std::int16_t slot,
                const TrendWindowTable& windows, const FormatSettings& settings);

} // namespace tv
