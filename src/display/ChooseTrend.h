#pragma once

#include <optional>

class QWidget;

namespace tv {

// Lets the operator pick a trend from the list view "VIEWHELP": reads the
// view, shows "Seleziona vista" modally and returns the chosen trend's code
// (T_COD, the view's first field). None when the view cannot be read or
// listed (the failure has been reported), when the window is closed without
// "Apri", or when the chosen code is no 16-bit number (reported). The list
// belongs to `owner`, which has the keyboard again when the list closes.
std::optional<int> ChooseTrendCode(QWidget* owner = nullptr);

// Lets the operator pick a trend from the list and opens the chosen one in a
// new trend window (NewTrend). What the frame's "Nuova vista", the trend
// window's "&Nuova vista" and a start without a trend code call.
void ChooseTrend(QWidget* owner = nullptr);

} // namespace tv
