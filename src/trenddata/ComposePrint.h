#pragma once

#include "platform/print/PrintEngine.h"
#include "trenddata/PrintChoices.h"
#include "trenddata/ValuesTable.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace tv {

// The print of the trend window in slot `slot`: a new document with the
// graph page or the numeric table, as the choices say, which is then ended.
// Nothing is composed for a slot without a trend. A step of the
// composition that fails is recorded in the error log, without a message
// box, and the next step runs.
void ComposeDocument(PrintEngine& engine, std::int16_t slot, const PrintChoices& choices);

// The graph page (landscape): title, date range, a legend row per logged
// pen and the plot, drawn by the screen's drawing routines at the page's
// resolution and placed below the legend down to the margins.
void ComposeGraph(PrintEngine& engine, std::int16_t slot, const PrintChoices& choices);

// The numeric table (portrait): title, date range and a row per MinFreq
// seconds of the window, or of the zoom band when one is shown, one column
// per ticked pen, as the values table lists them.
void ComposeValues(PrintEngine& engine, std::int16_t slot, const PrintChoices& choices);

// Tables longer than this many characters are handed to the engine in
// parts.
constexpr std::size_t TableTextLimit = 32000;

// The numeric table in the engine's table syntax: the time column and a
// column per ticked pen, 1600 twips each, then the caption row and the
// rows. Whenever the text grows beyond `limit` after a row it is handed
// over and starts again with the format alone: the caption row is not
// repeated. The last part is handed over at the end.
void ValuesTableTexts(const ValuesTable& table, const PrintChoices& choices,
                      const std::string& timeCaption,
                      const std::function<void(const std::string&)>& handOver,
                      std::size_t limit = TableTextLimit);

} // namespace tv
