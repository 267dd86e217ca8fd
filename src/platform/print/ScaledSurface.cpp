/*
 * Forwards each drawing call to the inner surface with coarse coordinates mapped to fine ones,
 * while keeping its own pen position, draw width and font in coarse units. Lines and boxes land on
 * the centre of each coarse pixel's block, filled boxes cover whole blocks, and text starts at a
 * block's corner. Changing width, style or font re-applies the scaled value to the inner surface.
 */
#include "platform/print/ScaledSurface.h"

#include <algorithm>
#include <cmath>

namespace tv {

ScaledSurface::ScaledSurface(Surface& inner, double scale)
    : inner_(inner), scale_(std::max(scale, 1.0)), font_(inner.Font()) {
    SetFont(font_);
    ApplyWidth();
}

int ScaledSurface::Width() const {
    return static_cast<int>(inner_.Width() / scale_);
}

int ScaledSurface::Height() const {
    return static_cast<int>(inner_.Height() / scale_);
}

double ScaledSurface::Centre(double value) const {
    // Example at scale 4: pixel 2 covers fine pixels 8 to 11, and (2 + 0.5) * 4 - 0.5 gives 9.5,
    // their middle.
    return (value + 0.5) * scale_ - 0.5;
}

void ScaledSurface::Clear(RgbColor background) {
    inner_.Clear(background);
    x_ = 0;
    y_ = 0;
}

void ScaledSurface::MoveTo(double x, double y) {
    x_ = x;
    y_ = y;
    inner_.MoveTo(Centre(x), Centre(y));
}

void ScaledSurface::LineTo(double x, double y, RgbColor color) {
    inner_.MoveTo(Centre(x_), Centre(y_));
    inner_.LineTo(Centre(x), Centre(y), color);
    x_ = x;
    y_ = y;
}

void ScaledSurface::Box(double x1, double y1, double x2, double y2, RgbColor color) {
    inner_.Box(Centre(x1), Centre(y1), Centre(x2), Centre(y2), color);
    x_ = x2;
    y_ = y2;
}

// The fine pixels of every pixel the box covers, its two corners included.
void ScaledSurface::FilledBox(double x1, double y1, double x2, double y2) {
    const double left = std::min(x1, x2) * scale_;
    const double top = std::min(y1, y2) * scale_;
    // Example at scale 3 with both corners at x = 2: left is 6 and right is (2 + 1) * 3 - 1 = 8,
    // the three fine pixels of pixel 2.
    const double right = (std::max(x1, x2) + 1) * scale_ - 1;
    const double bottom = (std::max(y1, y2) + 1) * scale_ - 1;
    inner_.FilledBox(left, top, right, bottom);
    x_ = x2;
    y_ = y2;
}

void ScaledSurface::Text(std::string_view text) {
    inner_.MoveTo(x_ * scale_, y_ * scale_);
    inner_.Text(text);
    // Only the advanced x is read back from the inner pen, converted to coarse units; y keeps its
    // coarse value.
    x_ = inner_.CurrentX() / scale_;
}

double ScaledSurface::TextWidth(std::string_view text) const {
    return inner_.TextWidth(text) / scale_;
}

double ScaledSurface::TextHeight(std::string_view text) const {
    return inner_.TextHeight(text) / scale_;
}

// Rounded up: lines of neighbouring pixels, as a filled band drawn row by
// row, overlap rather than leave fine rows between them.
void ScaledSurface::ApplyWidth() {
    const bool styled = inner_.GetDrawStyle() != DrawStyle::Solid &&
                        inner_.GetDrawStyle() != DrawStyle::InsideSolid;
    // Example at scale 2.5: a solid width of 1 gives ceil(2.5) = 3, a dotted width of 1 stays 1,
    // and a dotted width of 2 gives 5.
    inner_.SetDrawWidth(drawWidth_ <= 1 && styled
                            ? 1
                            : static_cast<int>(std::ceil(std::max(drawWidth_, 1) * scale_)));
}

void ScaledSurface::SetDrawWidth(int pixels) {
    drawWidth_ = std::max(pixels, 1);
    ApplyWidth();
}

void ScaledSurface::SetDrawStyle(DrawStyle style) {
    inner_.SetDrawStyle(style);
    ApplyWidth();
}

void ScaledSurface::SetFont(const FontSpec& font) {
    font_ = font;
    FontSpec fine = font;
    fine.points = font.points * scale_;
    inner_.SetFont(fine);
}

} // namespace tv
