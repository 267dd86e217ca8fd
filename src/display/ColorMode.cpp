/*
 * Picks a colour mode from the surface tag, "MONO" or "ColorNoBgd", with any other tag meaning
 * normal. Only the normal mode keeps the back colour, and mono draws all ink black.
 */
#include "display/ColorMode.h"

namespace tv {

ColorMode ColorModeOf(const Surface& surface) {
    if (surface.Tag() == "MONO")
        return ColorMode::Mono;
    if (surface.Tag() == "ColorNoBgd")
        return ColorMode::NoBackground;
    return ColorMode::Normal;
}

RgbColor BackgroundColor(ColorMode mode, RgbColor backColor) {
    return mode == ColorMode::Normal ? backColor : ColorWhite;
}

RgbColor InkColor(ColorMode mode, RgbColor color) {
    return mode == ColorMode::Mono ? ColorBlack : color;
}

} // namespace tv
