#pragma once

#include "platform/Surface.h"

namespace tv {

// The surface's tag chooses how a trend is coloured: "MONO" draws black on
// white, "ColorNoBgd" the trend's colours on white, anything else the trend's
// colours on its own background.
enum class ColorMode { Normal, NoBackground, Mono };

ColorMode ColorModeOf(const Surface& surface);
RgbColor BackgroundColor(ColorMode mode, RgbColor backColor);
// The colour a line or text of the given colour is drawn in.
RgbColor InkColor(ColorMode mode, RgbColor color);

} // namespace tv
