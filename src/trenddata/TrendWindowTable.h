#pragma once

#include "trenddata/TrendWindowState.h"

#include <cstdint>
#include <vector>

namespace tv {

// The window that shows a slot of the table; the trend window implements it.
class TrendForm {
public:
    virtual ~TrendForm() = default;
};

// The open trend windows of the program. Slot 0 exists and is never used;
// slots 1..N grow by one when no free slot is left.
struct TrendWindowTable {
    std::vector<TrendWindowState> TrendWindows = std::vector<TrendWindowState>(1);
    // The window shown for each slot, not owned; null until the slot's first
    // window is created.
    std::vector<TrendForm*> TrendForms = std::vector<TrendForm*>(1, nullptr);
    std::int16_t OpenWindowCount = 0;
    // Slot opened or activated last; 0 = none.
    std::int16_t ActiveWindow = 0;
};

} // namespace tv
