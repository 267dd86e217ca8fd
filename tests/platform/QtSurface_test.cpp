/*
 * Checks QtSurface, a raster drawing surface read back pixel by pixel through Image(). Colours are
 * kept as RgbColor with red in the lowest byte. Lines run from the current position, include both
 * ends and move the position to the end. Draw modes decide how the pen combines with the pixels
 * already there, styles decide which pixels of a one-pixel line are set, and text is measured and
 * drawn below and to the right of the current position.
 */
#include "platform/QtSurface.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <string>

namespace tv {
namespace {

// Converts through FromQColor so pixels compare as RgbColor values.
RgbColor PixelAt(QtSurface& surface, int x, int y) {
    return FromQColor(QColor(surface.Image().pixel(x, y)));
}

// Counts only exact matches, so a blended pixel counts toward no colour.
int CountPixels(QtSurface& surface, RgbColor color) {
    const QImage& image = surface.Image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += FromQColor(QColor(image.pixel(x, y))) == color;
    return count;
}

// Rgb(255, 0, 0) is 255 and Rgb(0, 0, 255) is 255 × 65536: red is the low byte and blue the third.
// Palette indices 9, 12, 14 and 15 give blue, red, yellow and white.
TEST(QtSurfaceTest, ColoursKeepTheStoredByteOrder) {
    EXPECT_EQ(Rgb(255, 0, 0), 255u);
    EXPECT_EQ(Rgb(0, 0, 255), 65536u * 255u);
    EXPECT_EQ(ToQColor(Rgb(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(QColor(10, 20, 30)), Rgb(10, 20, 30));
    EXPECT_EQ(PaletteColor(12), Rgb(255, 0, 0));
    EXPECT_EQ(PaletteColor(14), Rgb(255, 255, 0));
    EXPECT_EQ(PaletteColor(15), ColorWhite);
    EXPECT_EQ(PaletteColor(9), Rgb(0, 0, 255));
}

// The red segment covers x 5 to 15 (11 pixels), and the blue one y 5 to 20 (16 pixels). They share
// (15, 5), so together they cover 26 pixels.
TEST(QtSurfaceTest, LineIncludesBothEndsAndContinuesFromTheCurrentPosition) {
    QtSurface surface(40, 30);
    surface.Clear(ColorWhite);
    surface.MoveTo(5, 5);
    surface.LineTo(15, 5, Rgb(255, 0, 0));
    surface.LineTo(15, 20, Rgb(0, 0, 255));
    EXPECT_EQ(PixelAt(surface, 5, 5), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(surface, 14, 5), Rgb(255, 0, 0));
    EXPECT_EQ(PixelAt(surface, 15, 20), Rgb(0, 0, 255));
    EXPECT_EQ(PixelAt(surface, 4, 5), ColorWhite);
    EXPECT_EQ(PixelAt(surface, 15, 21), ColorWhite);
    EXPECT_EQ(CountPixels(surface, Rgb(255, 0, 0)) + CountPixels(surface, Rgb(0, 0, 255)), 26);
    EXPECT_DOUBLE_EQ(surface.CurrentX(), 15);
    EXPECT_DOUBLE_EQ(surface.CurrentY(), 20);
}

// A line of zero length still sets its single pixel.
TEST(QtSurfaceTest, LineToTheCurrentPositionDrawsOneDot) {
    QtSurface surface(20, 20);
    surface.Clear(ColorWhite);
    surface.MoveTo(7, 8);
    surface.LineTo(7, 8, ColorBlack);
    EXPECT_EQ(PixelAt(surface, 7, 8), ColorBlack);
    EXPECT_EQ(CountPixels(surface, ColorBlack), 1);
}

// XOR with white inverts each channel: (10, 100, 200) becomes (245, 155, 55). A second identical
// pass inverts them back, so the picture, including the red diagonal, equals the saved copy.
TEST(QtSurfaceTest, ExclusiveOrTwiceRestoresThePicture) {
    QtSurface surface(50, 50);
    surface.Clear(Rgb(10, 100, 200));
    surface.MoveTo(0, 0);
    surface.LineTo(49, 30, Rgb(255, 0, 0));
    const QImage before = surface.Image().copy();
    surface.SetDrawMode(DrawMode::ExclusiveOr);
    surface.Box(5, 5, 40, 40, ColorWhite);
    surface.MoveTo(20, 0);
    surface.LineTo(20, 49, ColorWhite);
    EXPECT_EQ(PixelAt(surface, 20, 10), Rgb(245, 155, 55));
    surface.Box(5, 5, 40, 40, ColorWhite);
    surface.MoveTo(20, 0);
    surface.LineTo(20, 49, ColorWhite);
    EXPECT_EQ(surface.Image(), before);
}

// Merge ORs each channel: 0x10|0x01 = 0x11, 0x01|0x10 = 0x11, 0x00|0x80 = 0x80.
TEST(QtSurfaceTest, MergeOrsThePenIntoThePicture) {
    QtSurface surface(10, 10);
    surface.Clear(Rgb(0x10, 0x01, 0x00));
    surface.SetDrawMode(DrawMode::Merge);
    surface.MoveTo(2, 2);
    surface.LineTo(2, 2, Rgb(0x01, 0x10, 0x80));
    EXPECT_EQ(PixelAt(surface, 2, 2), Rgb(0x11, 0x11, 0x80));
}

// Box takes its corners in either order. An outline of x and y 10 to 20 is an 11 × 11 square,
// whose border is 4 × 11 − 4 = 40 pixels. FilledBox(1, 1, 3, 4) includes both corners: 3 columns
// by 4 rows is 12 pixels.
TEST(QtSurfaceTest, BoxOutlineAndFilledBoxCoverTheirCorners) {
    QtSurface surface(30, 30);
    surface.Clear(ColorWhite);
    surface.Box(20, 20, 10, 10, ColorBlack);
    EXPECT_EQ(PixelAt(surface, 10, 10), ColorBlack);
    EXPECT_EQ(PixelAt(surface, 20, 20), ColorBlack);
    EXPECT_EQ(PixelAt(surface, 15, 15), ColorWhite);
    EXPECT_EQ(CountPixels(surface, ColorBlack), 40);
    surface.SetFillColor(Rgb(0, 255, 0));
    surface.FilledBox(1, 1, 3, 4);
    EXPECT_EQ(CountPixels(surface, Rgb(0, 255, 0)), 12);
}

// A dotted 200-pixel line sets roughly half its pixels. An invisible line sets none but still
// moves the current position to its end.
TEST(QtSurfaceTest, StyledLinesLeaveHolesAndInvisibleDrawsNothing) {
    QtSurface surface(200, 10);
    surface.Clear(ColorWhite);
    surface.SetDrawStyle(DrawStyle::Dot);
    surface.MoveTo(0, 2);
    surface.LineTo(199, 2, ColorBlack);
    const int dotted = CountPixels(surface, ColorBlack);
    EXPECT_GT(dotted, 80);
    EXPECT_LT(dotted, 120);
    surface.SetDrawStyle(DrawStyle::Invisible);
    surface.MoveTo(0, 6);
    surface.LineTo(199, 6, ColorBlack);
    EXPECT_EQ(CountPixels(surface, ColorBlack), dotted);
    EXPECT_DOUBLE_EQ(surface.CurrentX(), 199);
}

// A one-pixel line in a style, drawn from (40, 40) for `length` pixels in the
// direction (dx, dy): straight or at 45 degrees, so that its k-th pixel is
// (40 + k dx, 40 + k dy).
struct PatternCase {
    const char* name;
    DrawStyle style;
    int dx;
    int dy;
    int length;
};

void PrintTo(const PatternCase& value, std::ostream* out) {
    *out << value.name;
}

class LinePatternTest : public ::testing::TestWithParam<PatternCase> {};

// The expected pixel k is bit k mod LinePatternLength of the style's pattern, counted from the
// line's start whatever its direction. Reversed and diagonal lines must therefore start the
// pattern at their first pixel.
TEST_P(LinePatternTest, PixelsFollowThePatternFromTheLinesStart) {
    const PatternCase& line = GetParam();
    QtSurface surface(80, 80);
    surface.Clear(ColorWhite);
    surface.SetDrawStyle(line.style);
    surface.MoveTo(40, 40);
    // The end point is the last pixel, length − 1 steps away, because both ends are drawn.
    surface.LineTo(40 + line.dx * (line.length - 1), 40 + line.dy * (line.length - 1), ColorBlack);
    const LinePatternBits pattern = LinePattern(line.style);
    int drawn = 0;
    for (int k = 0; k < line.length; ++k) {
        const bool on = (pattern >> (k % LinePatternLength) & 1) != 0;
        drawn += on;
        EXPECT_EQ(PixelAt(surface, 40 + k * line.dx, 40 + k * line.dy),
                  on ? ColorBlack : ColorWhite)
            << "pixel " << k;
    }
    EXPECT_EQ(CountPixels(surface, ColorBlack), drawn);
}

// Every line stays inside the 80 × 80 surface: at most 39 steps from (40, 40). The one-pixel dot
// checks that a line starts on bit 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LinePatternTest,
    ::testing::Values(PatternCase{"DashRight", DrawStyle::Dash, 1, 0, 40},
                      PatternCase{"DashUp", DrawStyle::Dash, 0, -1, 40},
                      PatternCase{"DotDown", DrawStyle::Dot, 0, 1, 40},
                      PatternCase{"DotLeft", DrawStyle::Dot, -1, 0, 40},
                      PatternCase{"DashDotDiagonal", DrawStyle::DashDot, 1, 1, 39},
                      PatternCase{"DashDotDotUpLeft", DrawStyle::DashDotDot, -1, -1, 40},
                      PatternCase{"DashDotDotDown", DrawStyle::DashDotDot, 0, 1, 25},
                      PatternCase{"SolidUp", DrawStyle::Solid, 0, -1, 30},
                      PatternCase{"DotOfOnePixel", DrawStyle::Dot, 0, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The ends are left out because only the span between them is required to be fully covered.
TEST(QtSurfaceTest, WideLinesAreSolidWhateverTheStyle) {
    QtSurface surface(100, 20);
    surface.Clear(ColorWhite);
    surface.SetDrawWidth(3);
    surface.SetDrawStyle(DrawStyle::Dash);
    surface.MoveTo(10, 10);
    surface.LineTo(90, 10, ColorBlack);
    for (int x = 11; x < 90; ++x)
        for (int y = 9; y <= 11; ++y)
            EXPECT_EQ(PixelAt(surface, x, y), ColorBlack) << x << "," << y;
}

// Relies on the system's font configuration substituting Liberation Sans for Arial. Widths and
// heights are checked in ranges, not exact values, since they depend on the font's metrics.
TEST(QtSurfaceTest, ArialResolvesToAMetricCompatibleFontAndTextIsMeasured) {
    QtSurface surface(400, 100);
    FontSpec font;
    font.points = 12;
    surface.SetFont(font);
    QFont qfont("Arial");
    EXPECT_EQ(QFontInfo(qfont).family(), "Liberation Sans");
    const double width = surface.TextWidth("12:30");
    EXPECT_GT(width, 30);
    EXPECT_LT(width, 45);
    EXPECT_NEAR(surface.TextHeight("12:30"), 18, 2);
    EXPECT_GT(surface.TextWidth("1000,00"), surface.TextWidth("1"));
}

// Every non-white pixel must be exactly the fore colour, so glyphs are not blended with the
// background. All ink must lie in the box from the position out to the text's measured width and
// height, and the position then advances by that width.
TEST(QtSurfaceTest, TextIsDrawnBelowAndRightOfTheCurrentPosition) {
    QtSurface surface(200, 60);
    surface.Clear(ColorWhite);
    surface.SetForeColor(Rgb(0, 0, 255));
    surface.MoveTo(20, 10);
    surface.Text("Hello");
    const QImage& image = surface.Image();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    int other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const RgbColor color = FromQColor(QColor(image.pixel(x, y)));
            if (color == ColorWhite)
                continue;
            other += color != Rgb(0, 0, 255);
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    EXPECT_EQ(other, 0);
    EXPECT_GE(left, 20);
    EXPECT_GE(top, 10);
    EXPECT_LE(right, 20 + surface.TextWidth("Hello"));
    EXPECT_LE(bottom, 10 + surface.TextHeight("Hello"));
    EXPECT_NEAR(surface.CurrentX(), 20 + surface.TextWidth("Hello"), 0.01);
}

} // namespace
} // namespace tv
