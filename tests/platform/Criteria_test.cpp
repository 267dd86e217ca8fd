/*
 * Checks Criteria, which parses a filter text when constructed and evaluates it on a row by
 * calling a field lookup for each name it meets. Field plays that lookup over one fixed row. The
 * cases cover comparisons both ways round, text and numbers, dates between #, AND/OR/NOT with
 * parentheses, NULL, LIKE and bracketed names. Malformed texts must throw DbError numbered 3077.
 */
#include "platform/Criteria.h"

#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <map>

namespace tv {
namespace {

// One row of a description table and a data-log row's first columns.
Variant Field(const std::string& name) {
    // Static, so the map is built once; keys are found with EqualNoCase, so a criteria text may
    // spell names in any case.
    static const std::map<std::string, Variant> row = {
        {"COD_TAB", std::int64_t{5}},   {"DES_TAB", std::string("Reattore R1")},
        {"RANGE_MAX", 150.5},           {"LOG_START", DateValue{ToDayNumber(2026, 4, 11, 6, 0, 0)}},
        {"WARN_LOW", Variant{}},        {"I_USED", std::string("20")},
        {"Data Acq", std::string("x")},
    };
    for (const auto& [key, value] : row)
        if (EqualNoCase(key, name))
            return value;
    // An unknown name throws, and Matches must let that reach its caller.
    throw DbError(3070, "no field " + name);
}

struct MatchCase {
    const char* name;
    const char* criteria;
    bool matches;
};

class CriteriaMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(CriteriaMatchTest, EvaluatesOnTheRow) {
    EXPECT_EQ(Criteria(GetParam().criteria).Matches(Field), GetParam().matches);
}

// Dates read month first: LOG_START is 11 April 2026 06:00, and #11/04/2026# is 4 November, later,
// so the < case holds. AND binds tighter, so (1 AND 2) OR 5 holds while the bracketed form fails,
// and a NULL field fails both = and <>.
INSTANTIATE_TEST_SUITE_P(
    Cases, CriteriaMatchTest,
    ::testing::Values(
        MatchCase{"CodeEqual", "COD_TAB = 5", true}, MatchCase{"CodeOther", "COD_TAB = 6", false},
        MatchCase{"NoBlanks", "COD_TAB=5", true}, MatchCase{"NameAnyCase", "cod_tab = 5", true},
        MatchCase{"NotEqual", "COD_TAB <> 5", false},
        MatchCase{"NotEqualBang", "COD_TAB != 4", true},
        MatchCase{"LessEqual", "COD_TAB <= 5", true}, MatchCase{"Greater", "COD_TAB > 5", false},
        MatchCase{"ConstantFirst", "4 < COD_TAB", true},
        MatchCase{"Double", "RANGE_MAX >= 150.5", true},
        MatchCase{"TextAnyCase", "DES_TAB = 'reattore r1'", true},
        MatchCase{"TextDoubleQuoted", "DES_TAB = \"Reattore R1\"", true},
        MatchCase{"TextOrder", "DES_TAB < 'S'", true},
        MatchCase{"QuoteInText", "DES_TAB = 'Reattore''s'", false},
        MatchCase{"NumericText", "I_USED = 20", true},
        MatchCase{"DateLiteral", "LOG_START = #04/11/2026 06:00:00#", true},
        MatchCase{"DateOnly", "LOG_START > #4/11/2026#", true},
        MatchCase{"DateMonthFirst", "LOG_START < #11/04/2026#", true},
        MatchCase{"AndBoth", "COD_TAB = 5 AND DES_TAB = 'Reattore R1'", true},
        MatchCase{"AndOne", "COD_TAB = 5 and DES_TAB = 'x'", false},
        MatchCase{"OrOne", "COD_TAB = 1 OR COD_TAB = 5", true},
        MatchCase{"AndBeforeOr", "COD_TAB = 1 AND COD_TAB = 2 OR COD_TAB = 5", true},
        MatchCase{"Parentheses", "COD_TAB = 1 AND (COD_TAB = 2 OR COD_TAB = 5)", false},
        MatchCase{"Not", "NOT COD_TAB = 1", true},
        MatchCase{"NullNeverEqual", "WARN_LOW = 0", false},
        MatchCase{"NullNeverUnequal", "WARN_LOW <> 0", false},
        MatchCase{"IsNull", "WARN_LOW IS NULL", true},
        MatchCase{"IsNotNull", "COD_TAB IS NOT NULL", true},
        MatchCase{"LikeStar", "DES_TAB LIKE 'reat*'", true},
        MatchCase{"LikeQuestion", "DES_TAB LIKE 'Reattore R?'", true},
        MatchCase{"LikeDigit", "DES_TAB LIKE '*R#'", true},
        MatchCase{"LikePercent", "DES_TAB LIKE '%R2'", false},
        MatchCase{"NotLike", "DES_TAB NOT LIKE 'S*'", true},
        MatchCase{"BracketedName", "[Data Acq] = 'x'", true}),
    [](const auto& info) { return std::string(info.param.name); });

class CriteriaSyntaxTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CriteriaSyntaxTest, RaisesANumberedError) {
    try {
        // The throw must come from the constructor, before any row is seen.
        Criteria criteria(GetParam());
        FAIL() << "accepted " << GetParam();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), 3077);
        EXPECT_NE(std::string(e.what()).find(GetParam()), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CriteriaSyntaxTest,
                         ::testing::Values("", "COD_TAB =", "COD_TAB 5", "COD_TAB = 'open",
                                           "(COD_TAB = 5", "COD_TAB = 5 AND",
                                           "LOG_START = #13/45/2026#", "WARN_LOW IS 5",
                                           "COD_TAB = 5 6", "COD_TAB ~ 5"));

TEST(CriteriaTest, UnknownFieldRaisesTheLookupsError) {
    // Parsing succeeds, since names are only looked up when Matches calls Field.
    Criteria criteria("NO_FIELD = 1");
    EXPECT_THROW(criteria.Matches(Field), DbError);
}

} // namespace
} // namespace tv
