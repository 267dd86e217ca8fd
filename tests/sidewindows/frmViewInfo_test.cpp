/*
 * Tests frmViewInfo, the dialog that sets a trend window's start and duration, together with the
 * helpers in PeriodTag. ViewInfoFixture opens the dialog on a trend window whose fields show
 * 14/03/2026 10:20. Durations are fractions of a day, set by a slider in quarter hours (96 per
 * day) plus whole days in txtDays. The tag is "1" for exactly one day and "hh:mm" below that.
 * Aggiorna (cmdComando(0)) writes the start, to the minute, and the span into the window's Layout
 * and redraws it once. Annulla, Escape and closing leave the window unchanged, and refused edits
 * are put back when the focus leaves.
 */
#include "sidewindows/frmViewInfo.h"

#include "sidewindows/PeriodTag.h"
#include "sidewindows/ViewInfoFixture.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace tv::test {
namespace {

// A third of a day. It matches slider position 32, because 32 quarter hours make 8 hours.
const double EightHours = 8.0 / 24.0;

// Aggiorna applies the start to the minute, as the fields show it.
double StartToTheMinute(double start) {
    // Moves start by its offset from 10:20:30 onto 10:20:00. A start of 10:20:30 gives 10:20:00
    // exactly, because the dialog drops the seconds.
    return ToDayNumber(2026, 3, 14, 10, 20) + (start - ToDayNumber(2026, 3, 14, 10, 20, 30));
}

// ---- Opening and applying the duration unchanged ----

struct LoadCase {
    const char* name;
    double span;
    const char* period;
    const char* tag;
    int slider;
    int days;
    const char* end;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewInfoLoad : public ViewInfoFixture, public testing::WithParamInterface<LoadCase> {};

TEST_P(ViewInfoLoad, ShowsTheDurationAndAppliesItBackUnchanged) {
    const LoadCase& c = GetParam();
    frmViewInfo& form = Open(c.span);
    EXPECT_EQ(form.windowTitle().toStdString(), "Imposta intervallo di tempo");
    EXPECT_EQ(DayText(), "14/03/2026");
    EXPECT_EQ(Text(form.txtTime(0)), "10");
    EXPECT_EQ(Text(form.txtTime(1)), "20");
    EXPECT_EQ(Text(form.txtPeriod()), c.period);
    EXPECT_EQ(form.PeriodTag(), c.tag);
    EXPECT_EQ(form.Slider1()->value(), c.slider);
    EXPECT_EQ(form.txtDays()->value(), c.days);
    EXPECT_EQ(End(), c.end);
    ASSERT_TRUE(form.cmdComando(0)->isEnabled());

    // Counted before Aggiorna, so the test can require exactly one more redraw.
    const int pictures = Form(slot_).PicturesDrawn();
    QTest::mouseClick(form.cmdComando(0), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    // The span comes back exactly as opened, even 600.5 seconds, which the fields can only show as
    // "00:10".
    EXPECT_EQ(Window(slot_).Layout.Span, c.span);
    EXPECT_EQ(Window(slot_).Layout.StartTime, StartToTheMinute(Start));
    EXPECT_EQ(Form(slot_).PicturesDrawn(), pictures + 1);
}

// ThreeDaysAndAHalf is 3 days plus a 12:00 tag at slider 48, ending 3.5 days after 10:20: 17/03
// 22:20. Whole-day spans leave the slider at 0 and the tag at "00:00".
const LoadCase loadCases[] = {
    {"OneDay", 1.0, "24:00", "1", 96, 0, "15/03/2026 10:20"},
    {"EightHours", EightHours, "08:00", "08:00", 32, 0, "14/03/2026 18:20"},
    {"QuarterHour", 1.0 / 96, "00:15", "00:15", 1, 0, "14/03/2026 10:35"},
    {"ZoomedWithSeconds", 600.5 / 86400, "00:10", "00:10", 1, 0, "14/03/2026 10:30"},
    {"SevenDays", 7.0, "00:00", "00:00", 0, 7, "21/03/2026 10:20"},
    {"ThreeDaysAndAHalf", 3.5, "12:00", "12:00", 48, 3, "17/03/2026 22:20"},
    {"ThirtyDays", 30.0, "00:00", "00:00", 0, 30, "13/04/2026 10:20"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ViewInfoLoad, testing::ValuesIn(loadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Editing the start: accepted, or put back when the focus leaves ----

struct EditCase {
    const char* name;
    int field; // 0 date, 1 hour, 2 minute
    const char* typed;
    const char* shown;
    const char* end;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewInfoEdit : public ViewInfoFixture, public testing::WithParamInterface<EditCase> {
protected:
    QWidget* FieldOf(int field) const {
        // Field 0 is the date combo, and fields 1 and 2 map to txtTime(0) (hour) and txtTime(1)
        // (minute).
        if (field == 0)
            return form_->Combo1();
        return form_->txtTime(field - 1);
    }
    std::string Shown(int field) const {
        return field == 0 ? DayText() : Text(form_->txtTime(field - 1));
    }
};

TEST_P(ViewInfoEdit, AcceptsOrPutsBackAndAnnullaKeepsTheWindow) {
    const EditCase& c = GetParam();
    frmViewInfo& form = Open(EightHours);
    Edit(FieldOf(c.field), c.typed);
    EXPECT_EQ(Shown(c.field), c.shown);
    EXPECT_EQ(End(), c.end);

    // Annulla after an accepted edit still leaves the window's start and span as they were, so
    // edits only take effect through Aggiorna.
    QTest::mouseClick(form.cmdComando(1), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Window(slot_).Layout.StartTime, Start);
    EXPECT_EQ(Window(slot_).Layout.Span, EightHours);
}

// Hours must be whole numbers from 0 to 23, and one digit is padded ("7" shows "07", end 15:20).
// Anything else shows "10" again. Dates must be real days with no time. HourTwentyThree ends at
// 23:20 plus 8 hours, which is 15/03 07:20.
const EditCase editCases[] = {
    {"HourTwentyFive", 1, "25", "10", "14/03/2026 18:20"},
    {"HourTwentyThree", 1, "23", "23", "15/03/2026 07:20"},
    {"HourOneDigit", 1, "7", "07", "14/03/2026 15:20"},
    {"HourWithDecimals", 1, "7.5", "10", "14/03/2026 18:20"},
    {"HourLetters", 1, "ab", "10", "14/03/2026 18:20"},
    {"HourEmpty", 1, "", "10", "14/03/2026 18:20"},
    {"HourNegative", 1, "-1", "10", "14/03/2026 18:20"},
    {"MinuteSixty", 2, "60", "20", "14/03/2026 18:20"},
    {"MinuteFiftyNine", 2, "59", "59", "14/03/2026 18:59"},
    {"MinuteLetters", 2, "x", "20", "14/03/2026 18:20"},
    {"DateThirtyFirstOfFebruary", 0, "31/02/2026", "14/03/2026", "14/03/2026 18:20"},
    {"DateEmpty", 0, "", "14/03/2026", "14/03/2026 18:20"},
    {"DateLetters", 0, "domani", "14/03/2026", "14/03/2026 18:20"},
    {"DateWithATime", 0, "15/03/2026 10:00", "14/03/2026", "14/03/2026 18:20"},
    {"DateValid", 0, "20/03/2026", "20/03/2026", "20/03/2026 18:20"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ViewInfoEdit, testing::ValuesIn(editCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ViewInfoDialog = ViewInfoFixture;

TEST_F(ViewInfoDialog, AppliesTheEditedStartAndDuration) {
    frmViewInfo& form = Open(EightHours);
    Edit(form.Combo1(), "16/03/2026");
    Edit(form.txtTime(0), "23");
    Edit(form.txtTime(1), "05");
    // Slider 4 is four quarter hours, one hour, so 16/03 23:05 ends at 17/03 00:05 and the span
    // becomes 1/24.
    form.Slider1()->setValue(4);
    EXPECT_EQ(End(), "17/03/2026 00:05");
    QTest::mouseClick(form.cmdComando(0), Qt::LeftButton);
    EXPECT_EQ(Window(slot_).Layout.StartTime, ToDayNumber(2026, 3, 16, 23, 5));
    EXPECT_EQ(Window(slot_).Layout.Span, 1.0 / 24);
}

// Enter presses Aggiorna while the focus is still in the field: the field's
// rule runs first, and a refused edit is put back and not applied.
TEST_F(ViewInfoDialog, EnterInAFieldChecksItBeforeApplying) {
    frmViewInfo& form = Open(EightHours);
    QLineEdit* hour = form.txtTime(0);
    hour->setFocus(Qt::TabFocusReason);
    hour->setText("25");
    QTest::keyClick(hour, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    // The refused "25" is put back to "10", the dialog stays open and the start is unchanged.
    EXPECT_EQ(Text(hour), "10");
    EXPECT_EQ(Window(slot_).Layout.StartTime, Start);

    hour->setText("23");
    QTest::keyClick(hour, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Window(slot_).Layout.StartTime, ToDayNumber(2026, 3, 14, 23, 20));
}

TEST_F(ViewInfoDialog, ClosingOrEscapeKeepsTheWindow) {
    frmViewInfo& form = Open(EightHours);
    Edit(form.txtTime(0), "03");
    form.Slider1()->setValue(90);
    // Escape hides without applying. Show() reopens the dialog, and close() after another edit
    // also applies nothing.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    Show();
    Edit(form_->txtTime(0), "04");
    form_->close();
    EXPECT_EQ(Window(slot_).Layout.StartTime, Start);
    EXPECT_EQ(Window(slot_).Layout.Span, EightHours);
}

// ---- The duration: slider in quarter hours, whole days beside it ----

struct SliderCase {
    const char* name;
    int position;
    const char* period;
    const char* tag;
    const char* end;
    bool canApply;
};

void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewInfoSlider : public ViewInfoFixture, public testing::WithParamInterface<SliderCase> {};

TEST_P(ViewInfoSlider, SetsTheDurationInQuarterHours) {
    const SliderCase& c = GetParam();
    frmViewInfo& form = Open(EightHours);
    form.Slider1()->setValue(c.position);
    EXPECT_EQ(Text(form.txtPeriod()), c.period);
    EXPECT_EQ(form.PeriodTag(), c.tag);
    EXPECT_EQ(End(), c.end);
    EXPECT_EQ(form.cmdComando(0)->isEnabled(), c.canApply);

    // Calls Aggiorna directly as well, so a disabled button cannot be bypassed. Without canApply
    // the dialog stays open and the span stays eight hours.
    form.Aggiorna();
    EXPECT_EQ(form.isVisible(), !c.canApply);
    // An applied span is position/96 days; position 32 gives 32/96, which is one third of a day.
    EXPECT_EQ(Window(slot_).Layout.Span, c.canApply ? c.position / 96.0 : EightHours);
}

const SliderCase sliderCases[] = {
    {"OneQuarter", 1, "00:15", "00:15", "14/03/2026 10:35", true},
    {"EightHours", 32, "08:00", "08:00", "14/03/2026 18:20", true},
    {"LastQuarterBeforeADay", 95, "23:45", "23:45", "15/03/2026 10:05", true},
    {"OneDay", 96, "24:00", "1", "15/03/2026 10:20", true},
    // A zero span is never applied: Aggiorna stays disabled.
    {"Zero", 0, "00:00", "00:00", "14/03/2026 10:20", false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ViewInfoSlider, testing::ValuesIn(sliderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewInfoDialog, WholeDaysAddToTheSlidersDuration) {
    frmViewInfo& form = Open(EightHours);
    form.txtDays()->setValue(7);
    // Seven days plus the slider's eight hours end at 21/03 18:20. With the slider at 0, seven
    // days alone still make a span that can be applied.
    EXPECT_EQ(End(), "21/03/2026 18:20");
    form.Slider1()->setValue(0);
    EXPECT_EQ(End(), "21/03/2026 10:20");
    EXPECT_TRUE(form.cmdComando(0)->isEnabled());
    form.txtDays()->setValue(0);
    // Zero days and a zero slider give a zero span, so Aggiorna is disabled.
    EXPECT_FALSE(form.cmdComando(0)->isEnabled());
    form.txtDays()->setValue(30);
    EXPECT_EQ(End(), "13/04/2026 10:20");
    QTest::mouseClick(form.cmdComando(0), Qt::LeftButton);
    EXPECT_EQ(Window(slot_).Layout.Span, 30.0);
    // The trend window's end label shows the applied end, 30 days after the start, as "time
    // date".
    EXPECT_EQ(Form(slot_).TimeLabel(1), "10:20:00  13/04/2026");
}

TEST_F(ViewInfoDialog, RealTimeWindowCannotBeApplied) {
    // The second argument opens the dialog on a real-time window. Aggiorna stays disabled there,
    // whatever is edited, and neither the click nor a direct Aggiorna() applies anything.
    frmViewInfo& form = Open(EightHours, true);
    EXPECT_FALSE(form.cmdComando(0)->isEnabled());
    form.Slider1()->setValue(10);
    Edit(form.txtTime(0), "12");
    EXPECT_FALSE(form.cmdComando(0)->isEnabled());
    QTest::mouseClick(form.cmdComando(0), Qt::LeftButton);
    form.Aggiorna();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Window(slot_).Layout.StartTime, Start);
    EXPECT_EQ(Window(slot_).Layout.Span, EightHours);
}

// ---- The duration tag ----

struct PeriodCase {
    const char* name;
    double span;
    PeriodFields fields;
};

void PrintTo(const PeriodCase& c, std::ostream* os) {
    *os << c.name;
}

class PeriodSplit : public testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodSplit, ShowsUpToADayAsAlwaysAndWholeDaysBeyond) {
    const PeriodCase& c = GetParam();
    const PeriodFields fields = SplitPeriod(c.span);
    EXPECT_EQ(fields.days, c.fields.days);
    EXPECT_EQ(fields.tag, c.fields.tag);
    EXPECT_EQ(fields.slider, c.fields.slider);
    // For positive spans, the days plus the tag's value must come back within a minute of the
    // span. Zero and negative spans are not checked this way.
    if (c.span > 0)
        EXPECT_NEAR(fields.days + PeriodTagValue(fields.tag).value(), c.span, Minute);
}

// 1 - 1e-10 rounds to "24:00" at slider 96, not to "00:00". 2 + 1/96 splits into 2 days, "00:15"
// and slider 1, and zero or negative spans give all zeros.
const PeriodCase periodCases[] = {
    {"OneDayIsTagOne", 1.0, {0, "1", 96}},
    {"EightHours", EightHours, {0, "08:00", 32}},
    {"JustUnderADayIsNotMidnight", 1.0 - 1e-10, {0, "24:00", 96}},
    {"TwoDaysAndAQuarter", 2.0 + 1.0 / 96, {2, "00:15", 1}},
    {"ZeroShowsZero", 0.0, {0, "00:00", 0}},
    {"NegativeShowsZero", -0.5, {0, "00:00", 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PeriodSplit, testing::ValuesIn(periodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PeriodTag, ReadsItsTwoFormsAndNothingElse) {
    EXPECT_EQ(PeriodTagValue("1"), 1.0);
    EXPECT_EQ(PeriodTagValue("08:00"), 8.0 / 24.0);
    EXPECT_EQ(PeriodTagValue("00:15"), 1.0 / 96);
    EXPECT_EQ(PeriodTagValue("24:00"), 1.0);
    // PeriodTagValue's result converts to false here. A tag must be exactly "1", or two-digit
    // hours up to 24:00 and minutes below 60 with nothing after them.
    for (const char* bad : {"", "24:01", "8:00", "08:60", "ab:cd", "2", "08:00x"})
        EXPECT_FALSE(PeriodTagValue(bad)) << bad;
    // PeriodText shows tag "1" as "24:00". SliderTag maps position 96 to "1" and other positions
    // to "hh:mm".
    EXPECT_EQ(PeriodText("1"), "24:00");
    EXPECT_EQ(SliderTag(96), "1");
    EXPECT_EQ(SliderTag(1), "00:15");
}

// The duration field cannot be typed in, but the mouse wheel can turn the
// slider while the field has the focus: a zero left there is put back.
TEST_F(ViewInfoDialog, DurationFieldPutsBackAZeroDuration) {
    frmViewInfo& form = Open(EightHours);
    form.txtPeriod()->setFocus(Qt::TabFocusReason);
    form.Slider1()->setValue(0);
    EXPECT_FALSE(form.cmdComando(0)->isEnabled());
    form.cmdComando(1)->setFocus(Qt::TabFocusReason);
    // When the focus leaves the duration field with a zero span, the slider, tag and text go back
    // to the eight hours they held.
    EXPECT_EQ(Text(form.txtPeriod()), "08:00");
    EXPECT_EQ(form.PeriodTag(), "08:00");
    EXPECT_EQ(form.Slider1()->value(), 32);
    EXPECT_EQ(form.Duration(), EightHours);
    EXPECT_TRUE(form.cmdComando(0)->isEnabled());

    form.txtPeriod()->setFocus(Qt::TabFocusReason);
    // 96 is not zero, so leaving the field keeps it: the text shows "24:00" and the duration is
    // 1.0.
    form.Slider1()->setValue(96);
    form.cmdComando(1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Text(form.txtPeriod()), "24:00");
    EXPECT_EQ(form.Duration(), 1.0);
}

// A window cannot end after 31/12/9999: such a start shows no end and cannot
// be applied.
TEST_F(ViewInfoDialog, EndPastTheLastDayCannotBeApplied) {
    frmViewInfo& form = Open(EightHours);
    Edit(form.Combo1(), "31/12/9999");
    Edit(form.txtTime(0), "20");
    // 20:20 plus eight hours would pass 31/12/9999, so the end shows a single space and Aggiorna
    // is disabled.
    EXPECT_EQ(End(), " ");
    EXPECT_FALSE(form.cmdComando(0)->isEnabled());
    form.Slider1()->setValue(12);
    // Slider 12 is three hours, so the window ends at 23:20 on the last day and can be applied.
    EXPECT_EQ(End(), "31/12/9999 23:20");
    EXPECT_TRUE(form.cmdComando(0)->isEnabled());
}

// ---- The list of days from the data log ----

TEST_F(ViewInfoDialog, ListsEachDayOfTheDataLogOnceAndTakesAChosenOne) {
    for (int hour = 0; hour < 24; hour += 3)
        AddRow(11, ToDayNumber(2026, 3, 12, hour, 0), 10, {1, 2});
    AddRow(11, ToDayNumber(2026, 3, 14, 23, 59, 50), 10, {1});
    AddRow(11, ToDayNumber(2026, 3, 13, 8, 0), 10, {1}, 2);
    AddRow(12, ToDayNumber(2026, 3, 14, 0, 0), 10, {1}, 2);
    // Besides the rows on 12, 13 and 14 March, a row with a NULL start is added. Only three days
    // are listed, so it adds none, and each day appears once in ascending order.
    Sql("INSERT INTO DOREVOZ (LOG_START, LOG_STAZ, I_COD) VALUES (NULL, 1, 11);");
    frmViewInfo& form = Open(EightHours);
    QComboBox* days = form.Combo1();
    ASSERT_EQ(days->count(), 3);
    EXPECT_EQ(days->itemText(0).toStdString(), "12/03/2026");
    EXPECT_EQ(days->itemText(1).toStdString(), "13/03/2026");
    EXPECT_EQ(days->itemText(2).toStdString(), "14/03/2026");
    // The combo shows the window's own day, not the first listed day.
    EXPECT_EQ(DayText(), "14/03/2026");

    days->setFocus(Qt::TabFocusReason);
    days->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it as a user's choice would. The
    // end follows at once, and the chosen day stays when the focus leaves.
    emit days->activated(1);
    EXPECT_EQ(End(), "13/03/2026 18:20");
    form.cmdComando(0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(DayText(), "13/03/2026");
}

struct BrokenDataLogCase {
    const char* name;
    const char* fileBytes; // nullptr: no file at all
};

void PrintTo(const BrokenDataLogCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewInfoBrokenDataLog : public ViewInfoFixture,
                              public testing::WithParamInterface<BrokenDataLogCase> {};

TEST_P(ViewInfoBrokenDataLog, LeavesTheListEmptyRecordsTheFailureAndStillWorks) {
    // Points the DOREVOZ entry at a database called ROTTO, which is either missing or plain text.
    for (TableEntry& entry : env_.TableList)
        if (entry.TblName == "DOREVOZ")
            entry.DbName = "ROTTO";
    if (GetParam().fileBytes)
        WriteFile(dir_.File("ROTTO.MDB"), GetParam().fileBytes);
    frmViewInfo& form = Open(EightHours);
    // The day list stays empty and no box is shown. The failure goes to trendview.ERR with the
    // form's load and the database name.
    EXPECT_EQ(form.Combo1()->count(), 0);
    EXPECT_TRUE(shown_.shown.empty());
    const std::string errors = FileBytes(dir_.File("trendview.ERR"));
    EXPECT_NE(errors.find("frmViewInfo - Form_Load()"), std::string::npos) << errors;
    EXPECT_NE(errors.find("ROTTO"), std::string::npos) << errors;

    Edit(form.txtTime(0), "12");
    QTest::mouseClick(form.cmdComando(0), Qt::LeftButton);
    // The dialog still works: a new hour is applied and keeps the shown minute, 12:20.
    EXPECT_EQ(Window(slot_).Layout.StartTime, ToDayNumber(2026, 3, 14, 12, 20));
}

const BrokenDataLogCase brokenCases[] = {
    {"Missing", nullptr},
    {"NotADatabase", "questo non e' un database"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ViewInfoBrokenDataLog, testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Shown modally by the trend window ----

TEST_F(ViewInfoDialog, ShowViewInfoAppliesOnAggiornaAndShowsNothingWithoutAWindow) {
    // Slot 0 means no active window, so ShowViewInfo returns without showing the dialog.
    env_.Trends.ActiveWindow = 0;
    ShowViewInfo(nullptr, false); // returns at once: no window to set

    slot_ = NewTrend(4).slot;
    Window(slot_).Layout.StartTime = Start;
    Window(slot_).Layout.Span = EightHours;
    env_.Trends.ActiveWindow = slot_;
    bool shown = false;
    // Runs inside the modal loop that ShowViewInfo starts. It finds the dialog as the active modal
    // widget, sets one day and clicks Aggiorna. If ASSERT_NE fails, it leaves only the lambda, and
    // shown stays false.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<frmViewInfo*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        shown = true;
        form->Slider1()->setValue(96);
        form->cmdComando(0)->click();
    });
    ShowViewInfo(nullptr, false);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Window(slot_).Layout.Span, 1.0);
}

} // namespace
} // namespace tv::test
