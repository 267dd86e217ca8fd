#pragma once

#include "plot/TrendLayout.h"
#include "trenddata/TrendWindowState.h"

#include <array>

namespace tv {

// What the operator asks of a print: the graph page or the numeric table,
// the colour attributes and the pens ticked for printing.
struct PrintChoices {
    bool graph = true;         // "Grafico"; otherwise "Valori numerici"
    bool color = false;        // "Colore"
    bool noBackground = false; // "No background"
    bool reverse = false;      // "Inverti tutti i colori"
    // Pen k (1..8) is ticked when pens[k - 1] is.
    std::array<bool, MaxCurvePens> pens{};
};

// The pens ticked when the print window opens: every logged curve.
std::array<bool, MaxCurvePens> LoggedPens(const TrendWindowState& state);

} // namespace tv
