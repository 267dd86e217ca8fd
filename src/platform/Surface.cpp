#include "platform/Surface.h"

#include <array>

namespace tv {

RgbColor PaletteColor(int index) {
    static constexpr std::array<RgbColor, 16> palette = {
        Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
        Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
        Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
    };
    return palette[static_cast<std::size_t>(index) & 15];
}

DrawStyle ToDrawStyle(int stored) {
    if (stored < 0 || stored > static_cast<int>(DrawStyle::InsideSolid))
        return DrawStyle::Solid;
    return static_cast<DrawStyle>(stored);
}

} // namespace tv
