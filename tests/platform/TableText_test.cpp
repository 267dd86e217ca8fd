/*
 * Checks ParseTableText on a table of texts. The part before the first ";" is the format, with one
 * column for each "|"-separated field, given as an alignment mark and a width. Each later
 * ";"-separated part is a row of "|"-separated cells. The lambda at the end of the instantiation
 * names each test after its case.
 */
#include "platform/print/TableText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tv {
namespace {

struct TableCase {
    const char* name;
    const char* text;
    std::vector<TableColumn> columns;
    std::vector<std::vector<std::string>> rows;
};

// Lets GoogleTest print a failing case by its name rather than by its bytes.
void PrintTo(const TableCase& c, std::ostream* out) {
    *out << c.name;
}

class TableTextTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(TableTextTest, FormatAndRows) {
    const TableText table = ParseTableText(GetParam().text);
    EXPECT_EQ(table.columns, GetParam().columns);
    EXPECT_EQ(table.rows, GetParam().rows);
}

// Short names keep each expected column list on one line.
constexpr auto L = CellAlignment::Left;
constexpr auto C = CellAlignment::Centre;
constexpr auto R = CellAlignment::Right;

// A field with no mark is left-aligned, a width that is no number gives 0, and rows are padded
// with empty cells or cut to the format's column count. Empty text still yields one left column of
// width 0.
INSTANTIATE_TEST_SUITE_P(
    Syntax, TableTextTest,
    ::testing::Values(
        TableCase{
            "HeaderAndRows",
            "<1600|^1600;Data/Ora|TI101;01/02/26 08:00:00|12,5;01/02/26 08:00:10|n/a;",
            {{L, 1600}, {C, 1600}},
            {{"Data/Ora", "TI101"}, {"01/02/26 08:00:00", "12,5"}, {"01/02/26 08:00:10", "n/a"}}},
        TableCase{"FormatOnly", "<1600|^1600;", {{L, 1600}, {C, 1600}}, {}},
        TableCase{"LastRowWithoutItsSemicolon", "<1000;a;b", {{L, 1000}}, {{"a"}, {"b"}}},
        TableCase{"RightAlignedAndNoMark", ">900|1200;x|y;", {{R, 900}, {L, 1200}}, {{"x", "y"}}},
        TableCase{"WidthThatIsNoNumber", "<abc|^;x|y;", {{L, 0}, {C, 0}}, {{"x", "y"}}},
        TableCase{"ShortRowIsPaddedLongRowCut",
                  "<1|<1|<1;a;b|c|d|e;",
                  {{L, 1}, {L, 1}, {L, 1}},
                  {{"a", "", ""}, {"b", "c", "d"}}},
        TableCase{"EmptyCellsKept", "<10|^10;|;", {{L, 10}, {C, 10}}, {{"", ""}}},
        TableCase{"EmptyText", "", {{L, 0}}, {}}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
