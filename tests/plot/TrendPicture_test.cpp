#include "platform/DayNumber.h"
#include "platform/QtSurface.h"
#include "plot/DrawCurve.h"
#include "plot/DrawSystem.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>

namespace tv {
namespace {

// Eight hours of four pens sampled every ten seconds, drawn the way a trend
// window draws them. Set TRENDVIEW_PLOT_DIR to keep the pictures as PNG files.
class TrendPictureTest : public ::testing::Test {
protected:
    static constexpr RgbColor HighColor = Rgb(255, 64, 64);
    static constexpr RgbColor LowColor = Rgb(64, 160, 255);

    TrendLayout layout;
    CurvePens curves{};
    SampleBuffers buffers{10};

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
            pen.RangeMax = 100 * p;
            pen.ValueFormat = p % 2 ? "0" : "0.0";
            pen.Color = colors[p - 1];
            pen.ColorHigh = p == 1 ? HighColor : pen.Color;
            pen.ColorLow = p == 1 ? LowColor : pen.Color;
            pen.WarnHigh = p == 1 ? 80 : pen.RangeMax;
            pen.WarnLow = p == 1 ? 20 : pen.RangeMin;
            pen.LineWidth = p == 2 ? 2 : 1;
            pen.DataType = 4;
            curves[p] = true;
            buffers.ClearPen(p, layout.StartTime);
            for (int i = 0; i < 2880; ++i) {
                const double wave =
                    0.5 + 0.45 * std::sin(i / (150.0 + 40 * p)) + 0.03 * std::sin(i);
                const bool hole = p == 3 && i > 1200 && i < 1400;
                buffers.Append(p, layout.StartTime + i * 10 / 86400.0,
                               hole ? MissingValue : wave * pen.RangeMax);
            }
        }
    }

    QImage Render(const std::string& tag, const char* fileName) {
        QtSurface surface(1280, 720);
        surface.SetTag(tag);
        DrawSystem(surface, layout, curves, FormatSettings{});
        for (int p = 1; p <= layout.PenCount; ++p)
            DrawCurve(surface, layout, p, buffers);
        QImage image = surface.Image();
        const QString folder = qEnvironmentVariable("TRENDVIEW_PLOT_DIR");
        if (!folder.isEmpty())
            image.save(QDir(folder).filePath(fileName));
        return image;
    }
};

TEST_F(TrendPictureTest, CurvesStayInsideThePlotInTheirZoneColours) {
    const QImage image = Render("", "trend.png");
    EXPECT_EQ(FromQColor(QColor(image.pixel(2, 2))), Rgb(0, 0, 0));
    int high = 0, low = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const RgbColor color = FromQColor(QColor(image.pixel(x, y)));
            if (color != HighColor && color != LowColor)
                continue;
            high += color == HighColor;
            low += color == LowColor;
            EXPECT_GE(x, layout.PlotLeft);
            EXPECT_LE(x, layout.PlotLeft + layout.PlotWidth);
            EXPECT_GE(y, layout.PlotTop);
            EXPECT_LE(y, layout.PlotTop + layout.PlotHeight);
        }
    EXPECT_GT(high, 100);
    EXPECT_GT(low, 100);
}

TEST_F(TrendPictureTest, MonoPictureIsBlackOnWhite) {
    const QImage image = Render("MONO", "trend-mono.png");
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const RgbColor color = FromQColor(QColor(image.pixel(x, y)));
            ASSERT_TRUE(color == ColorBlack || color == ColorWhite) << x << "," << y;
        }
}

TEST_F(TrendPictureTest, NoBackgroundPictureIsOnWhite) {
    const QImage image = Render("ColorNoBgd", "trend-nobg.png");
    EXPECT_EQ(FromQColor(QColor(image.pixel(2, 2))), ColorWhite);
}

} // namespace
} // namespace tv
