#pragma once

#include "platform/Format.h"
#include "platform/Surface.h"
#include "plot/SampleBuffers.h"
#include "trenddata/TrendWindowTable.h"

#include <cstdint>

namespace tv {

// The pens of a trend that are logged curves.
CurvePens CurvePensOf(const std::array<PenSource, PenSlotCount>& sources);

// DrawSystem for the window in slot `slot` of the table; a slot that does not
// exist has no curve pens.
void DrawSystem(Surface& surface, TrendLayout& layout, std::int16_t slot,
                const TrendWindowTable& windows, const FormatSettings& settings);

// DrawCurve for the window in slot `slot` of the table; nothing for a slot
// that does not exist.
void DrawCurve(std::int16_t slot, Surface& surface, std::int16_t pen,
               const TrendWindowTable& windows, const SampleBuffers& buffers);

// The band of a window's record at its fractions CursorPos1/CursorPos2 of the
// plot: sets CursorX1 and CursorX2 and draws it.
void DrawSelection(Surface& surface, TrendWindowState& state);

} // namespace tv
