/*
 * Holds the fixed tables behind PaletteColor, ToDrawStyle and LinePattern. Dashes builds the dash
 * patterns at compile time as bit masks of one 24-pixel period.
 */
#include "platform/Surface.h"

#include <array>
#include <initializer_list>

namespace tv {

RgbColor PaletteColor(int index) {
    static constexpr std::array<RgbColor, 16> palette = {
        Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
        Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
        Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
        Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
    };
    // Only the low four bits are used: 17 gives entry 1, and -1, once converted to an unsigned
    // size, gives entry 15.
    return palette[static_cast<std::size_t>(index) & 15];
}

DrawStyle ToDrawStyle(int stored) {
    // Only 0 to 6 (Solid to InsideSolid) are kept; anything else falls back to Solid.
    if (stored < 0 || stored > static_cast<int>(DrawStyle::InsideSolid))
        return DrawStyle::Solid;
    return static_cast<DrawStyle>(stored);
}

namespace {

// Dashes and gaps in pixels, first a dash, filling one pattern period.
constexpr LinePatternBits Dashes(std::initializer_list<int> lengths) {
    LinePatternBits bits = 0;
    int at = 0;
    bool on = true;
    for (int length : lengths) {
        for (int i = 0; i < length; ++i, ++at)
            bits |= on ? LinePatternBits{1} << at : 0;
        on = !on;
    }
    return bits;
}

} // namespace

LinePatternBits LinePattern(DrawStyle style) {
    switch (style) {
    case DrawStyle::Dash:
        // Each list sums to 24 pixels, one full LinePatternLength period.
        return Dashes({18, 6});
    case DrawStyle::Dot:
        return Dashes({3, 3, 3, 3, 3, 3, 3, 3});
    case DrawStyle::DashDot:
        return Dashes({9, 6, 3, 6});
    case DrawStyle::DashDotDot:
        return Dashes({9, 3, 3, 3, 3, 3});
    case DrawStyle::Invisible:
        return 0;
    case DrawStyle::Solid:
    // Both solid styles take the full 24-bit pattern.
    case DrawStyle::InsideSolid:
        break;
    }
    return SolidPattern;
}

} // namespace tv
