#pragma once

#include "platform/Surface.h"

namespace tv {

// A surface of screen pixels drawn on a finer one: every pixel here is
// `scale` pixels of `inner` each way. Text and the widths of solid lines
// grow with the scale, so a plot laid out for the screen keeps its looks on
// paper while its lines and letters are as sharp as the finer picture
// allows. A styled line one pixel wide stays one fine pixel wide, the only
// width at which its dots and dashes show.
class ScaledSurface : public Surface {
public:
    ScaledSurface(Surface& inner, double scale);

    int Width() const override;
    int Height() const override;
    void Clear(RgbColor background) override;

    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y, RgbColor color) override;
    void Box(double x1, double y1, double x2, double y2, RgbColor color) override;
    void FilledBox(double x1, double y1, double x2, double y2) override;

    void Text(std::string_view text) override;
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;

    void SetDrawWidth(int pixels) override;
    int DrawWidth() const override { return drawWidth_; }
    void SetDrawStyle(DrawStyle style) override;
    DrawStyle GetDrawStyle() const override { return inner_.GetDrawStyle(); }
    void SetDrawMode(DrawMode mode) override { inner_.SetDrawMode(mode); }
    DrawMode GetDrawMode() const override { return inner_.GetDrawMode(); }
    void SetForeColor(RgbColor color) override { inner_.SetForeColor(color); }
    RgbColor ForeColor() const override { return inner_.ForeColor(); }
    void SetFillColor(RgbColor color) override { inner_.SetFillColor(color); }
    RgbColor FillColor() const override { return inner_.FillColor(); }
    void SetFont(const FontSpec& font) override;
    const FontSpec& Font() const override { return font_; }

    const std::string& Tag() const override { return inner_.Tag(); }
    void SetTag(std::string tag) override { inner_.SetTag(std::move(tag)); }

private:
    // The fine pixel at the centre of a pixel of this surface.
    double Centre(double value) const;
    void ApplyWidth();

    Surface& inner_;
    double scale_;
    double x_ = 0;
    double y_ = 0;
    int drawWidth_ = 1;
    FontSpec font_;
};

} // namespace tv
