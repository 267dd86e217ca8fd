#pragma once

#include "platform/Format.h"
#include "plot/SampleBuffers.h"
#include "trenddata/TrendWindowState.h"

#include <functional>
#include <string>

namespace tv {

// The clipboard takes at most this many characters of the text copy.
constexpr std::size_t ClipboardTextLimit = 32000;

// The value in engineering units: the controller's PlcMin..PlcMax mapped
// onto RangeMin..RangeMax. A pen whose controller range is empty (PlcMin =
// PlcMax) has no mapping: its raw value is given.
double EngineeringValue(double raw, const PenStyle& pen);

// Receives one line of the text copy, its CR LF included; returns false to
// have no further lines.
using TextLineSink = std::function<bool(const std::string& line)>;

// The comma-separated text of the window: the heading "Data/Ora" and the
// pens' names, then one line per second of the time window, or of the zoom
// band when one is shown (in either direction of the drag). A pen has a value
// on the line of the second its sample falls in, "n/a" on every other line
// and for a missing sample. A field holding a comma or a quote (a decimal
// comma, a name) is quoted, so the columns stay apart.
void WriteTextCopy(const TrendWindowState& state, const SampleBuffers& buffers,
                   const FormatSettings& settings, const TextLineSink& sink);

} // namespace tv
