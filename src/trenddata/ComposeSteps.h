#pragma once

#include "platform/print/PrintEngine.h"
#include "trenddata/PrintChoices.h"

#include <cstdint>
#include <functional>

namespace tv {

// What the graph page and the numeric table share.

// Runs one step of a composition: a failure is recorded in the error log
// under the procedure's name and the composition goes on.
void PrintStep(const char* procedure, const std::function<void()>& step);

// A new document in the orientation, with the pen of a new page: solid,
// width 2, black.
void StartPrintDocument(PrintEngine& engine, PageOrientation orientation);

// The title run ("Trend <Title> - View <name>", 20 points, bold italic, red
// when printing in colour) and the centred date-range run that follows it,
// with an empty line after.
void WriteTitleAndDates(PrintEngine& engine, const TrendWindowState& state,
                        const PrintChoices& choices, const char* procedure);

} // namespace tv
