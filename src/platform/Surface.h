#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tv {

// A colour as the plant's databases store it: red + 256 * green + 65536 * blue.
using RgbColor = std::uint32_t;

constexpr RgbColor Rgb(int red, int green, int blue) {
    return static_cast<RgbColor>(red & 0xFF) | static_cast<RgbColor>(green & 0xFF) << 8 |
           static_cast<RgbColor>(blue & 0xFF) << 16;
}
constexpr int RedOf(RgbColor color) {
    return static_cast<int>(color & 0xFF);
}
constexpr int GreenOf(RgbColor color) {
    return static_cast<int>(color >> 8 & 0xFF);
}
constexpr int BlueOf(RgbColor color) {
    return static_cast<int>(color >> 16 & 0xFF);
}

constexpr RgbColor ColorBlack = Rgb(0, 0, 0);
constexpr RgbColor ColorWhite = Rgb(255, 255, 255);

// One of the 16 classic console colours (0 black ... 15 bright white).
RgbColor PaletteColor(int index);

// Line styles; the numbers are the ones stored in the trend definitions.
enum class DrawStyle : std::int16_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
    Invisible = 5,
    InsideSolid = 6,
};

// A stored style number as a style; an unknown number draws solid.
DrawStyle ToDrawStyle(int stored);

// How a line one pixel wide shows its style: counting the pixels of a line
// from its start (0) along its longer axis, pixel k is drawn when bit
// k mod LinePatternLength of the pattern is set. Every line starts its
// pattern afresh, so its first pixel is always drawn. Lines wider than one
// pixel are drawn solid whatever the style.
constexpr int LinePatternLength = 24;
using LinePatternBits = std::uint32_t;
constexpr LinePatternBits SolidPattern = (LinePatternBits{1} << LinePatternLength) - 1;
LinePatternBits LinePattern(DrawStyle style);

// How a drawn pixel combines with the one already there.
enum class DrawMode : std::int16_t {
    ExclusiveOr = 7, // drawing the same figure twice restores the picture
    Copy = 13,
    Merge = 15, // bitwise or of the pen and the picture
};

struct FontSpec {
    std::string name = "Arial";
    double points = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// The drawing surface the plot routines draw on: a persistent picture in
// pixel coordinates (origin top left, y downwards) with a current graphics
// position, pen settings and a tag text that selects the colour mode.
class Surface {
public:
    virtual ~Surface() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Fills the whole picture with the colour and puts the current position
    // at the origin.
    virtual void Clear(RgbColor background) = 0;

    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    // Sets the current position without drawing.
    virtual void MoveTo(double x, double y) = 0;
    // Draws from the current position to (x, y) in the colour, end points
    // included, and makes (x, y) the current position. A line to the current
    // position itself draws one dot of the draw width.
    virtual void LineTo(double x, double y, RgbColor color) = 0;
    // A rectangle with corners (x1, y1) and (x2, y2): outlined in the colour,
    // or filled (outline included) with the fill colour. The current position
    // becomes (x2, y2).
    virtual void Box(double x1, double y1, double x2, double y2, RgbColor color) = 0;
    virtual void FilledBox(double x1, double y1, double x2, double y2) = 0;

    // Text with its top left corner at the current position, in the fore
    // colour and the current font; the current position moves to the right
    // end of the text. In exclusive-or mode the text is combined with the
    // picture like a line; in the other modes it is drawn over it.
    virtual void Text(std::string_view text) = 0;
    virtual double TextWidth(std::string_view text) const = 0;
    virtual double TextHeight(std::string_view text) const = 0;

    virtual void SetDrawWidth(int pixels) = 0;
    virtual int DrawWidth() const = 0;
    virtual void SetDrawStyle(DrawStyle style) = 0;
    virtual DrawStyle GetDrawStyle() const = 0;
    virtual void SetDrawMode(DrawMode mode) = 0;
    virtual DrawMode GetDrawMode() const = 0;
    virtual void SetForeColor(RgbColor color) = 0;
    virtual RgbColor ForeColor() const = 0;
    virtual void SetFillColor(RgbColor color) = 0;
    virtual RgbColor FillColor() const = 0;
    virtual void SetFont(const FontSpec& font) = 0;
    virtual const FontSpec& Font() const = 0;

    virtual const std::string& Tag() const = 0;
    virtual void SetTag(std::string tag) = 0;
};

} // namespace tv
