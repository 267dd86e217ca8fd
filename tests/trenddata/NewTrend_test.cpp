/*
 * Exercises opening a trend window from its stored definition against the plant fixture. NewTrend
 * reads a trend by code, takes a window slot, fills its TrendWindowState with the header and pens,
 * and creates an offscreen form. AllocateTrendSlot and LookupDescription are also checked on their
 * own. Each TEST_F starts from a fresh TrendFixture, so slot numbers count from 1 in every test.
 * Slot 0 of the window table is not handed out in any case here, and the parallel vectors grow
 * together. A failed open must leave the counters, the active window and the forms untouched.
 */
#include "trenddata/NewTrend.h"

#include "trenddata/TrendDefinition.h"
#include "trenddata/TrendWindowTable.h"

#include "TrendFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tv::test {
namespace {

class NewTrendTest : public TrendFixture {};

// Slots count from 1. After the first open every parallel vector holds two entries, index 0 stays
// unused, and slot 1 is both open and active.
TEST_F(NewTrendTest, TheFirstTrendEnlargesTheTableToSlotOne) {
    const NewTrendResult result = NewTrend(1);
    ASSERT_EQ(result.outcome, NewTrendResult::Outcome::Opened);
    EXPECT_EQ(result.slot, 1);
    EXPECT_EQ(env_.Trends.TrendWindows.size(), 2u);
    EXPECT_EQ(env_.Trends.TrendForms.size(), 2u);
    EXPECT_EQ(env_.Trends.RulerDrawn.size(), 2u);
    EXPECT_EQ(env_.Trends.OpenWindowCount, 1);
    EXPECT_EQ(env_.Trends.ActiveWindow, 1);
    EXPECT_TRUE(Window(1).InUse);
    EXPECT_FALSE(env_.Trends.TrendWindows[0].InUse);
    EXPECT_TRUE(Form(1).Shown());
}

TEST_F(NewTrendTest, AClosedSlotIsTakenAgain) {
    // Trends 1, 4 and 2 fill slots 1 to 3. Marking slot 2 unused and lowering the count by hand
    // imitate closing that window without a close call.
    for (std::int16_t code : {1, 4, 2})
        ASSERT_EQ(NewTrend(code).outcome, NewTrendResult::Outcome::Opened);
    Window(2).InUse = false;
    env_.Trends.OpenWindowCount = 2;
    // The first free slot, 2, is reused instead of appending slot 4. The table stays at four
    // entries (0 to 3) and the count goes from 2 to 3.
    const NewTrendResult result = NewTrend(4);
    EXPECT_EQ(result.slot, 2);
    EXPECT_EQ(env_.Trends.TrendWindows.size(), 4u);
    EXPECT_EQ(env_.Trends.OpenWindowCount, 3);
}

// Trend 1 must yield the phase item 10 at index 0 of Sources, then pens 12 and 11 at indexes 1 and
// 2, so pens are not sorted by item code. PenCount 2 leaves the phase item out, Pens[k] holds the
// style of Sources[k], and every source after the last pen has item code 0.
TEST_F(NewTrendTest, ThePhaseItemGoesFirstAndThePensFollowInAddressOrder) {
    const std::int16_t slot = NewTrend(1).slot;
    const TrendWindowState& state = Window(slot);
    EXPECT_EQ(state.Layout.PenCount, 2);
    EXPECT_EQ(state.Sources[0].ItemCode, 10);
    EXPECT_EQ(state.Sources[0].ElabType, ElabPhaseItem);
    EXPECT_EQ(state.Sources[1].ItemCode, 12);
    EXPECT_EQ(state.Sources[2].ItemCode, 11);
    EXPECT_EQ(state.Sources[1].ElabType, ElabLoggedCurve);
    EXPECT_EQ(state.Sources[1].AcqFreq, 5);
    EXPECT_EQ(state.Layout.Pens[2].Color, 65535u);
    EXPECT_EQ(state.Layout.Pens[2].LineWidth, 2);
    EXPECT_EQ(state.Layout.Pens[2].Decimals, 1);
    EXPECT_EQ(state.Layout.Pens[2].PlcMax, 1500);
    EXPECT_EQ(state.Layout.Pens[1].DataType, 4);
    EXPECT_DOUBLE_EQ(state.Layout.Pens[1].Scale, 1.0);
    EXPECT_DOUBLE_EQ(state.Layout.Pens[1].RangeMax, 5);
    EXPECT_EQ(state.Layout.Pens[2].ValueFormat, "##0.0");
    EXPECT_TRUE(std::all_of(state.Sources.begin() + 3, state.Sources.end(),
                            [](const PenSource& source) { return source.ItemCode == 0; }));
}

TEST_F(NewTrendTest, ThePhaseRowStartsThePenCountAgain) {
    // Marking item 21 as ELAB_TYPE 3 and adding it as a trend row gives trend 1 a second row of
    // the phase kind. The result must match the plain case: item 21 is neither at index 0 nor
    // counted as a pen.
    Sql("UPDATE LOG_CFGD SET ELAB_TYPE = 3 WHERE I_COD = 21;"
        "INSERT INTO TRENDD VALUES (1, 21, 255, 0, 0, 0, 1);");
    const TrendWindowState& state = Window(NewTrend(1).slot);
    EXPECT_EQ(state.Layout.PenCount, 2);
    EXPECT_EQ(state.Sources[0].ItemCode, 10);
    EXPECT_EQ(state.Sources[1].ItemCode, 12);
    EXPECT_EQ(state.Sources[2].ItemCode, 11);
}

TEST_F(NewTrendTest, NullsBecomeZeroAndBlanks) {
    // A NULL warning limit reads as 0.0, and a NULL name reads as the fixed 30-character field
    // filled with spaces. Trend 2 has no note and gets an empty string.
    const TrendWindowState& state = Window(NewTrend(1).slot);
    EXPECT_EQ(state.Layout.Pens[2].WarnLow, 0.0);
    EXPECT_EQ(state.Sources[1].PvName.View(), std::string(30, ' '));
    EXPECT_EQ(state.TrendNote, "Nota del trend");
    EXPECT_EQ(Window(NewTrend(2).slot).TrendNote, "");
}

TEST_F(NewTrendTest, TheHeaderFillsTheLayout) {
    // Every header field checked here comes from trend 1's header row into TrendCode, TrendName
    // and Layout.
    const TrendWindowState& state = Window(NewTrend(1).slot);
    EXPECT_EQ(state.TrendCode, 1);
    EXPECT_EQ(state.TrendName, "Reattore prova");
    EXPECT_EQ(state.Layout.BackColor, 0u);
    EXPECT_EQ(state.Layout.AxisColor, 16777215u);
    EXPECT_EQ(state.Layout.YDivisions, 4);
    EXPECT_EQ(state.Layout.XDivisions, 24);
    EXPECT_EQ(state.Layout.TimeFormat, "hh:nn");
    EXPECT_EQ(state.Layout.GridXStyle, 2);
    EXPECT_EQ(state.Layout.ShowGrid, 7);
}

TEST_F(NewTrendTest, PensGetTheirDescriptionsAndThePhaseItemKeepsItsCodes) {
    // Pens take area, type and station names by looking up their codes in the description tables,
    // compared trimmed of field padding. The phase item at index 0 keeps its area and type codes
    // as text, here "1" and "3".
    const TrendWindowState& state = Window(NewTrend(1).slot);
    EXPECT_EQ(state.Sources[1].AreaName.Trimmed(), "Servizi");
    EXPECT_EQ(state.Sources[1].TypeName.Trimmed(), "Misura");
    EXPECT_EQ(state.Sources[1].StationName.Trimmed(), "Stazione uno");
    EXPECT_EQ(state.Sources[2].AreaName.Trimmed(), "Reparto reattori");
    EXPECT_EQ(state.Sources[0].AreaName.Trimmed(), "1");
    EXPECT_EQ(state.Sources[0].TypeName.Trimmed(), "3");
}

TEST_F(NewTrendTest, ATrendWithoutPensOpens) {
    // A trend with no pens still opens with PenCount 0. It has no phase item either, since
    // Sources[0] keeps item code 0.
    const NewTrendResult result = NewTrend(2);
    ASSERT_EQ(result.outcome, NewTrendResult::Outcome::Opened);
    EXPECT_EQ(Window(result.slot).Layout.PenCount, 0);
    EXPECT_EQ(Window(result.slot).Sources[0].ItemCode, 0);
}

TEST_F(NewTrendTest, TheWindowShowsTheTrendInItsCaptionAndLabels) {
    // Opening trends 4 and 2 first puts trend 1 in slot 3, so the caption, the label and the
    // form's Tag carry 3 rather than the trend code 1. Item label 0, the phase item, stays empty.
    // Label 1 joins the pen's tag and description and takes its pen colour.
    NewTrend(4);
    NewTrend(2);
    const std::int16_t slot = NewTrend(1).slot;
    ASSERT_EQ(slot, 3);
    EXPECT_EQ(Form(3).Caption(), "Trend n. 3 - Reattore prova");
    EXPECT_EQ(Form(3).Label(2), "View <Reattore prova>");
    EXPECT_EQ(Form(3).ItemLabel(0), "");
    EXPECT_EQ(Form(3).ItemLabel(1), "TT101 Temperatura");
    EXPECT_EQ(Form(3).ItemForeColor(1), 65535u);
    EXPECT_EQ(Form(3).Tag(), "3");
}

TEST_F(NewTrendTest, TheWindowActiveBeforeIsQuietWhileTheNewOneIsMade) {
    ASSERT_EQ(NewTrend(4).slot, 1);
    std::string tagWhileMade;
    // The factory is wrapped so that Form(1).Tag() is read while the second form is being created.
    // It must read "0" at that moment and be back to "1" once NewTrend returns, with slot 2
    // active.
    TrendFormFactory make = forms_.Factory();
    env_.Trends.CreateForm = [&](std::int16_t slot) {
        tagWhileMade = Form(1).Tag();
        return make(slot);
    };
    ASSERT_EQ(NewTrend(1).slot, 2);
    EXPECT_EQ(tagWhileMade, "0");
    EXPECT_EQ(Form(1).Tag(), "1");
    EXPECT_EQ(env_.Trends.ActiveWindow, 2);
}

TEST_F(NewTrendTest, AnUnknownTrendOpensNothingAndSaysNothing) {
    // Code 99 has no definition, so the outcome is NotFound and no message is shown. Slot 1 is not
    // marked in use, nothing is counted or made active, and no form exists for slot 1.
    const NewTrendResult result = NewTrend(99);
    EXPECT_EQ(result.outcome, NewTrendResult::Outcome::NotFound);
    EXPECT_TRUE(shown_.shown.empty());
    EXPECT_FALSE(Window(1).InUse);
    EXPECT_EQ(env_.Trends.OpenWindowCount, 0);
    EXPECT_EQ(env_.Trends.ActiveWindow, 0);
    EXPECT_EQ(forms_.Form(1), nullptr);
}

TEST_F(NewTrendTest, NinePensShowTheErrorBoxAndOpenNothing) {
    // Trend 3 must end in Failed with exactly one box of this text, title and button code. It
    // leaves no window in use, no count and no form behind.
    const NewTrendResult result = NewTrend(3);
    EXPECT_EQ(result.outcome, NewTrendResult::Outcome::Failed);
    ASSERT_EQ(shown_.shown.size(), 1u);
    EXPECT_EQ(shown_.shown[0].text, "Impossibile accedere alla sorgente dati ODBC <PLANT>.");
    EXPECT_EQ(shown_.shown[0].title, "Gestione Visualizzazione Trend");
    EXPECT_EQ(shown_.shown[0].buttons, 48);
    EXPECT_FALSE(Window(1).InUse);
    EXPECT_EQ(env_.Trends.OpenWindowCount, 0);
    EXPECT_EQ(forms_.Form(1), nullptr);
}

TEST_F(NewTrendTest, AnUnreadableDatabaseShowsTheErrorBox) {
    // Pointing TRENDH at a database name with no file makes opening it fail. The error number 3024
    // comes back in the result, and the box names the database in angle brackets.
    for (TableEntry& entry : env_.TableList)
        if (entry.TblName == "TRENDH")
            entry.DbName = "MISSING";
    const NewTrendResult result = NewTrend(1);
    EXPECT_EQ(result.outcome, NewTrendResult::Outcome::Failed);
    EXPECT_EQ(result.errorNumber, 3024);
    EXPECT_TRUE(shown_.Contains("<MISSING>"));
}

TEST_F(NewTrendTest, NoTrendTableListedOpensNothingAndSaysNothing) {
    // With no TRENDH entry in the table list, NewTrend returns NotListed without showing a box,
    // unlike the unreadable-database case.
    std::erase_if(env_.TableList,
                  [](const TableEntry& entry) { return entry.TblName == "TRENDH"; });
    EXPECT_EQ(NewTrend(1).outcome, NewTrendResult::Outcome::NotListed);
    EXPECT_TRUE(shown_.shown.empty());
}

TEST_F(NewTrendTest, TheWindowShowsTheLastEightHours) {
    // StartTime is bracketed by InitialStartTime taken before and after the open, because the
    // clock moves in between. Span is a third of a day, 8 hours in day-number units. LoadedStart 0
    // means no data is loaded yet, and no zoom band is shown.
    const double before = InitialStartTime(Now());
    const TrendWindowState& state = Window(NewTrend(1).slot);
    EXPECT_GE(state.Layout.StartTime, before);
    EXPECT_LE(state.Layout.StartTime, InitialStartTime(Now()));
    EXPECT_DOUBLE_EQ(state.Layout.Span, 1.0 / 3.0);
    EXPECT_EQ(state.LoadedStart, 0);
    EXPECT_FALSE(state.SelectionShown);
}

TEST(InitialStartTimeTest, EightHoursBeforeCutToWholeSeconds) {
    // 14:30:15.7 minus eight hours is 06:30:15.7, and the fraction is dropped, giving 06:30:15
    // with zero milliseconds.
    const double start = InitialStartTime(ToDayNumber(2026, 3, 14, 14, 30, 15.7));
    EXPECT_EQ(FromDayNumber(start), (DateParts{2026, 3, 14, 6, 30, 15, 0}));
}

// One AllocateTrendSlot case: inUse gives the state of slots 1 to n, index 0 is added unused by
// the test, and expected is the slot that must come back.
struct SlotCase {
    const char* name;
    std::vector<bool> inUse; // slotCount 1..n
    std::int16_t expected;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const SlotCase& value, std::ostream* out) {
    *out << value.name;
}

class AllocateTrendSlotTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(AllocateTrendSlotTest, TakesTheFirstFreeSlotOrAddsOne) {
    TrendWindowTable table;
    // The vectors get n + 1 entries because slot 0 exists but inUse does not describe it.
    const std::size_t slotCount = GetParam().inUse.size() + 1;
    table.TrendWindows.resize(slotCount);
    table.TrendForms.resize(slotCount);
    table.RulerDrawn.resize(slotCount);
    table.LegendShown.resize(slotCount);
    for (std::size_t slot = 1; slot < slotCount; ++slot)
        table.TrendWindows[slot].InUse = GetParam().inUse[slot - 1];
    const std::size_t before = table.TrendWindows.size();
    const std::int16_t slot = AllocateTrendSlot(table);
    EXPECT_EQ(slot, GetParam().expected);
    // The table grows only when no slot is free. AllInUse goes from 4 entries to 5 with slot 4,
    // MiddleFree returns 2 and keeps 4 entries, and EmptyTable goes from 1 entry to 2. TrendForms
    // and LegendShown must match that size, and the returned slot is still not marked in use.
    EXPECT_EQ(table.TrendWindows.size(), std::max<std::size_t>(before, slot + 1u));
    EXPECT_EQ(table.TrendForms.size(), table.TrendWindows.size());
    EXPECT_EQ(table.LegendShown.size(), table.TrendWindows.size());
    EXPECT_FALSE(table.TrendWindows[static_cast<std::size_t>(slot)].InUse);
}

INSTANTIATE_TEST_SUITE_P(Slots, AllocateTrendSlotTest,
                         ::testing::Values(SlotCase{"EmptyTable", {}, 1},
                                           SlotCase{"AllInUse", {true, true, true}, 4},
                                           SlotCase{"MiddleFree", {true, false, true}, 2},
                                           SlotCase{"FirstFree", {false, true}, 1}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                             // The case name becomes the test name suffix, so it must stay a valid
                             // gtest identifier.
                             return info.param.name;
                         });

class LookupDescriptionTest : public TrendFixture {};

// LookupDescription searches an open recordset for the code and returns the text stored for it. It
// returns an empty string when no row matches, as code 7 shows.
TEST_F(LookupDescriptionTest, FindsTheFirstColumnOfTheCodeOrNothing) {
    auto db = OpenDatabase(Plant(), false, true, "");
    auto areas = db->OpenRecordset("SELECT * FROM TBL_AREE", RecordsetType::ReadOnly);
    EXPECT_EQ(LookupDescription(*areas, 2), "Servizi");
    EXPECT_EQ(LookupDescription(*areas, 1), "Reparto reattori");
    EXPECT_EQ(LookupDescription(*areas, 7), "");
}

} // namespace
} // namespace tv::test
