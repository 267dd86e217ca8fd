#include "platform/PixelLines.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace tv {

namespace {

// Which pixels of a dash pattern are drawn, one pattern period.
std::span<const bool> Pattern(DrawStyle style) {
    static const auto build = [](std::initializer_list<int> lengths) {
        std::array<bool, 24> pattern{};
        std::size_t at = 0;
        bool on = true;
        for (int length : lengths) {
            for (int i = 0; i < length; ++i)
                pattern[at++] = on;
            on = !on;
        }
        return pattern;
    };
    static const std::array<bool, 24> dash = build({18, 6});
    static const std::array<bool, 24> dot = build({3, 3, 3, 3, 3, 3, 3, 3});
    static const std::array<bool, 24> dashDot = build({9, 6, 3, 6});
    static const std::array<bool, 24> dashDotDot = build({9, 3, 3, 3, 3, 3});
    switch (style) {
    case DrawStyle::Dash:
        return dash;
    case DrawStyle::Dot:
        return dot;
    case DrawStyle::DashDot:
        return dashDot;
    case DrawStyle::DashDotDot:
        return dashDotDot;
    default:
        return {};
    }
}

std::uint32_t ImagePixel(RgbColor color) {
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
void Walk(QImage& image, QPoint from, QPoint to, std::uint32_t value,
          std::span<const bool> pattern) {
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const bool alongX = std::abs(dx) >= std::abs(dy);
    const int steps = alongX ? std::abs(dx) : std::abs(dy);
    const int minorDelta = alongX ? dy : dx;
    const qsizetype stride = image.bytesPerLine() / 4;
    const qsizetype majorStep = alongX ? (dx < 0 ? -1 : 1) : (dy < 0 ? -stride : stride);
    const qsizetype minorStep = alongX ? stride : 1;
    std::uint32_t* pixel = reinterpret_cast<std::uint32_t*>(image.bits()) +
                           static_cast<qsizetype>(from.y()) * stride + from.x();
    if (minorDelta == 0 && pattern.empty()) {
        for (int k = 0; k < steps; ++k, pixel += majorStep)
            Put<Mode>(pixel, value);
        Put<Mode>(pixel, value);
        return;
    }
    const long long twiceSteps = 2LL * steps;
    long long remainder = steps;
    std::size_t phase = 0;
    for (int k = 0;; ++k) {
        if (pattern.empty() || pattern[phase])
            Put<Mode>(pixel, value);
        if (k == steps)
            break;
        if (++phase == pattern.size())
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
    const std::span<const bool> pattern = Pattern(style);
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
