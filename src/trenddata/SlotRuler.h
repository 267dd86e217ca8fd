#pragma once

#include "platform/Surface.h"
#include "plot/Ruler.h"

#include <cstdint>
#include <optional>

namespace tv {

// The ruler a slot's window has drawn, and the time under it.
struct PlacedRuler {
    RulerMark mark;
    double time = 0;
};

// Draws the ruler of the slot's window at pixel x of its plot on the surface
// and marks it drawn (RulerX, RulerDrawn). None, and nothing drawn, when x
// lies outside the plot or the slot does not exist.
std::optional<PlacedRuler> DrawSlotRuler(std::int16_t slot, Surface& surface, double x);

// Removes the ruler `mark` of the slot's window from the surface when it is
// drawn there, and marks it gone.
void RemoveSlotRuler(std::int16_t slot, Surface& surface, const RulerMark& mark);

} // namespace tv
