/*
 * Renders a realistic eight-hour, four-pen trend onto a 1280 × 720 Qt surface and checks the
 * pixels. SetUp fills the layout and a SampleBuffers with generated waves. Draw then paints the
 * system before the curves, so the curves lie over the grid and axes. The tag passed to Draw
 * selects the colour mode: an empty tag for colour on the background, "MONO" for black and white,
 * or "ColorNoBgd" for colour on white. The ruler tests place a RulerMark at a fraction of the plot
 * width and draw it over the finished picture.
 */
#include "platform/DayNumber.h"
#include "platform/QtSurface.h"
#include "plot/DrawCurve.h"
#include "plot/DrawSystem.h"
#include "plot/Ruler.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

// Eight hours of four pens sampled every ten seconds, drawn the way a trend
// window draws them. Set TRENDVIEW_PLOT_DIR to keep the pictures as PNG files.
class TrendPictureTest : public ::testing::Test {
protected:
    // Only pen 1 uses these colours, for its high and low zones, so any pixel in them belongs to
    // pen 1's curve.
    static constexpr RgbColor HighColor = Rgb(255, 64, 64);
    static constexpr RgbColor LowColor = Rgb(64, 160, 255);

    TrendLayout layout;
    CurvePens curves{};
    SampleBuffers buffers{10};

    // 2880 samples at 10 s give 28800 s, which is 8 hours and matches the Span of a third of a
    // day.
    void SetUp() override {
        layout.BackColor = Rgb(0, 0, 0);
        layout.AxisColor = Rgb(255, 255, 255);
        layout.AxisWidth = 2;
        layout.YDivisions = 5;
        layout.GridXColor = Rgb(80, 80, 80);
        layout.GridYColor = Rgb(80, 80, 80);
        layout.GridXStyle = 2;
        layout.GridYStyle = 2;
        layout.ShowGrid = 7;
        layout.StartTime = ToDayNumber(2026, 3, 14, 6, 32, 15);
        layout.Span = 1.0 / 3.0;
        layout.TimeFormat = "hh:mm";
        layout.PenCount = 4;
        const RgbColor colors[] = {Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 255),
                                   Rgb(255, 0, 255)};
        for (int p = 1; p <= 4; ++p) {
            PenStyle& pen = layout.Pens[p];
            pen.Scale = 1;
            pen.RangeMin = 0;
            // Pen p spans 0..100p, so each pen's wave fills its own range in the same proportion.
            pen.RangeMax = 100 * p;
            pen.ValueFormat = p % 2 ? "0" : "0.0";
            pen.Color = colors[p - 1];
            pen.ColorHigh = p == 1 ? HighColor : pen.Color;
            pen.ColorLow = p == 1 ? LowColor : pen.Color;
            // Pen 1 gets warning limits at 80 and 20. The other pens keep them at their range ends
            // and use their own colour in every zone, so they draw in a single colour.
            pen.WarnHigh = p == 1 ? 80 : pen.RangeMax;
            pen.WarnLow = p == 1 ? 20 : pen.RangeMin;
            pen.LineWidth = p == 2 ? 2 : 1;
            // DataType 4 means a divisor of 1, so samples are stored as the values given.
            pen.DataType = 4;
            curves[p] = true;
            buffers.ClearPen(p, layout.StartTime);
            for (int i = 0; i < 2880; ++i) {
                // Ranges from 0.5 − 0.45 − 0.03 = 0.02 to 0.98 of the range, so pen 1 (0..100)
                // runs from 2 to 98 and crosses both warning limits.
                const double wave =
                    0.5 + 0.45 * std::sin(i / (150.0 + 40 * p)) + 0.03 * std::sin(i);
                // Pen 3 gets a gap of MissingValue samples between samples 1200 and 1400.
                const bool hole = p == 3 && i > 1200 && i < 1400;
                buffers.Append(p, layout.StartTime + i * 10 / 86400.0,
                               hole ? MissingValue : wave * pen.RangeMax);
            }
        }
    }

    void Draw(QtSurface& surface, const std::string& tag) {
        surface.SetTag(tag);
        DrawSystem(surface, layout, curves, FormatSettings{});
        for (int p = 1; p <= layout.PenCount; ++p)
            DrawCurve(surface, layout, p, buffers);
    }

    // The file is written only when TRENDVIEW_PLOT_DIR is set; otherwise the image is just
    // returned.
    QImage Render(const std::string& tag, const char* fileName) {
        QtSurface surface(1280, 720);
        Draw(surface, tag);
        QImage image = surface.Image();
        const QString folder = qEnvironmentVariable("TRENDVIEW_PLOT_DIR");
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(fileName));
        return image;
    }
};

TEST_F(TrendPictureTest, CurvesStayInsideThePlotInTheirZoneColours) {
    const QImage image = Render("", "trend.png");
    // Pixel (2, 2) lies outside the plot and must show the black background.
    EXPECT_EQ(FromQColor(QColor(image.pixel(2, 2))), Rgb(0, 0, 0));
    int high = 0, low = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const RgbColor color = FromQColor(QColor(image.pixel(x, y)));
            if (color != HighColor && color != LowColor)
                continue;
            high += color == HighColor;
            low += color == LowColor;
            // Every pixel in a zone colour must lie within the plot rectangle, edges included.
            EXPECT_GE(x, layout.PlotLeft);
            EXPECT_LE(x, layout.PlotLeft + layout.PlotWidth);
            EXPECT_GE(y, layout.PlotTop);
            EXPECT_LE(y, layout.PlotTop + layout.PlotHeight);
        }
    // More than 100 pixels of each zone colour show that the curve really entered both zones.
    EXPECT_GT(high, 100);
    EXPECT_GT(low, 100);
}

TEST_F(TrendPictureTest, MonoPictureIsBlackOnWhite) {
    const QImage image = Render("MONO", "trend-mono.png");
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const RgbColor color = FromQColor(QColor(image.pixel(x, y)));
            // In mono mode, every pixel must be pure black or pure white.
            ASSERT_TRUE(color == ColorBlack || color == ColorWhite) << x << "," << y;
        }
}

TEST_F(TrendPictureTest, NoBackgroundPictureIsOnWhite) {
    const QImage image = Render("ColorNoBgd", "trend-nobg.png");
    EXPECT_EQ(FromQColor(QColor(image.pixel(2, 2))), ColorWhite);
}

// The ruler over the drawn trend, at both edges (where its time text stands
// over the value labels) and inside, in every colour mode.
struct RulerCase {
    const char* name;
    const char* tag;
    double fraction;
    RgbColor background;
};

void PrintTo(const RulerCase& ruler, std::ostream* out) {
    *out << ruler.name;
}

class RulerPictureTest : public TrendPictureTest, public ::testing::WithParamInterface<RulerCase> {
protected:
    // Converts the case's fraction into an x position in the plot.
    double RulerX() const { return layout.PlotLeft + GetParam().fraction * layout.PlotWidth; }
};

TEST_P(RulerPictureTest, DrawnTwiceTheRulerLeavesEveryPixelAsItWas) {
    QtSurface surface(1280, 720);
    Draw(surface, GetParam().tag);
    // The copy is taken because surface.Image() keeps changing as more is drawn.
    const QImage before = surface.Image().copy();
    const RulerMark mark = PlaceRuler(layout, RulerX(), FormatSettings{});
    DrawRulerMark(surface, layout, mark);
    const QImage shown = surface.Image().copy();
    // The first draw must change the picture, and the second draw must undo it exactly, as an
    // XOR-style mark does. The surface's draw mode and width must be back to Copy and 1
    // afterwards.
    EXPECT_NE(shown, before);
    DrawRulerMark(surface, layout, mark);
    EXPECT_EQ(surface.Image(), before);
    EXPECT_EQ(surface.GetDrawMode(), DrawMode::Copy);
    EXPECT_EQ(surface.DrawWidth(), 1);
}

TEST_P(RulerPictureTest, TheLineIsYellowAndTheTimeReadsLightRedOnTheBackground) {
    QtSurface surface(1280, 720);
    Draw(surface, GetParam().tag);
    const QImage before = surface.Image().copy();
    const RulerMark mark = PlaceRuler(layout, RulerX(), FormatSettings{});
    DrawRulerMark(surface, layout, mark);
    const QImage& image = surface.Image();
    auto pixel = [](const QImage& picture, int x, int y) {
        return FromQColor(QColor(picture.pixel(x, y)));
    };
    // Every pixel strictly inside the plot on the ruler's column becomes its old colour XORed with
    // Rgb(255, 255, 0).
    for (int y = layout.PlotTop + 1; y < layout.PlotTop + layout.PlotHeight; ++y)
        ASSERT_EQ(pixel(image, mark.x, y), pixel(before, mark.x, y) ^ Rgb(255, 255, 0)) << y;
    // The text box comes from the mark's text position and the surface's measure of its text. The
    // left edge is clamped to 0 because at the left edge of the plot the text may start
    // off-surface.
    const QRect text(mark.textX, mark.textY, static_cast<int>(surface.TextWidth(mark.text)),
                     static_cast<int>(surface.TextHeight(mark.text)));
    int red = 0;
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = std::max(text.left(), 0); x <= text.right(); ++x)
            red += pixel(before, x, y) == GetParam().background &&
                   pixel(image, x, y) == Rgb(255, 0, 0);
    EXPECT_GT(red, 20);
}

// Each colour mode is tried at the plot edges, where the time text stands over the value labels,
// and at one inside point.
INSTANTIATE_TEST_SUITE_P(
    Table, RulerPictureTest,
    ::testing::Values(RulerCase{"LeftEdge", "", 0.0, ColorBlack},
                      RulerCase{"Inside", "", 0.37, ColorBlack},
                      RulerCase{"RightEdge", "", 1.0, ColorBlack},
                      RulerCase{"NoBackgroundLeftEdge", "ColorNoBgd", 0.0, ColorWhite},
                      RulerCase{"NoBackgroundInside", "ColorNoBgd", 0.61, ColorWhite},
                      RulerCase{"MonoRightEdge", "MONO", 1.0, ColorWhite}),
    [](const ::testing::TestParamInfo<RulerCase>& info) { return info.param.name; });

TEST_F(TrendPictureTest, RulerTimeRunsFromTheStartToTheEndOfTheWindow) {
    QtSurface surface(1280, 720);
    Draw(surface, "");
    const double left = layout.PlotLeft;
    const double right = layout.PlotLeft + layout.PlotWidth;
    // RulerTime maps x linearly from the plot's left edge at StartTime to its right edge at
    // StartTime + Span. Half a pixel outside either edge gives an empty result.
    EXPECT_DOUBLE_EQ(*RulerTime(layout, left), layout.StartTime);
    EXPECT_DOUBLE_EQ(*RulerTime(layout, right), layout.StartTime + layout.Span);
    EXPECT_DOUBLE_EQ(*RulerTime(layout, (left + right) / 2), layout.StartTime + layout.Span / 2);
    EXPECT_FALSE(RulerTime(layout, left - 0.5));
    EXPECT_FALSE(RulerTime(layout, right + 0.5));
    const RulerMark mark = PlaceRuler(layout, left, FormatSettings{});
    // The text is day/month, two spaces, then hours:minutes. At the left edge, the text is set 30
    // pixels left of the plot and 15 above its top. At the right edge, the time is 06:32 plus 8
    // hours, which is 14:32.
    EXPECT_EQ(mark.text, "14/03  06:32");
    EXPECT_EQ(mark.x, layout.PlotLeft);
    EXPECT_EQ(mark.textX, layout.PlotLeft - 30);
    EXPECT_EQ(mark.textY, layout.PlotTop - 15);
    EXPECT_EQ(PlaceRuler(layout, right, FormatSettings{}).text, "14/03  14:32");
}

} // namespace
} // namespace tv
