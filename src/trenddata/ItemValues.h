#pragma once

#include "platform/Format.h"
#include "plot/SampleBuffers.h"
#include "trenddata/TrendWindowState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tv {

// The readout of pen `pen` (1..8) at time t: the first of its samples that
// lies within one sampling period (AcqFreq seconds) of t, "n/a" when that
// sample is missing, otherwise the value scaled like the curve and written
// with the pen's ValueFormat. None when the pen is no logged curve or has no
// sample that close.
std::optional<std::string> ItemValueText(const SampleBuffers& buffers, int pen,
                                         const PenSource& source, const PenStyle& style, double t,
                                         const FormatSettings& settings);

// Writes the readout of every pen of the slot at time t into its labels
// 8..15; a pen without a sample near t keeps its text. Reads the slot's
// samples back first when the buffers hold another window's (see
// HoldSlotSamples).
void RefreshItemValues(std::int16_t slot, double t);

// The shared sample buffers hold the samples of the window drawn last, and
// the real-time timer draws the windows in turn: before a window's samples
// are read, its trend is drawn again when the buffers hold another window's,
// which reads its own samples back (and wipes its ruler).
void HoldSlotSamples(std::int16_t slot);

} // namespace tv
