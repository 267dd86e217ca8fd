/*
 * These tests check how ValuesTableTexts turns a ValuesTable, built from a window state and its
 * sample buffers, into table texts. Each text has a format row, then a caption row, then one row
 * per 10-second step, with cells separated by '|' and rows ended by ';'. The fixture fills three
 * pens with known samples. The parametrized cases check which pen columns appear and which rows
 * the selection cursors bound. Two further tests check that the limit splits long output into
 * several texts, and that the caption row appears only in the first.
 */
#include "trenddata/ComposePrint.h"

#include "platform/DayNumber.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tv {
namespace {

// One second as a fraction of a day, the unit of StartTime and Span.
constexpr double Second = 1.0 / 86400;

// 40 seconds from 08:00:00, a row every 10 s. Pen 1 (one decimal, logged
// in tenths) has a sample every 10 s with a missing one at 08:00:20; pen 2
// ends after 08:00:10; pen 3 is of DataType 4, whose values are printed as
// logged although its Decimals is 2, with samples at 08:00:00 and 08:00:40.
class ValuesTextTest : public ::testing::Test {
protected:
    // Each pen is cleared from Start before its samples are appended, so its buffer holds only the
    // samples below. Slot 0 is unused because pens are numbered from 1.
    void SetUp() override {
        state.Layout.StartTime = ToDayNumber(2026, 12, 4, 8, 0, 0);
        state.Layout.Span = Span(40);
        state.Layout.PenCount = 3;
        // The captions P1, P2 and P3 in the expected texts show that " p2 " is trimmed and every
        // name is upper-cased.
        const char* names[] = {"", "p1", " p2 ", "p3"};
        for (int pen = 1; pen <= 3; ++pen) {
            state.Sources[pen].PvName = names[pen];
            state.Sources[pen].ElabType = ElabLoggedCurve;
            buffers.ClearPen(pen, Start());
        }
        state.Layout.Pens[1] = Pen("0.0", 1, 2);
        state.Layout.Pens[2] = Pen("0", 0, 2);
        state.Layout.Pens[3] = Pen("0.0", 2, 4);
        // Pen 1 gets 100, 110, MissingValue, 130 and 140. Being logged in tenths with one decimal,
        // 100 prints as 10,0 and the missing sample as n/a.
        for (int s = 0; s <= 40; s += 10)
            buffers.Append(1, Start() + s * Second, s == 20 ? MissingValue : 100 + s);
        buffers.Append(2, Start(), 5);
        buffers.Append(2, Start() + 10 * Second, 6);
        // Pen 3 has only two samples, yet every row from 08:00:10 to 08:00:40 reads 8,5, the value
        // of its sample at 08:00:40.
        buffers.Append(3, Start(), 7.5);
        buffers.Append(3, Start() + 40 * Second, 8.5);
    }

    static PenStyle Pen(const char* format, std::int16_t decimals, std::int16_t dataType) {
        PenStyle pen;
        pen.ValueFormat = format;
        pen.Decimals = decimals;
        pen.DataType = dataType;
        return pen;
    }

    double Start() const { return state.Layout.StartTime; }

    // The rows' times are summed a step at a time: a tenth of a millisecond
    // more keeps the row at the very end whatever the rounding of the sum.
    static double Span(double seconds) { return (seconds + 0.0001) * Second; }

    // Collects, in order, every text the callback receives. `limit` bounds how long a text grows
    // before it is handed over. With default FormatSettings the expected decimal separator is a
    // comma.
    std::vector<std::string> Texts(const PrintChoices& choices, std::size_t limit) const {
        const ValuesTable table(state, buffers, 10, FormatSettings{});
        std::vector<std::string> texts;
        ValuesTableTexts(
            table, choices, "Data/Ora",
            [&texts](const std::string& text) { texts.push_back(text); }, limit);
        return texts;
    }

    TrendWindowState state;
    SampleBuffers buffers{10};
};

struct TableCase {
    const char* name;
    // Entries not listed are false, so {true, true, true} ticks pens 1 to 3 and {} ticks none.
    std::array<bool, MaxCurvePens> pens;
    bool selection;
    double cursor1;
    double cursor2;
    const char* text;
};

void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

class ValuesTextCases : public ValuesTextTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ValuesTextCases, OneTableWithTheTickedColumns) {
    const TableCase& c = GetParam();
    // The cursors are fractions of the span. For CursorsInReverseOrder, 0.25 × 40 s = 10 s and
    // 0.75 × 40 s = 30 s, so the rows run from 08:00:10 to 08:00:30 even though CursorPos1 is the
    // later cursor.
    state.SelectionShown = c.selection;
    state.CursorPos1 = c.cursor1;
    state.CursorPos2 = c.cursor2;
    PrintChoices choices;
    choices.pens = c.pens;
    // Five rows of three pens stay under TableTextLimit, so exactly one text is expected.
    EXPECT_EQ(Texts(choices, TableTextLimit), std::vector<std::string>{c.text});
}

// The format row has one entry per column: NoPenTicked has only the time column, and each ticked
// pen adds one more.
INSTANTIATE_TEST_SUITE_P(
    Rows, ValuesTextCases,
    ::testing::Values(TableCase{"EveryPen",
                                {true, true, true},
                                false,
                                0,
                                0,
                                "<1600|^1600|^1600|^1600;Data/Ora|P1|P2|P3;"
                                "04/12/26 08:00:00|10,0|5|7,5;04/12/26 08:00:10|11,0|6|8,5;"
                                "04/12/26 08:00:20|n/a|n/a|8,5;04/12/26 08:00:30|13,0|n/a|8,5;"
                                "04/12/26 08:00:40|14,0|n/a|8,5;"},
                      TableCase{"UntickedPenLeftOut",
                                {true, false, true},
                                false,
                                0,
                                0,
                                "<1600|^1600|^1600;Data/Ora|P1|P3;"
                                "04/12/26 08:00:00|10,0|7,5;04/12/26 08:00:10|11,0|8,5;"
                                "04/12/26 08:00:20|n/a|8,5;04/12/26 08:00:30|13,0|8,5;"
                                "04/12/26 08:00:40|14,0|8,5;"},
                      TableCase{"CursorsInReverseOrder",
                                {false, true, false},
                                true,
                                0.75,
                                0.25,
                                "<1600|^1600;Data/Ora|P2;"
                                "04/12/26 08:00:10|6;04/12/26 08:00:20|n/a;04/12/26 08:00:30|n/a;"},
                      TableCase{
                          "NoPenTicked",
                          {},
                          false,
                          0,
                          0,
                          "<1600;Data/Ora;04/12/26 08:00:00;04/12/26 08:00:10;04/12/26 08:00:20;"
                          "04/12/26 08:00:30;04/12/26 08:00:40;"}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// A text longer than the limit is handed over after the row that made it
// so; the next starts with the format alone, without the caption row.
TEST_F(ValuesTextTest, LongTablesAreSplitWithoutRepeatingTheCaptions) {
    PrintChoices choices;
    choices.pens = {true};
    // With a limit of 60, the first text reaches 47 characters after the 08:00:00 row and 70 after
    // the 08:00:10 row, so it is handed over there. The second text reaches 57 after 08:00:30 and
    // 80 after 08:00:40.
    const std::vector<std::string> texts = Texts(choices, 60);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "<1600|^1600;Data/Ora|P1;04/12/26 08:00:00|10,0;04/12/26 08:00:10|11,0;");
    EXPECT_EQ(texts[1],
              "<1600|^1600;04/12/26 08:00:20|n/a;04/12/26 08:00:30|13,0;04/12/26 08:00:40|14,0;");
    EXPECT_EQ(texts[2], "<1600|^1600;") << "what is left after the last row";
}

TEST_F(ValuesTextTest, AMonthOfRowsStaysWithinTheLimitPerTable) {
    // Two days at a row every 10 s gives 172800 / 10 + 1 = 17281 rows.
    state.Layout.Span = Span(2 * 86400);
    PrintChoices choices;
    choices.pens = {true, true, true};
    const std::vector<std::string> texts = Texts(choices, TableTextLimit);
    ASSERT_GT(texts.size(), 10u);
    std::size_t rows = 0;
    for (const std::string& text : texts) {
        // Each text may pass the limit only by the one row that pushed it over, for which 60
        // characters is allowed.
        EXPECT_LE(text.size(), TableTextLimit + 60);
        // Every ';' ends a row; the one subtracted per text is its format row.
        rows += static_cast<std::size_t>(std::count(text.begin(), text.end(), ';')) - 1;
    }
    EXPECT_EQ(rows, 2u * 8640 + 1 + 1) << "every row once, and the caption row once";
    // Only the first text carries the caption row.
    EXPECT_EQ(texts[1].find("Data/Ora"), std::string::npos);
}

} // namespace
} // namespace tv
