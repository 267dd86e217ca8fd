#include "plot/ColorMode.h"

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

// On the white of "ColorNoBgd" a white line or text would vanish: it is
// drawn black, like everything in "MONO".
RgbColor InkColor(ColorMode mode, RgbColor color) {
    if (mode == ColorMode::Mono)
        return ColorBlack;
    if (mode == ColorMode::NoBackground && color == ColorWhite)
        return ColorBlack;
    return color;
}

} // namespace tv
