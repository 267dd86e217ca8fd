/*
 * Tests WriteTextCopy, which writes a trend window as comma-separated lines, and EngineeringValue,
 * which scales raw controller values. ExportWindow builds a window starting 14/03/26 10:00:00 that
 * lasts the given number of seconds. Its pens carry samples as an offset in seconds and a raw
 * value. Each line is passed to a sink whose return value says whether to go on.
 */
#include "trenddata/ExportFixture.h"
#include "trenddata/TextCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tv::test {
namespace {

// Collects every line produced. The sink always returns true, so nothing is cut short.
std::vector<std::string> CopyLines(const ExportWindow& window) {
    std::vector<std::string> lines;
    WriteTextCopy(window.state, window.buffers, FormatSettings{}, [&lines](const std::string& l) {
        lines.push_back(l);
        return true;
    });
    return lines;
}

TEST(TextCopy, HeadingThenOneLinePerSecond) {
    // A 3-second window gives a heading plus one line for each second from 0 to 3 inclusive. Pen
    // names are upper-cased in the heading, and a second without a sample writes n/a.
    ExportWindow window(3, {{"tt101", 10, {{0, 10}, {2, 30}}}, {"ft 2", 10, {}}});
    window.state.Layout.Pens[1].PlcMin = 0;
    window.state.Layout.Pens[1].PlcMax = 100;
    EXPECT_EQ(CopyLines(window), (std::vector<std::string>{
                                     "Data/Ora,TT101,FT 2\r\n",
                                     "14/03/26 10:00:00,10,n/a\r\n",
                                     "14/03/26 10:00:01,n/a,n/a\r\n",
                                     "14/03/26 10:00:02,30,n/a\r\n",
                                     "14/03/26 10:00:03,n/a,n/a\r\n",
                                 }));
}

TEST(TextCopy, SampleBetweenTwoSecondsShowsOnItsOwnSecondOnly) {
    // The sample at 1.4 s appears only on the 10:00:01 line, not on second 0 or 2.
    ExportWindow window(3, {{"A", 10, {{1.4, 50}}}});
    const std::vector<std::string> lines = CopyLines(window);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "14/03/26 10:00:00,n/a\r\n");
    EXPECT_EQ(lines[2], "14/03/26 10:00:01,50\r\n");
    EXPECT_EQ(lines[3], "14/03/26 10:00:02,n/a\r\n");
}

TEST(TextCopy, ValuesInEngineeringUnitsQuotedWhenTheyHoldAComma) {
    // Raw 1000 is a quarter of the controller range 0..4000, so on -10..40 it becomes -10 + 0.25 *
    // 50 = 2.5. Its decimal comma makes the field quoted.
    ExportWindow window(0, {{"A", 10, {{0, 1000}}, -10, 40}});
    window.state.Layout.Pens[1].PlcMin = 0;
    window.state.Layout.Pens[1].PlcMax = 4000;
    EXPECT_EQ(CopyLines(window).at(1), "14/03/26 10:00:00,\"2,5\"\r\n");
}

TEST(TextCopy, MissingSampleIsNotAvailable) {
    ExportWindow window(0, {{"A", 10, {{0, MissingValue}}}});
    EXPECT_EQ(CopyLines(window).at(1), "14/03/26 10:00:00,n/a\r\n");
}

TEST(TextCopy, ZoomBandDraggedRightToLeftCopiesTheBand) {
    ExportWindow window(100, {{"A", 10, {}}});
    window.state.SelectionShown = true;
    // With cursors at 0.5 and 0.2 of a 100-second window, the band runs from 20 s to 50 s
    // whichever way it was dragged. That gives 31 lines plus the heading, 32 in all.
    window.state.CursorPos1 = 0.5;
    window.state.CursorPos2 = 0.2;
    const std::vector<std::string> lines = CopyLines(window);
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[1], "14/03/26 10:00:20,n/a\r\n");
    EXPECT_EQ(lines.back(), "14/03/26 10:00:50,n/a\r\n");
}

TEST(TextCopy, StopsWhenTheSinkHasEnough) {
    ExportWindow window(3600, {{"A", 10, {}}});
    int lines = 0;
    WriteTextCopy(window.state, window.buffers, FormatSettings{},
                  [&lines](const std::string&) { return ++lines < 3; });
    EXPECT_EQ(lines, 3);
}

TEST(EngineeringValue, MapsTheControllerRangeOntoTheRange) {
    PenStyle pen;
    pen.PlcMin = 0;
    pen.PlcMax = 27648;
    pen.RangeMin = 0;
    pen.RangeMax = 200;
    // 13824 is half of 0..27648, so it maps to half of 0..200.
    EXPECT_DOUBLE_EQ(EngineeringValue(13824, pen), 100);
}

TEST(EngineeringValue, EmptyControllerRangeGivesTheRawValue) {
    PenStyle pen;
    pen.PlcMin = 100;
    pen.PlcMax = 100;
    pen.RangeMax = 50;
    // A controller range of zero width, 100..100, gives the raw value back unchanged.
    EXPECT_EQ(EngineeringValue(123.5, pen), 123.5);
}

} // namespace
} // namespace tv::test
