/*
 * Hands out slots of the trend window table and grows every per-slot array together when none is
 * free. Gives a slot's state only while the slot is in use, and its window, made on first request
 * through CreateForm.
 */
#include "trenddata/TrendWindowTable.h"

namespace tv {

std::int16_t AllocateTrendSlot(TrendWindowTable& table) {
    for (std::size_t slot = 1; slot < table.TrendForms.size(); ++slot) {
        // A slot counts as free only if it also has a state record; any form entry it holds stays
        // for reuse.
        if (slot < table.TrendWindows.size() && !table.TrendWindows[slot].InUse)
            return static_cast<std::int16_t>(slot);
    }
    const std::size_t slot = table.TrendForms.size();
    table.TrendForms.resize(slot + 1, nullptr);
    table.TrendWindows.resize(slot + 1);
    table.TrendWindows[slot].InUse = false;
    table.RulerDrawn.resize(slot + 1, false);
    table.LegendShown.resize(slot + 1, false);
    return static_cast<std::int16_t>(slot);
}

TrendWindowState* WindowInUse(TrendWindowTable& table, std::int16_t slot) {
    if (slot < 1 || static_cast<std::size_t>(slot) >= table.TrendWindows.size())
        return nullptr;
    TrendWindowState& state = table.TrendWindows[static_cast<std::size_t>(slot)];
    return state.InUse ? &state : nullptr;
}

TrendForm* TrendFormOf(TrendWindowTable& table, std::int16_t slot) {
    if (slot < 1 || static_cast<std::size_t>(slot) >= table.TrendForms.size())
        return nullptr;
    TrendForm*& form = table.TrendForms[static_cast<std::size_t>(slot)];
    // A window made here stays in the table. When none can be made, the entry stays null and the
    // next call tries again.
    if (!form && table.CreateForm)
        form = table.CreateForm(slot);
    return form;
}

} // namespace tv
