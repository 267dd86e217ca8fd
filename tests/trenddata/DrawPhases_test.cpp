/*
 * These tests cover three pieces of drawing on an eight-hour plot. PhaseBandExtent turns a phase's
 * start and end times into pixel columns of the plot. DrawPhases paints the phases of trend 1 as
 * coloured bands above the plot, using colours read from COLORI. DrawCursorBand draws in a way
 * that a second identical call undoes. The plot is 800 pixels over 480 minutes, so each minute is
 * 5/3 of a pixel from column 100.
 */
#include "trenddata/DrawPhases.h"

#include "plot/CursorBand.h"
#include "trenddata/NewTrend.h"

#include "TrendFixture.h"

#include <QImage>
#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace tv::test {
namespace {

const double EightOClock = ToDayNumber(2026, 3, 14, 8, 0, 0);
// One minute as a fraction of a day.
constexpr double Minute = 1.0 / 1440.0;

// A plot 800 pixels wide at x 100, top at row 60, over eight hours from 08:00.
TrendLayout EightHourPlot() {
    // Eight hours is a third of a day, so 10:00 (minute 120) maps to column 100 + 120 × 5/3 = 300.
    TrendLayout layout;
    layout.StartTime = EightOClock;
    layout.Span = 1.0 / 3.0;
    layout.PlotLeft = 100;
    layout.PlotTop = 60;
    layout.PlotWidth = 800;
    layout.PlotHeight = 200;
    return layout;
}

struct ExtentCase {
    const char* name;
    double startMinute; // from 08:00
    double endMinute;
    std::optional<PhaseExtent> expected;
};

void PrintTo(const ExtentCase& value, std::ostream* out) {
    *out << value.name;
}

class PhaseBandExtentTest : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(PhaseBandExtentTest, CoversThePhaseWithinThePlot) {
    EXPECT_EQ(PhaseBandExtent(EightHourPlot(), EightOClock + GetParam().startMinute * Minute,
                              EightOClock + GetParam().endMinute * Minute),
              GetParam().expected);
}

// Rounding sends minute 0.4 (100.67) to 101 and minute 2 (103.33) to 103. A phase running to
// minute 600 is cut at column 900, the plot's right edge. A phase ending before it starts yields
// no extent.
INSTANTIATE_TEST_SUITE_P(
    Phases, PhaseBandExtentTest,
    ::testing::Values(
        // 10:00 to 10:30: from a quarter to five sixteenths of the plot.
        ExtentCase{"TenToHalfPastTen", 120, 150, PhaseExtent{300, 350}},
        ExtentCase{"HalfAnHourFromTheStart", 30, 60, PhaseExtent{150, 200}},
        ExtentCase{"RunningPastTheEndIsCutAtTheRightEdge", 450, 600, PhaseExtent{850, 900}},
        ExtentCase{"RoundsToTheNearestPixel", 0.4, 2, PhaseExtent{101, 103}},
        ExtentCase{"EndingBeforeItStartsIsNotDrawn", 200, 100, std::nullopt},
        ExtentCase{"EndingBeforeThePlotIsNotDrawn", 10, -50, std::nullopt}),
    [](const ::testing::TestParamInfo<ExtentCase>& info) { return info.param.name; });

// Trend 1 opened on a plot of its own: the phase item 10 has three colours.
class DrawPhasesTest : public TrendFixture {
protected:
    // The fixture's own setup must run first. The trend is opened as configured, and only its time
    // window and plot rectangle are replaced, so its phase item and colours stay.
    void SetUp() override {
        TrendFixture::SetUp();
        slot_ = NewTrend(1).slot;
        Window(slot_).Layout = EightHourPlotOf(Window(slot_).Layout);
    }

    static TrendLayout EightHourPlotOf(TrendLayout layout) {
        const TrendLayout plot = EightHourPlot();
        layout.StartTime = plot.StartTime;
        layout.Span = plot.Span;
        layout.PlotLeft = plot.PlotLeft;
        layout.PlotTop = plot.PlotTop;
        layout.PlotWidth = plot.PlotWidth;
        layout.PlotHeight = plot.PlotHeight;
        return layout;
    }

    // Draws the phases on a white picture and returns it.
    QImage Draw() {
        // 1000 × 300 leaves room for the plot (columns 100–900, rows 60–260) and the band rows
        // above it.
        QtSurface surface(1000, 300);
        surface.Clear(ColorWhite);
        DrawPhases(slot_, surface, 0);
        // The image is copied so it outlives the surface that drew it.
        return surface.Image().copy();
    }

    static RgbColor At(const QImage& image, int x, int y) { return FromQColor(image.pixel(x, y)); }

    // The rows of column x that are not white.
    static std::set<int> PaintedRows(const QImage& image, int x) {
        std::set<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (At(image, x, y) != ColorWhite)
                rows.insert(y);
        return rows;
    }

    std::int16_t slot_ = 0;
};

TEST_F(DrawPhasesTest, PhasesBelowTheColourCountAreDrawnAboveThePlot) {
    // Each phase is 30 minutes long: "1" covers columns 150–200, "2" covers 250–300, and "3", "0"
    // and "NULL" fall on columns 375, 475 and 575, which stay white.
    AddPhase(EightOClock + 30 * Minute, EightOClock + 60 * Minute, "1");
    AddPhase(EightOClock + 90 * Minute, EightOClock + 120 * Minute, "2");
    AddPhase(EightOClock + 150 * Minute, EightOClock + 180 * Minute, "3");
    AddPhase(EightOClock + 210 * Minute, EightOClock + 240 * Minute, "0");
    AddPhase(EightOClock + 270 * Minute, EightOClock + 300 * Minute, "NULL");
    const QImage image = Draw();
    EXPECT_TRUE(env_.PhaseColoursLoaded);
    std::set<int> band;
    // The band occupies rows 25 to 39, above the plot's top row 60.
    for (int y = 25; y <= 39; ++y)
        band.insert(y);
    EXPECT_EQ(PaintedRows(image, 175), band);
    EXPECT_EQ(At(image, 175, 30), Rgb(255, 0, 0));
    // The band covers columns 150 to 200 inclusive, and column 201 is white.
    EXPECT_EQ(At(image, 150, 25), Rgb(255, 0, 0));
    EXPECT_EQ(At(image, 200, 39), Rgb(255, 0, 0));
    EXPECT_EQ(At(image, 201, 30), ColorWhite);
    EXPECT_EQ(At(image, 275, 30), Rgb(0, 255, 0));
    for (const int x : {375, 475, 575})
        EXPECT_TRUE(PaintedRows(image, x).empty()) << x;
    EXPECT_TRUE(PaintedRows(image, 175).count(60) == 0);
}

TEST_F(DrawPhasesTest, APhaseThatBeganBeforeTheWindowIsNotDrawn) {
    // The phase ends inside the window but started before it, and is not drawn at all.
    AddPhase(EightOClock - 30 * Minute, EightOClock + 60 * Minute, "1");
    EXPECT_TRUE(PaintedRows(Draw(), 150).empty());
}

TEST_F(DrawPhasesTest, APhaseRunningPastTheWindowStopsAtTheRightEdge) {
    // Minutes 450–600 map to 850–1100, so the band stops at column 900.
    AddPhase(EightOClock + 450 * Minute, EightOClock + 600 * Minute, "2");
    const QImage image = Draw();
    EXPECT_EQ(At(image, 900, 30), Rgb(0, 255, 0));
    EXPECT_EQ(At(image, 901, 30), ColorWhite);
}

TEST_F(DrawPhasesTest, AnItemWithoutColoursDrawsNothing) {
    Sql("DELETE FROM COLORI;");
    AddPhase(EightOClock + 30 * Minute, EightOClock + 60 * Minute, "1");
    // Set beforehand so the test shows that drawing with no colours turns it off.
    env_.PhaseColoursLoaded = true;
    EXPECT_TRUE(PaintedRows(Draw(), 175).empty());
    EXPECT_FALSE(env_.PhaseColoursLoaded);
}

TEST_F(DrawPhasesTest, AMissingPhaseTableIsShownAndRecorded) {
    // Without FASI, one message is shown naming the table and the error log is written.
    Sql("DROP TABLE FASI;");
    Draw();
    ASSERT_EQ(shown_.shown.size(), 1u);
    EXPECT_NE(shown_.shown[0].text.find("FASI"), std::string::npos) << shown_.shown[0].text;
    EXPECT_EQ(shown_.shown[0].buttons, 48);
    EXPECT_TRUE(std::filesystem::exists(dir_.File("trendview.ERR")));
}

TEST(CursorBandTest, DrawingTheBandTwiceRestoresThePicture) {
    TrendLayout layout = EightHourPlot();
    QtSurface surface(1000, 300);
    surface.Clear(Rgb(0, 0, 128));
    const QImage before = surface.Image().copy();
    // A band of two lines, then a single line where both cursors meet. In each case the second
    // draw restores the picture exactly.
    for (const auto& [x1, x2] : {std::pair{300, 500}, std::pair{400, 400}}) {
        DrawCursorBand(surface, layout, x1, x2);
        EXPECT_NE(surface.Image(), before) << x1;
        DrawCursorBand(surface, layout, x1, x2);
        EXPECT_EQ(surface.Image(), before) << x1;
    }
}

TEST(CursorBandTest, ALineOutsideThePlotIsNotDrawn) {
    TrendLayout layout = EightHourPlot();
    QtSurface surface(1000, 300);
    surface.Clear(ColorBlack);
    const QImage before = surface.Image().copy();
    // Column 950 lies right of the plot's edge at 900, so nothing is drawn.
    DrawCursorBand(surface, layout, 950, 950);
    EXPECT_EQ(surface.Image(), before);
}

} // namespace
} // namespace tv::test
