/*
 * Checks DrawSystem by drawing a fixed two-pen trend onto a RecordingSurface and inspecting both
 * the recorded drawing calls and the plot geometry that DrawSystem writes back into the
 * TrendLayout. Trend holds the layout, and each Draw renders it afresh, so a test may change a
 * setting between draws and read the recomputed PlotLeft, PlotWidth or XDivisions. The helper
 * filters keep calls in recorded order, so an index into their results follows the order in which
 * DrawSystem draws. The surface tag selects the colour mode ("MONO", "ColorNoBgd" or none). The
 * final test renders on a QtSurface to check real pixels.
 */
#include "plot/DrawSystem.h"

#include "RecordingSurface.h"
#include "platform/DayNumber.h"
#include "platform/QtSurface.h"
#include "trenddata/DrawSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tv {
namespace {

using testing::DrawCall;
using testing::RecordingSurface;

constexpr RgbColor Back = Rgb(0, 0, 64);
constexpr RgbColor Axis = Rgb(200, 200, 0);
constexpr RgbColor GridX = Rgb(90, 90, 90);
constexpr RgbColor GridY = Rgb(60, 60, 60);
constexpr RgbColor Pen1 = Rgb(255, 0, 0);
constexpr RgbColor Pen2 = Rgb(0, 255, 0);
constexpr RgbColor Pen3 = Rgb(0, 255, 255);
constexpr RgbColor Pen4 = Rgb(255, 0, 255);

// A trend of two pens over eight hours from 06:32:15. On a 1200 x 600
// recording surface the widest value label is "-50,0" (35 pixels) and the
// labels are 12 pixels high, so the plot is 1020 x 512 at (90, 39).
struct Trend {
    // Input to DrawSystem and, after each Draw, also the holder of the computed plot rectangle and
    // XDivisions that the tests read.
    TrendLayout layout;
    CurvePens curves{};
    FormatSettings settings;

    Trend() {
        layout.BackColor = Back;
        layout.AxisColor = Axis;
        layout.AxisWidth = 2;
        layout.YDivisions = 4;
        layout.GridXColor = GridX;
        layout.GridYColor = GridY;
        layout.GridXStyle = 2;
        layout.GridYStyle = 1;
        layout.ShowGrid = ShowGridVertical | ShowGridHorizontal;
        layout.StartTime = ToDayNumber(2026, 3, 14, 6, 32, 15);
        layout.Span = 1.0 / 3.0;
        layout.TimeFormat = "hh:mm";
        AddPen(1, Pen1, 0, 100, "0");
        AddPen(2, Pen2, -50, 50, "0.0");
    }

    // Warning limits start 1000 outside the range, so no limit line or label appears until a test
    // moves one inside. PenCount only grows, so adding pen 3 after pen 4 keeps 4. Calling AddPen
    // again for an existing pen overwrites it, as ValueRangeTest does for pen 1.
    void AddPen(int p, RgbColor color, double rangeMin, double rangeMax, const char* format) {
        PenStyle& pen = layout.Pens[p];
        pen.Color = color;
        pen.Scale = 1;
        pen.RangeMin = rangeMin;
        pen.RangeMax = rangeMax;
        pen.ValueFormat = format;
        pen.WarnLow = rangeMin - 1000;
        pen.WarnHigh = rangeMax + 1000;
        curves[p] = true;
        layout.PenCount = static_cast<std::int16_t>(std::max<int>(layout.PenCount, p));
    }

    // A new surface per call keeps recorded calls from piling up across draws, while the layout
    // keeps whatever DrawSystem last wrote into it.
    RecordingSurface Draw(const std::string& tag = "", int width = 1200, int height = 600) {
        RecordingSurface surface(width, height);
        surface.SetTag(tag);
        DrawSystem(surface, layout, curves, settings);
        return surface;
    }
};

// rfind at position 0 is a prefix test: it is true only when the text begins with the given
// string.
std::vector<DrawCall> TextsStartingWith(const RecordingSurface& surface, const std::string& text) {
    std::vector<DrawCall> found;
    for (const DrawCall& call : surface.Calls(DrawCall::Text))
        if (call.text.rfind(text, 0) == 0)
            found.push_back(call);
    return found;
}

// Returns the first match or null. The pointer refers into the surface's call list, so it stays
// valid only while that surface lives, which is why tests hold the surface in a variable.
const DrawCall* FindText(const RecordingSurface& surface, const std::string& text) {
    for (const DrawCall& call : surface.calls)
        if (call.kind == DrawCall::Text && call.text == text)
            return &call;
    return nullptr;
}

// Keeps every recorded line of exactly this colour, in drawing order.
std::vector<DrawCall> LinesIn(const RecordingSurface& surface, RgbColor color) {
    std::vector<DrawCall> found;
    for (const DrawCall& call : surface.Calls(DrawCall::Line))
        if (call.color == color)
            found.push_back(call);
    return found;
}

TEST(DrawSystemTest, PlotRectangleFollowsTheLabels) {
    Trend trend;
    RecordingSurface surface = trend.Draw();
    // These figures fit 1200 - 4 * 35 - 40 = 1020 for the width and 2 * 35 + 20 = 90 for the left
    // edge. The 16 divisions are 480 minutes in 30-minute steps, and the axis row is 39 + 512 =
    // 551.
    EXPECT_EQ(trend.layout.PlotLeft, 90);
    EXPECT_EQ(trend.layout.PlotTop, 39);
    EXPECT_EQ(trend.layout.PlotWidth, 1020);
    EXPECT_EQ(trend.layout.PlotHeight, 512);
    EXPECT_EQ(trend.layout.XDivisions, 16);
    EXPECT_EQ(surface.Font().name, "Arial");
    EXPECT_EQ(surface.Font().points, 10);
}

TEST(DrawSystemTest, LabelFontFollowsTheWidthDownToEightPoints) {
    // The cases fit width / 120 points with a floor of 8: 2400 gives 20 and 960 gives 8, and 700
    // gives 8 rather than 5.8.
    const std::pair<int, double> cases[] = {{2400, 20}, {1200, 10}, {960, 8}, {700, 8}, {300, 8}};
    for (const auto& [width, points] : cases) {
        Trend trend;
        EXPECT_EQ(trend.Draw("", width).Font().points, points) << width << " pixels wide";
    }
}

TEST(DrawSystemTest, AWideTimeLabelWidensTheMargins) {
    Trend trend;
    trend.layout.TimeFormat = "dd/mm/yyyy hh:nn:ss";
    trend.Draw();
    // "14/03/2026 14:32:15" is 19 characters: 133 pixels, half of it 66.5.
    EXPECT_EQ(trend.layout.PlotLeft, 153);
    // 266 is 4 * 66.5 and takes the place of 4 * 35, and PlotLeft 153 is 2 * 66.5 + 20, on the
    // same pattern as 90 = 2 * 35 + 20.
    EXPECT_EQ(trend.layout.PlotWidth, 1200 - 266 - 40);
}

TEST(DrawSystemTest, BackgroundPerColourMode) {
    Trend trend;
    // The first recorded call is the Clear that fills the background; both tagged modes replace
    // the layout's BackColor with white.
    EXPECT_EQ(trend.Draw().calls.front().color, Back);
    EXPECT_EQ(trend.Draw("ColorNoBgd").calls.front().color, ColorWhite);
    EXPECT_EQ(trend.Draw("MONO").calls.front().color, ColorWhite);
    EXPECT_EQ(trend.Draw().calls.front().kind, DrawCall::Clear);
}

TEST(DrawSystemTest, MonoDrawsEverythingBlackOnWhite) {
    Trend trend;
    trend.layout.ShowGrid = 7;
    trend.layout.Pens[1].WarnHigh = 75;
    RecordingSurface surface = trend.Draw("MONO");
    // Guards against the loop below passing with nothing to check. Index 0 is the white Clear, so
    // the loop starts at 1.
    ASSERT_GT(surface.calls.size(), 50u);
    for (std::size_t i = 1; i < surface.calls.size(); ++i)
        EXPECT_EQ(surface.calls[i].color, ColorBlack) << i;
}

TEST(DrawSystemTest, ColourNoBackgroundKeepsTheTrendColours) {
    Trend trend;
    RecordingSurface surface = trend.Draw("ColorNoBgd");
    // ColorNoBgd changes only the background: grid lines and pen labels keep their trend colours.
    EXPECT_FALSE(LinesIn(surface, GridX).empty());
    EXPECT_EQ(FindText(surface, "100")->color, Pen1);
}

TEST(DrawSystemTest, WhiteOnTheWhiteOfNoBackgroundTurnsBlack) {
    Trend trend;
    trend.layout.AxisColor = ColorWhite;
    const RecordingSurface onWhite = trend.Draw("ColorNoBgd");
    const RecordingSurface onBlack = trend.Draw();
    // Time labels take the axis colour. On ColorNoBgd's white background a white label is drawn
    // black instead, while the default dark background leaves it white.
    ASSERT_NE(FindText(onWhite, "07:00"), nullptr);
    EXPECT_EQ(FindText(onWhite, "07:00")->color, ColorBlack);
    EXPECT_EQ(FindText(onBlack, "07:00")->color, ColorWhite);
}

TEST(DrawSystemTest, TimeGridTicksAndLabelsStartAtTheFirstDivision) {
    Trend trend;
    RecordingSurface surface = trend.Draw();
    const std::vector<DrawCall> grid = LinesIn(surface, GridX);
    // Sixteen lines run from 07:00:15 to 14:30:15. The window ends at 14:32:15, so a 15:00 line
    // would fall outside. Scale: 1020 pixels over 480 minutes is 2.125 pixels a minute, so 28
    // minutes is 59.5 pixels and a 30-minute step is 63.75.
    ASSERT_EQ(grid.size(), 16u);
    // 07:00:15 is 28 minutes after the start: 59.5 pixels; a step is 63.75.
    EXPECT_NEAR(grid[0].x1, 90 + 59.5, 1e-3);
    EXPECT_NEAR(grid[1].x1, 90 + 59.5 + 63.75, 1e-3);
    EXPECT_DOUBLE_EQ(grid[0].y1, 39);
    EXPECT_DOUBLE_EQ(grid[0].y2, 551);
    EXPECT_EQ(grid[0].style, DrawStyle::Dot);
    const DrawCall* first = FindText(surface, "07:00");
    ASSERT_NE(first, nullptr);
    // "07:00" is five characters, 35 pixels wide, so centring it on its line moves it left by
    // 17.5. Labels alternate between rows 561 and 571, which are 10 and 20 pixels below the axis
    // at 551.
    EXPECT_NEAR(first->x1, 90 + 59.5 - 17.5, 1e-3);
    EXPECT_DOUBLE_EQ(first->y1, 561);
    EXPECT_EQ(first->color, Axis);
    const DrawCall* second = FindText(surface, "07:30");
    ASSERT_NE(second, nullptr);
    EXPECT_DOUBLE_EQ(second->y1, 571);
    EXPECT_NE(FindText(surface, "14:30"), nullptr);
    EXPECT_EQ(FindText(surface, "15:00"), nullptr);
    // The ticks match the alternating labels: vertical axis-coloured lines from 551 down to 561 or
    // to 571, eight of each across the sixteen divisions.
    int shortTicks = 0, longTicks = 0;
    for (const DrawCall& line : LinesIn(surface, Axis)) {
        if (line.x1 != line.x2 || line.y1 != 551)
            continue;
        shortTicks += line.y2 == 561;
        longTicks += line.y2 == 571;
    }
    EXPECT_EQ(shortTicks, 8);
    EXPECT_EQ(longTicks, 8);
}

// The default startMinute of 30 starts each window exactly at 06:30:00.
struct DivisionCase {
    const char* name;
    double minutes;
    int divisions; // XDivisions as the step gives it
    int drawn;     // the divisions that fall inside the plot
    int startMinute = 30;
};

void PrintTo(const DivisionCase& value, std::ostream* out) {
    *out << value.name;
}

class TimeDivisionsTest : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(TimeDivisionsTest, DivisionsFollowTheStep) {
    Trend trend;
    trend.layout.StartTime = ToDayNumber(2026, 3, 14, 6, GetParam().startMinute, 0);
    // Span is in days, so minutes are divided by 1440.
    trend.layout.Span = GetParam().minutes / 1440.0;
    RecordingSurface surface = trend.Draw();
    EXPECT_EQ(trend.layout.XDivisions, GetParam().divisions);
    const std::vector<DrawCall> grid = LinesIn(surface, GridX);
    EXPECT_EQ(grid.size(), static_cast<std::size_t>(GetParam().drawn));
    // No grid line lies beyond the right plot edge, even when XDivisions counts a division that
    // would.
    for (const DrawCall& line : grid)
        EXPECT_LE(line.x1, trend.layout.PlotLeft + trend.layout.PlotWidth);
}

// In the last case the window runs from 06:01 to 06:34: XDivisions counts 7, but only 6 marks fall
// inside the plot. Zero and negative spans give no divisions.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeDivisionsTest,
    ::testing::Values(DivisionCase{"EightHours", 480, 16, 16},
                      DivisionCase{"EightMinutes", 8, 8, 8},
                      DivisionCase{"ThirtyOneMinutes", 31, 6, 6},
                      DivisionCase{"OneDay", 1440, 24, 24}, DivisionCase{"Zero", 0, 0, 0},
                      DivisionCase{"Negative", -60, 0, 0},
                      DivisionCase{"LastDivisionsPastTheRightEdge", 33, 7, 6, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawSystemTest, ValueGridAndTicksOnEveryDivision) {
    Trend trend;
    RecordingSurface surface = trend.Draw();
    const std::vector<DrawCall> grid = LinesIn(surface, GridY);
    // YDivisions 4 gives five lines, top and bottom included, 512 / 4 = 128 pixels apart and
    // spanning the plot from x 90 to x 1110.
    ASSERT_EQ(grid.size(), 5u);
    for (int k = 0; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(grid[k].y1, 39 + k * 128.0);
        EXPECT_DOUBLE_EQ(grid[k].x1, 90);
        EXPECT_DOUBLE_EQ(grid[k].x2, 1110);
        EXPECT_EQ(grid[k].style, DrawStyle::Dash);
    }
    int valueTicks = 0;
    for (const DrawCall& line : LinesIn(surface, Axis))
        valueTicks += line.x1 == 80 && line.x2 == 90 && line.y1 == line.y2;
    EXPECT_EQ(valueTicks, 5);
}

TEST(DrawSystemTest, GridsFollowTheShowGridBits) {
    Trend trend;
    // The two grid bits act independently: each one switches on only its own set of lines.
    trend.layout.ShowGrid = ShowGridHorizontal;
    RecordingSurface surface = trend.Draw();
    EXPECT_TRUE(LinesIn(surface, GridX).empty());
    EXPECT_EQ(LinesIn(surface, GridY).size(), 5u);
    trend.layout.ShowGrid = ShowGridVertical;
    surface = trend.Draw();
    EXPECT_EQ(LinesIn(surface, GridX).size(), 16u);
    EXPECT_TRUE(LinesIn(surface, GridY).empty());
}

TEST(DrawSystemTest, ValueLabelsOfOnePairAreCentredOnTheirDivision) {
    Trend trend;
    RecordingSurface surface = trend.Draw();
    const std::vector<DrawCall> texts = surface.Calls(DrawCall::Text);
    const std::vector<std::string> left = {"100", "75", "50", "25", "0"};
    const std::vector<std::string> right = {"50,0", "25,0", "0,0", "-25,0", "-50,0"};
    // Pen 1 reads 100 down to 0 in steps of 25, right-aligned at 80 (10 left of the plot) and
    // raised by half the 12-pixel label height to centre on its row. Pen 2 starts at 1120, 10
    // right of the plot's right edge at 1110. The "0.0" format comes out with a comma under the
    // default FormatSettings.
    for (int k = 0; k <= 4; ++k) {
        const DrawCall* label = nullptr;
        for (const DrawCall& call : texts)
            if (call.text == left[k] && call.color == Pen1)
                label = &call;
        ASSERT_NE(label, nullptr) << left[k];
        EXPECT_DOUBLE_EQ(label->x2, 80) << left[k];
        EXPECT_DOUBLE_EQ(label->y1, 39 + k * 128.0 - 6) << left[k];
        const DrawCall* other = FindText(surface, right[k]);
        ASSERT_NE(other, nullptr) << right[k];
        EXPECT_DOUBLE_EQ(other->x1, 1120);
        EXPECT_EQ(other->color, Pen2);
    }
}

TEST(DrawSystemTest, TwoPairsStackAboveAndBelowTheDivision) {
    Trend trend;
    // With a second pair, the first pair rises a full label height above its row (top - 12) and
    // the second sits just below it (top). Pen 3 goes left and pen 4 right, like pens 1 and 2.
    trend.AddPen(3, Pen3, 0, 1, "0.00");
    trend.AddPen(4, Pen4, 0, 1, "0.000");
    RecordingSurface surface = trend.Draw();
    const double top = trend.layout.PlotTop;
    EXPECT_DOUBLE_EQ(FindText(surface, "100")->y1, top - 12);
    EXPECT_DOUBLE_EQ(FindText(surface, "50,0")->y1, top - 12);
    EXPECT_DOUBLE_EQ(FindText(surface, "1,00")->y1, top);
    EXPECT_DOUBLE_EQ(FindText(surface, "1,000")->y1, top);
    EXPECT_LT(FindText(surface, "1,00")->x1, trend.layout.PlotLeft);
    EXPECT_GT(FindText(surface, "1,000")->x1, trend.layout.PlotLeft + trend.layout.PlotWidth);
}

TEST(DrawSystemTest, OnlyLoggedCurvesGetValueLabels) {
    Trend trend;
    trend.curves[2] = false;
    RecordingSurface surface = trend.Draw();
    EXPECT_NE(FindText(surface, "100"), nullptr);
    EXPECT_EQ(FindText(surface, "50,0"), nullptr);
}

TEST(DrawSystemTest, WarningLimitsAreMergedLinesWithTheirValues) {
    Trend trend;
    trend.layout.ShowGrid = ShowGridWarningLimits;
    trend.layout.Pens[1].WarnHigh = 75;
    trend.layout.Pens[1].WarnLow = 25;
    trend.layout.Pens[2].WarnHigh = 25;
    RecordingSurface surface = trend.Draw();
    // Pen 1's range 0..100 over 512 pixels puts 75 at 551 - 384 = 167 and 25 at 551 - 128 = 423.
    // Pen 2's 25 in -50..50 is also three quarters up, at 167. Limit lines overhang the plot by 20
    // on each side (70 to 1130).
    const std::vector<DrawCall> pen1 = LinesIn(surface, Pen1);
    ASSERT_EQ(pen1.size(), 2u);
    EXPECT_DOUBLE_EQ(pen1[0].y1, 167);
    EXPECT_DOUBLE_EQ(pen1[1].y1, 423);
    EXPECT_DOUBLE_EQ(pen1[0].x1, 70);
    EXPECT_DOUBLE_EQ(pen1[0].x2, 1130);
    EXPECT_EQ(pen1[0].style, DrawStyle::DashDotDot);
    EXPECT_EQ(pen1[0].mode, DrawMode::Merge);
    const std::vector<DrawCall> pen2 = LinesIn(surface, Pen2);
    ASSERT_EQ(pen2.size(), 1u);
    EXPECT_DOUBLE_EQ(pen2[0].y1, 167);
    // The labels: pen 1 left of the plot, pen 2 right of it, beyond the
    // value labels and centred on the row.
    std::vector<DrawCall> limitTexts;
    // Value labels of one pair end at 80 on the left and start at 1120 on the right, so this
    // filter keeps only texts placed farther out. Pen 2's label is recorded before pen 1's two.
    for (const DrawCall& call : surface.Calls(DrawCall::Text))
        if (call.x2 <= 90 - 30 || call.x1 >= 1110 + 30)
            limitTexts.push_back(call);
    ASSERT_EQ(limitTexts.size(), 3u);
    EXPECT_EQ(limitTexts[0].text, "25,0");
    EXPECT_DOUBLE_EQ(limitTexts[0].y1, 167 - 6);
    EXPECT_EQ(limitTexts[0].color, Pen2);
    EXPECT_EQ(limitTexts[1].text, "75");
    EXPECT_DOUBLE_EQ(limitTexts[1].y1, 167 - 6);
    EXPECT_EQ(limitTexts[2].text, "25");
    EXPECT_DOUBLE_EQ(limitTexts[2].y1, 423 - 6);
    // After the merged limit lines, the axis is the last line drawn, and it returns to Copy mode.
    EXPECT_EQ(surface.Calls(DrawCall::Line).back().mode, DrawMode::Copy);
    EXPECT_EQ(surface.Calls(DrawCall::Line).back().color, Axis);
}

TEST(DrawSystemTest, WarningLimitsOnOneRowAreStacked) {
    Trend trend;
    trend.AddPen(3, Pen3, 0, 100, "0");
    trend.layout.ShowGrid = ShowGridWarningLimits;
    trend.layout.Pens[1].WarnHigh = 75;
    trend.layout.Pens[3].WarnHigh = 75;
    RecordingSurface surface = trend.Draw();
    // Both pens put their limit at 75 on row 167. The x2 < 61 filter drops pen 1's value label
    // "75", which ends at 80. The two limit labels stack at 155 and 167 instead of centring at
    // 161.
    std::vector<double> tops;
    for (const DrawCall& call : TextsStartingWith(surface, "75"))
        if (call.x2 < 90 - 29)
            tops.push_back(call.y1);
    std::sort(tops.begin(), tops.end());
    const double row = 551 - 384;
    EXPECT_EQ(tops, (std::vector<double>{row - 12, row}));
}

TEST(DrawSystemTest, WarningLimitsBeyondTheRangeAndOnWhiteAreSound) {
    Trend trend;
    trend.layout.ShowGrid = ShowGridWarningLimits;
    // Default limits lie 1000 outside the range, so no line is drawn. On ColorNoBgd's white
    // background the limit line is drawn in Copy mode, not Merge.
    EXPECT_TRUE(LinesIn(trend.Draw(), Pen1).empty());
    trend.layout.Pens[1].WarnHigh = 75;
    const std::vector<DrawCall> lines = LinesIn(trend.Draw("ColorNoBgd"), Pen1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].mode, DrawMode::Copy);
}

TEST(DrawSystemTest, AxisLineInTheAxisWidthAndColour) {
    Trend trend;
    RecordingSurface surface = trend.Draw();
    // The axis is the last line recorded, drawn along the bottom row 551 across the plot width.
    const DrawCall axis = surface.Calls(DrawCall::Line).back();
    EXPECT_EQ(axis.color, Axis);
    EXPECT_EQ(axis.width, 2);
    EXPECT_EQ(axis.style, DrawStyle::Solid);
    EXPECT_DOUBLE_EQ(axis.x1, 90);
    EXPECT_DOUBLE_EQ(axis.x2, 1110);
    EXPECT_DOUBLE_EQ(axis.y1, 551);
}

TEST(DrawSystemTest, AnEmptyRangeDrawsEqualLabels) {
    Trend trend;
    // With an empty range, all five division labels of pen 1 read 7. The limit set at 7 adds its
    // own label, six in all.
    trend.layout.Pens[1].RangeMin = 7;
    trend.layout.Pens[1].RangeMax = 7;
    trend.layout.Pens[1].WarnHigh = 7;
    trend.layout.ShowGrid = 7;
    RecordingSurface surface = trend.Draw();
    int sevens = 0;
    for (const DrawCall& call : surface.Calls(DrawCall::Text))
        sevens += call.text == "7";
    EXPECT_EQ(sevens, 6);
}

struct RangeCase {
    const char* name;
    double rangeMin;
    double rangeMax;
    const char* topLabel;
    const char* bottomLabel;
    // The expected PlotWidth, following 1200 - 4 * w - 40 for the widest label w at 7 pixels a
    // character.
    int plotWidth;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ValueRangeTest : public ::testing::TestWithParam<RangeCase> {};

// Whatever the range of pen 1, the plot keeps at least three fifths of the
// 1200 pixels less 40, and the labels of the range stand beside it.
TEST_P(ValueRangeTest, ThePlotKeepsItsWidthAndTheLabelsAreDrawn) {
    Trend trend;
    // Replaces pen 1 with the case's range and a "0.0" format.
    trend.AddPen(1, Pen1, GetParam().rangeMin, GetParam().rangeMax, "0.0");
    RecordingSurface surface = trend.Draw();
    EXPECT_EQ(trend.layout.PlotWidth, GetParam().plotWidth);
    // The floor is 1200 * 3 / 5 - 40 = 680 pixels.
    EXPECT_GE(trend.layout.PlotWidth, 1200 * 3 / 5 - 40);
    EXPECT_EQ(trend.layout.XDivisions, 16);
    const std::vector<DrawCall> texts = surface.Calls(DrawCall::Text);
    for (const auto& [row, text] :
         {std::pair{0, GetParam().topLabel}, std::pair{4, GetParam().bottomLabel}}) {
        const auto label = std::find_if(texts.begin(), texts.end(), [&](const DrawCall& call) {
            // The top label sits on row 0 (PlotTop - 6) and the bottom one on row 4 (PlotTop + 512
            // - 6). Matching on colour keeps pen 2's labels out. Each label must end 10 pixels
            // left of the plot and must not begin left of x 0.
            return call.text == text && call.color == Pen1 &&
                   call.y1 == trend.layout.PlotTop + row * 128.0 - 6;
        });
        ASSERT_NE(label, texts.end()) << text;
        EXPECT_DOUBLE_EQ(label->x2, trend.layout.PlotLeft - 10) << text;
        EXPECT_GE(label->x1, 0) << text;
    }
}

// "-50,0" of pen 2 is 35 pixels wide; a label of n characters is 7n.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueRangeTest,
    ::testing::Values(RangeCase{"Ordinary", 0, 100, "100,0", "0,0", 1020},
                      RangeCase{"Million", 0, 1e6, "1000000,0", "0,0", 1200 - 4 * 63 - 40},
                      RangeCase{"Huge", 0, 1e40, "1,00E+40", "0,0", 1200 - 4 * 56 - 40},
                      RangeCase{"Largest", 0, 1e300, "1,00E+300", "0,0", 1200 - 4 * 63 - 40},
                      RangeCase{"NegativeHuge", -1e300, 0, "0,0", "-1,00E+300", 1200 - 4 * 70 - 40},
                      RangeCase{"Empty", 7, 7, "7,0", "7,0", 1020}),
    [](const auto& info) { return std::string(info.param.name); });

// On a narrow picture the label columns stop at a tenth of its width; a
// label wider than that still stands right-aligned beside the plot.
TEST(DrawSystemTest, ANarrowPictureKeepsItsPlot) {
    Trend trend;
    // At 300 pixels a tenth is 30, so the column counts as 30 even for the 56-pixel "1,00E+40".
    // That gives PlotLeft 2 * 30 + 20 = 80 and width 300 - 4 * 30 - 40 = 140, and the label still
    // ends at 80 - 10 = 70.
    trend.AddPen(1, Pen1, 0, 1e40, "0.0");
    trend.layout.ShowGrid = ShowGridWarningLimits;
    trend.layout.Pens[1].WarnHigh = 5e39;
    RecordingSurface surface = trend.Draw("", 300, 600);
    EXPECT_EQ(trend.layout.PlotLeft, 80);
    EXPECT_EQ(trend.layout.PlotWidth, 300 - 120 - 40);
    const DrawCall* top = FindText(surface, "1,00E+40");
    ASSERT_NE(top, nullptr);
    EXPECT_DOUBLE_EQ(top->x2, 70);
    EXPECT_NE(FindText(surface, "-50,0"), nullptr);
    // Two texts begin with "5,00E+39": the middle division label, half of 1e40, and the warning
    // limit's label.
    EXPECT_EQ(TextsStartingWith(surface, "5,00E+39").size(), 2u);
}

TEST(DrawSystemTest, NonsenseSettingsStillDrawAFrame) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    Trend trend;
    // Each of these settings must still leave a drawing: YDivisions 0 still yields two horizontal
    // grid lines, and a NaN start yields no time divisions.
    trend.layout.YDivisions = 0;
    trend.layout.PenCount = 40;
    trend.layout.Pens[1].Scale = 0;
    trend.layout.Pens[2].RangeMax = NaN;
    trend.layout.StartTime = NaN;
    trend.layout.ShowGrid = 7;
    RecordingSurface surface = trend.Draw();
    EXPECT_EQ(trend.layout.XDivisions, 0);
    EXPECT_EQ(LinesIn(surface, GridY).size(), 2u);
    // For huge start and span values, the test checks only that DrawSystem returns.
    trend.layout.StartTime = 1e300;
    trend.layout.Span = 1e300;
    trend.Draw();
    // A 10 x 10 picture is smaller than the margins, and the plot size stops at zero rather than
    // going negative.
    trend.Draw("", 10, 10);
    EXPECT_EQ(trend.layout.PlotWidth, 0);
    EXPECT_EQ(trend.layout.PlotHeight, 0);
    // The line count stops at one per pixel row plus one, PlotHeight + 1, rather than 32001.
    trend.layout.YDivisions = 32000;
    RecordingSurface dense = trend.Draw();
    EXPECT_EQ(LinesIn(dense, GridY).size(), static_cast<std::size_t>(trend.layout.PlotHeight) + 1);
}

TEST(DrawSystemTest, SlotSelectsTheSourcesOfItsWindow) {
    Trend trend;
    TrendWindowTable windows;
    // Three windows, of which only window 2 marks pens 1 and 2 as logged curves.
    windows.TrendWindows.resize(3);
    for (int p = 1; p <= 2; ++p)
        windows.TrendWindows[2].Sources[p].ElabType = ElabLoggedCurve;
    RecordingSurface surface(1200, 600);
    DrawSystem(surface, trend.layout, 2, windows, trend.settings);
    EXPECT_NE(FindText(surface, "100"), nullptr);
    RecordingSurface unknown(1200, 600);
    // Index 7 lies beyond the three windows, so no pen counts as logged and no value labels
    // appear, while the layout still reads 1020 wide.
    DrawSystem(unknown, trend.layout, 7, windows, trend.settings);
    EXPECT_EQ(FindText(unknown, "100"), nullptr);
    EXPECT_EQ(trend.layout.PlotWidth, 1020);
}

TEST(DrawSystemTest, MonoPictureHasOnlyBlackAndWhitePixels) {
    Trend trend;
    trend.layout.ShowGrid = 7;
    trend.layout.Pens[1].WarnHigh = 75;
    // QtSurface renders real pixels, so this checks the finished image rather than recorded calls:
    // no pixel may take any colour other than black or white.
    QtSurface surface(800, 500);
    surface.SetTag("MONO");
    DrawSystem(surface, trend.layout, trend.curves, trend.settings);
    const QImage& image = surface.Image();
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const RgbColor color = FromQColor(QColor(image.pixel(x, y)));
            ASSERT_TRUE(color == ColorBlack || color == ColorWhite) << x << "," << y;
            black += color == ColorBlack;
        }
    // More than 1000 black pixels shows that something was drawn on the white background.
    EXPECT_GT(black, 1000);
}

} // namespace
} // namespace tv
