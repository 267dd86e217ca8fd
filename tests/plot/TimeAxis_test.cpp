/*
 * Checks the time axis under the plot for windows of a day and a half up to a year. The
 * parameterised test draws the whole system through DrawSystem on a Qt surface that records every
 * text with its real measured width. It keeps the labels below the plot and checks their first two
 * texts, that no two overlap, and that all fit the width. The remaining tests call LayTimeAxis
 * directly with a 7-pixel measure. They check Monday weeks and first-of-month months, steady order
 * over a daylight-saving night, and degenerate windows.
 */
#include "plot/TimeAxis.h"

#include "platform/DayNumber.h"
#include "platform/QtSurface.h"
#include "plot/DrawSystem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tv {
namespace {

// A picture that also keeps where each text went and how wide it was, in the
// real font.
class LabelRecorder : public QtSurface {
public:
    // Where one text was drawn: its left and right edges from the pen position and measured width,
    // its top, and the text.
    struct Label {
        double left;
        double right;
        double top;
        std::string text;
    };
    using QtSurface::QtSurface;
    void Text(std::string_view text) override {
        // Records the position before calling the base Text, which may move the pen.
        labels.push_back({CurrentX(), CurrentX() + TextWidth(text), CurrentY(), std::string(text)});
        QtSurface::Text(text);
    }
    std::vector<Label> labels;
};

// A window length in days, a surface width in pixels, and the expected first two time labels.
struct LongCase {
    const char* name;
    double days;
    int width;
    const char* first; // the first two time labels
    const char* second;
};

void PrintTo(const LongCase& value, std::ostream* out) {
    *out << value.name;
}

class LongWindowTest : public ::testing::TestWithParam<LongCase> {};

// The time labels of a window from 14/03/2026 06:32:15, left to right.
std::vector<LabelRecorder::Label> TimeLabels(const LongCase& c, TrendLayout& layout) {
    layout.StartTime = ToDayNumber(2026, 3, 14, 6, 32, 15);
    layout.Span = c.days;
    layout.TimeFormat = "hh:nn";
    layout.YDivisions = 4;
    layout.PenCount = 1;
    layout.Pens[1].RangeMax = 100;
    layout.Pens[1].ValueFormat = "0.0";
    CurvePens curves{};
    curves[1] = true;
    LabelRecorder surface(c.width, c.width * 9 / 16);
    DrawSystem(surface, layout, curves, FormatSettings{});
    std::vector<LabelRecorder::Label> labels;
    for (const auto& label : surface.labels)
        if (label.top > layout.PlotTop + layout.PlotHeight)
            labels.push_back(label);
    return labels;
}

TEST_P(LongWindowTest, LabelsFallOnRoundTimesWithoutOverlapping) {
    TrendLayout layout;
    const std::vector<LabelRecorder::Label> labels = TimeLabels(GetParam(), layout);
    ASSERT_GE(labels.size(), 4u);
    // Each time division carries exactly one label.
    EXPECT_EQ(layout.XDivisions, static_cast<int>(labels.size()));
    EXPECT_EQ(labels[0].text, GetParam().first);
    EXPECT_EQ(labels[1].text, GetParam().second);
    // Each label must end before the next one starts, so adjacent labels never touch.
    for (std::size_t k = 1; k < labels.size(); ++k)
        EXPECT_LT(labels[k - 1].right, labels[k].left)
            << labels[k - 1].text << " and " << labels[k].text;
    EXPECT_GE(labels.front().left, 0);
    EXPECT_LE(labels.back().right, GetParam().width);
}

// The first label carries the date with the time, and later ones carry the time alone unless the
// day changes. A window of a week or more gives dates only. A wider surface allows finer steps: a
// year gives months at 640 pixels, but April then May at 1920. A quarter gives weekly dates at 640
// and weekly dates from 16/03 at 1920.
INSTANTIATE_TEST_SUITE_P(
    Table, LongWindowTest,
    ::testing::Values(LongCase{"DayAndAHalfNarrow", 1.5, 640, "14/03 12:00", "18:00"},
                      LongCase{"DayAndAHalfWide", 1.5, 1920, "14/03 09:00", "12:00"},
                      LongCase{"TwoDaysNarrow", 2, 640, "14/03 12:00", "15/03 00:00"},
                      LongCase{"TwoDaysWide", 2, 1920, "14/03 12:00", "18:00"},
                      LongCase{"WeekNarrow", 7, 640, "15/03", "16/03"},
                      LongCase{"WeekWide", 7, 1920, "15/03", "16/03"},
                      LongCase{"MonthNarrow", 30, 640, "16/03", "23/03"},
                      LongCase{"MonthWide", 30, 1920, "15/03", "17/03"},
                      LongCase{"QuarterNarrow", 90, 640, "23/03", "06/04"},
                      LongCase{"QuarterWide", 90, 1920, "16/03", "23/03"},
                      LongCase{"YearNarrow", 365, 640, "01/04", "01/07"},
                      LongCase{"YearWide", 365, 1920, "01/04", "01/05"}),
    [](const auto& info) { return std::string(info.param.name); });

// Measured as 7 pixels a character, as the recording surface of the other
// drawing tests does.
double SevenPixels(const std::string& text) {
    return 7.0 * text.size();
}

DateParts PartsOf(const TimeDivision& division) {
    return FromDayNumber(division.time);
}

// 90 days on 1000 pixels gives a 7-day step. The check takes day numbers where time − 2 is
// divisible by 7 as Mondays. A year on 500 pixels gives monthly divisions, each on day 1 at
// midnight, with time equal to its integer part.
TEST(LongTimeAxisTest, WeeksStartOnMondaysAndMonthsOnTheFirst) {
    const double start = ToDayNumber(2026, 3, 14, 6, 32, 15);
    const TimeAxisLayout weeks = LayTimeAxis(start, 90, 1000, "hh:nn", {}, SevenPixels);
    ASSERT_GE(weeks.divisions.size(), 2u);
    EXPECT_EQ(weeks.divisions[1].time - weeks.divisions[0].time, 7);
    for (const TimeDivision& division : weeks.divisions)
        EXPECT_EQ(static_cast<long long>(division.time - 2) % 7, 0) << division.label;
    const TimeAxisLayout months = LayTimeAxis(start, 365, 500, "hh:nn", {}, SevenPixels);
    ASSERT_GE(months.divisions.size(), 4u);
    for (const TimeDivision& division : months.divisions) {
        EXPECT_EQ(PartsOf(division).day, 1) << division.label;
        EXPECT_EQ(division.time, Int(division.time)) << division.label;
    }
}

// Local times carry no zone: the night the clocks go back holds no division
// twice, and the labels keep their order.
TEST(LongTimeAxisTest, DaylightSavingNightKeepsTheDivisionsInOrder) {
    // The window starts at midnight on 24/10/2026 and spans three days across the night the clocks
    // go back.
    const double start = ToDayNumber(2026, 10, 24, 0, 0, 0);
    const TimeAxisLayout axis = LayTimeAxis(start, 3, 1920, "hh:nn", {}, SevenPixels);
    ASSERT_GE(axis.divisions.size(), 3u);
    EXPECT_EQ(axis.divisions.front().label, "24/10 00:00");
    for (std::size_t k = 1; k < axis.divisions.size(); ++k) {
        // Division x positions must strictly increase, and each division falls on a whole hour.
        EXPECT_GT(axis.divisions[k].x, axis.divisions[k - 1].x);
        EXPECT_EQ(PartsOf(axis.divisions[k]).minute, 0);
    }
}

// A window that ends before a step fits leaves no division past the plot,
// and spans the time table cannot place give no division at all.
TEST(LongTimeAxisTest, DegenerateWindowsGiveSoundAxes) {
    // A zero span, a negative span and a span of 10^9 days must each give at most 1001 divisions,
    // with none past the right edge of the 1000-pixel plot.
    const double start = ToDayNumber(2026, 3, 14, 6, 32, 15);
    for (const double span : {0.0, -3.0, 1e9}) {
        const TimeAxisLayout axis = LayTimeAxis(start, span, 1000, "hh:nn", {}, SevenPixels);
        EXPECT_LE(axis.divisions.size(), 1001u) << span;
        for (const TimeDivision& division : axis.divisions)
            EXPECT_LE(division.x, 1000 + 1e-6) << span;
    }
    // A plot 0 pixels wide gives no divisions.
    EXPECT_TRUE(LayTimeAxis(start, 7, 0, "hh:nn", {}, SevenPixels).divisions.empty());
    // A window starting at LastDay has no room for a month of divisions, so none are given.
    EXPECT_TRUE(LayTimeAxis(LastDay, 30, 1000, "hh:nn", {}, SevenPixels).divisions.empty());
}

} // namespace
} // namespace tv
