/*
 * Draws and removes the ruler of a trend slot's window, keeping the table's RulerDrawn flag in
 * step. DrawSlotRuler finds the time under pixel x, places and draws the mark, stores its x in
 * RulerX and sets the flag. RemoveSlotRuler draws the same mark again to erase it and clears the
 * flag.
 */
#include "trenddata/SlotRuler.h"

#include "shell/Environment.h"
#include "shell/RegionalSettings.h"

namespace tv {

namespace {

bool ValidSlot(std::int16_t slot) {
    const TrendWindowTable& table = Env().Trends;
    return slot >= 1 && static_cast<std::size_t>(slot) < table.TrendWindows.size() &&
           static_cast<std::size_t>(slot) < table.RulerDrawn.size();
}

} // namespace

std::optional<PlacedRuler> DrawSlotRuler(std::int16_t slot, Surface& surface, double x) {
    if (!ValidSlot(slot))
        return std::nullopt;
    TrendWindowTable& table = Env().Trends;
    TrendWindowState& state = table.TrendWindows[static_cast<std::size_t>(slot)];
    const std::optional<double> time = RulerTime(state.Layout, x);
    // RulerTime gives none for an x outside the plot; then nothing is drawn and the flag stays as
    // it was.
    if (!time)
        return std::nullopt;
    PlacedRuler ruler{PlaceRuler(state.Layout, x, SystemFormatSettings()), *time};
    // RulerX keeps the mark's pixel narrowed to 16 bits.
    state.RulerX = static_cast<std::int16_t>(ruler.mark.x);
    DrawRulerMark(surface, state.Layout, ruler.mark);
    table.RulerDrawn[static_cast<std::size_t>(slot)] = true;
    return ruler;
}

// Drawing the ruler again removes it; it is then no longer drawn, so a
// second removal cannot bring it back.
void RemoveSlotRuler(std::int16_t slot, Surface& surface, const RulerMark& mark) {
    if (!ValidSlot(slot) || !Env().Trends.RulerDrawn[static_cast<std::size_t>(slot)])
        return;
    DrawRulerMark(surface, Env().Trends.TrendWindows[static_cast<std::size_t>(slot)].Layout, mark);
    Env().Trends.RulerDrawn[static_cast<std::size_t>(slot)] = false;
}

} // namespace tv
