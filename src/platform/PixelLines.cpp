/*
 * Draws lines by writing pixel values straight into the image's memory. DrawPixelLine converts
 * color and style once and picks a Walk instantiated for the mode, so Put's combining rule is
 * fixed at compile time, not tested per pixel.
 */
#include "platform/PixelLines.h"

#include <cstdint>
#include <cstdlib>

namespace tv {

namespace {

std::uint32_t ImagePixel(RgbColor color) {
    // RGB32 pixels keep their top byte at 0xFF.
    return 0xFF000000u | static_cast<std::uint32_t>(RedOf(color)) << 16 |
           static_cast<std::uint32_t>(GreenOf(color)) << 8 |
           static_cast<std::uint32_t>(BlueOf(color));
}

// Writes one pixel value into the picture the way the mode combines them.
template <DrawMode Mode> void Put(std::uint32_t* pixel, std::uint32_t value) {
    if constexpr (Mode == DrawMode::ExclusiveOr)
        *pixel = (*pixel ^ value) | 0xFF000000u;
    else if constexpr (Mode == DrawMode::Merge)
        *pixel |= value;
    else
        *pixel = value;
}

// Steps along the longer axis; the other coordinate is the one nearest the
// exact line (halves rounded up), kept as a running remainder.
template <DrawMode Mode>
void Walk(QImage& image, QPoint from, QPoint to, std::uint32_t value, LinePatternBits pattern) {
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int steps = alongX ? std::abs(dx) : std::abs(dy);
    const int minorDelta = alongX ? dy : dx;
    // Rows may be padded, so the row step in pixels comes from bytesPerLine, not the width.
    const qsizetype stride = image.bytesPerLine() / 4;
    const qsizetype majorStep = alongX ? (dx < 0 ? -1 : 1) : (dy < 0 ? -stride : stride);
    const qsizetype minorStep = alongX ? stride : 1;
    std::uint32_t* pixel = reinterpret_cast<std::uint32_t*>(image.bits()) +
                           static_cast<qsizetype>(from.y()) * stride + from.x();
    // Horizontal or vertical solid lines need no remainder: steps + 1 pixels, both ends included.
    if (minorDelta == 0 && pattern == SolidPattern) {
        for (int k = 0; k < steps; ++k, pixel += majorStep)
            Put<Mode>(pixel, value);
        Put<Mode>(pixel, value);
        return;
    }
    const long long twiceSteps = 2LL * steps;
    // Starting at steps, half of twiceSteps, rounds halves up: from (0,0) to (4,1) the remainder
    // runs 4, 6, 8 to 0, 2, 4, drawing (0,0) (1,0) (2,1) (3,1) (4,1).
    long long remainder = steps;
    int phase = 0;
    for (int k = 0;; ++k) {
        // Bit 0 is the first pixel; the test comes before the end check so the last point is drawn
        // too.
        if (pattern >> phase & 1)
            Put<Mode>(pixel, value);
        if (k == steps)
            break;
        if (++phase == LinePatternLength)
            phase = 0;
        pixel += majorStep;
        remainder += 2LL * minorDelta;
        if (remainder >= twiceSteps) {
            remainder -= twiceSteps;
            pixel += minorStep;
        } else if (remainder < 0) {
            remainder += twiceSteps;
            pixel -= minorStep;
        }
    }
}

} // namespace

void DrawPixelLine(QImage& image, QPoint from, QPoint to, RgbColor color, DrawStyle style,
                   DrawMode mode) {
    if (style == DrawStyle::Invisible)
        return;
    const std::uint32_t value = ImagePixel(color);
    const LinePatternBits pattern = LinePattern(style);
    switch (mode) {
    case DrawMode::ExclusiveOr:
        Walk<DrawMode::ExclusiveOr>(image, from, to, value, pattern);
        break;
    case DrawMode::Merge:
        Walk<DrawMode::Merge>(image, from, to, value, pattern);
        break;
    case DrawMode::Copy:
        Walk<DrawMode::Copy>(image, from, to, value, pattern);
        break;
    }
}

} // namespace tv
