#pragma once

#include <optional>

namespace tv {

// Lets the operator pick a trend from the list view "VIEWHELP": reads the
// view, shows "Seleziona vista" modally and returns the chosen trend's code
// (T_COD, the view's first field). None when the view cannot be read or
// listed (the failure has been reported), when the window is closed without
// "Apri", or when the chosen code is no 16-bit number (reported).
std::optional<int> ChooseTrendCode();

// Lets the operator pick a trend from the list and opens the chosen one in a
// new trend window (NewTrend). What the frame's "Nuova vista", the trend
// window's "&Nuova vista" and a start without a trend code call.
void ChooseTrend();

} // namespace tv
