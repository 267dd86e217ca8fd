// The print of a trend opened from a small plant in a real SQLite file,
// composed as the print window composes it and read back from its PDF.

#include "trenddata/ComposePrint.h"

#include "platform/Format.h"
#include "platform/QtSurface.h"
#include "platform/print/PagePainter.h"
#include "shell/DisplayFormatter.h"
#include "shell/RegionalSettings.h"
#include "trenddata/LoadTrendData.h"
#include "trenddata/NewTrend.h"

#include "platform/PdfReadBack.h"
#include "trenddata/TrendFixture.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace tv::test {
namespace {

// One second as a fraction of a day, because every time here is a day number; offsets below are
// written as multiples of it.
constexpr double Second = 1.0 / 86400.0;
const double Start = ToDayNumber(2026, 3, 14, 10, 0, 0);

// Trend 4 (pen 1 = item 11, TT101) or trend 1 (phase item, pen 1 = item
// 12, pen 2 = item 11) over the minute from 10:00, item 11 sampled every
// 10 s, item 12 every 5 s for the first 20 s only.
class ComposePrintTest : public TrendFixture {
protected:
    // Fills items 11 and 12 and a phase, opens trend `code` and pins its window to the minute from
    // Start before refreshing, so that the load reads exactly the samples added here. The refresh
    // must report Read, or every later check would run on empty buffers.
    std::int16_t Open(std::int16_t code) {
        // Seven samples of item 11 at 0, 10, …, 60 s. The -9999 at 20 s is the one the numeric
        // table prints as n/a.
        AddRow(11, Start, 10, {100, 200, -9999, 400, 500, 600, 700});
        // Four samples of item 12 at 0, 5, 10 and 15 s, so it has no data after the first 20 s.
        AddRow(12, Start, 5, {10, 20, 30, 40});
        AddPhase(Start + 10 * Second, Start + 30 * Second, "1");
        const std::int16_t slot = NewTrend(code).slot;
        Window(slot).Layout.StartTime = Start;
        Window(slot).Layout.Span = 60 * Second;
        EXPECT_EQ(RefreshTrend(slot, true).result, LoadResult::Read);
        return slot;
    }

    // Composes into the shared engine, writes the PDF to the temporary folder and returns its
    // text. WritePdf returns an empty string on success and a message otherwise. Each call
    // overwrites print.pdf, so one test can compose twice.
    std::string Composed(std::int16_t slot, const PrintChoices& choices) {
        ComposeDocument(engine, slot, choices);
        const std::string path = dir_.File("print.pdf");
        EXPECT_EQ(WritePdf(engine.Document(), path), "");
        return PdfText(path);
    }

    // Expected times and dates go through the same display formatting as the print, so the checks
    // hold whatever the machine's regional settings are.
    static std::string Time(double t) { return DisplayText(t, DisplayKind::Time); }
    static std::string Date(double t) { return DisplayText(t, DisplayKind::Date); }

    // Kept across Composed calls, so tests can read Document() and PageCount() after composing.
    PrintEngine engine;
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(ComposePrintTest, GraphPageHasTitleDatesLegendAndPlot) {
    const std::int16_t slot = Open(1);
    // A copy of the layout taken before printing, compared afterwards to show that composing
    // leaves the window's plot rectangle as it was.
    const TrendLayout screen = Window(slot).Layout;
    PrintChoices choices;
    choices.pens = LoggedPens(Window(slot));
    const std::string text = Composed(slot, choices);
    EXPECT_TRUE(Has(text, "Trend Prova - View <Reattore prova>")) << text;
    EXPECT_TRUE(Has(text, "Dalle ore " + Time(Start) + " del " + Date(Start) + " alle ore " +
                              Time(Start + 60 * Second) + " del " + Date(Start)))
        << text;
    const FormatSettings settings = SystemFormatSettings();
    EXPECT_TRUE(Has(text, "TT101 Temperatura")) << text;
    // The range is built with Format and the system settings, so the decimal separator matches
    // what the print uses.
    EXPECT_TRUE(Has(text, "Range :   " + Format(0, "##0.0", settings) + " - " +
                              Format(150, "##0.0", settings)))
        << text;
    // A graph page is landscape; the numeric table test below expects portrait.
    EXPECT_EQ(engine.Document().orientation, PageOrientation::Landscape);
    ASSERT_EQ(engine.PageCount(), 1);
    int pictures = 0;
    for (const PageItem& item : engine.Document().pages[0].items)
        if (const auto* picture = std::get_if<PagePicture>(&item)) {
            ++pictures;
            // Page coordinates are taken at 1440 to the inch, so a picture 10 inches wide (14400
            // units) must be at least 2999 pixels wide. The -1 allows for rounding down.
            EXPECT_GE(picture->image->width(), (picture->x2 - picture->x1) * 300 / 1440 - 1)
                << "at least 300 dots an inch";
            // The picture's lower-right corner sits exactly on the page's right and bottom
            // margins.
            EXPECT_EQ(picture->x2, engine.PageWidth() - engine.MarginRight());
            EXPECT_EQ(picture->y2, engine.PageHeight() - engine.MarginBottom());
        }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(Window(slot).Layout.PlotWidth, screen.PlotWidth)
        << "the window's plot rectangle stays the screen's";
    EXPECT_EQ(Window(slot).Layout.PlotLeft, screen.PlotLeft);
    // Nothing was shown in a message box while composing.
    EXPECT_TRUE(shown_.shown.empty());
}

TEST_F(ComposePrintTest, NumericTableListsTheTickedPensRowByRow) {
    const std::int16_t slot = Open(1);
    PrintChoices choices;
    choices.graph = false;
    // Only pen 2, item 11 (TT101), is ticked. Pen 1, item 12, must be absent from the table.
    choices.pens = {false, true};
    const std::string text = Composed(slot, choices);
    EXPECT_EQ(engine.Document().orientation, PageOrientation::Portrait);
    EXPECT_TRUE(Has(text, "Data/Ora")) << text;
    EXPECT_TRUE(Has(text, "TT101")) << text;
    EXPECT_TRUE(Has(text, "TEMPERATURA")) << "the caption wrapped in its column";
    const FormatSettings settings = SystemFormatSettings();
    // Rows fall at times where item 11 has samples, up to and including the end of the minute at
    // 60 s.
    for (int s : {0, 10, 30, 60}) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(Has(text, DisplayText(Start + s * Second, DisplayKind::DateTime)));
    }
    // The 200 logged at 10 s is printed in tenths as 20.0, formatted with the system settings.
    EXPECT_TRUE(Has(text, Format(20, "##0.0", settings))) << "200 in tenths";
    EXPECT_TRUE(Has(text, "n/a")) << "the missing sample at 10:00:20";
    EXPECT_FALSE(Has(text, "DB1.002")) << "pen 1 is not ticked";
}

struct ColourCase {
    const char* name;
    bool color;
    bool noBackground;
    bool reverse;
    // When true, the expected corner colour is the trend layout's BackColor; when false, it is
    // white.
    bool trendBackground; // else white
};

// Lets gtest name a failing case by its name field instead of dumping the struct's bytes.
void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposeColourTest : public ComposePrintTest,
                          public ::testing::WithParamInterface<ColourCase> {};

// The corner of the plot's picture shows the background of the colour
// mode, inverted when every colour is.
TEST_P(ComposeColourTest, PictureBackgroundFollowsTheBoxes) {
    const ColourCase& c = GetParam();
    const std::int16_t slot = Open(1);
    PrintChoices choices;
    choices.color = c.color;
    choices.noBackground = c.noBackground;
    choices.reverse = c.reverse;
    ComposeDocument(engine, slot, choices);
    std::shared_ptr<const QImage> picture;
    for (const PageItem& item : engine.Document().pages.at(0).items)
        if (const auto* placed = std::get_if<PagePicture>(&item))
            picture = placed->image;
    ASSERT_TRUE(picture);
    // The trend background is expected only when colour is chosen without noBackground. Every
    // other mode shows white, including noBackground without colour.
    const RgbColor background = c.trendBackground ? Window(slot).Layout.BackColor : ColorWhite;
    // Reverse inverts all 24 colour bits, so white 0xFFFFFF becomes 0x000000.
    const RgbColor expected = c.reverse ? background ^ 0xFFFFFF : background;
    // A pixel two columns in and three rows up from the bottom-left corner, inside the picture but
    // clear of its edge.
    EXPECT_EQ(FromQColor(picture->pixelColor(2, picture->height() - 3)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ComposeColourTest,
    ::testing::Values(ColourCase{"Mono", false, false, false, false},
                      ColourCase{"MonoReversed", false, false, true, false},
                      ColourCase{"Color", true, false, false, true},
                      ColourCase{"ColorReversed", true, false, true, true},
                      ColourCase{"ColorNoBackground", true, true, false, false},
                      ColourCase{"NoBackgroundAloneIsMono", false, true, false, false}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// The phase item's colours cannot be read: the graph page is still made and
// the failure goes to the error log, not to a message box.
TEST_F(ComposePrintTest, AFailingStepIsLoggedAndTheDocumentStillEnded) {
    const std::int16_t slot = Open(1);
    // Dropping COLORI makes reading the phase item's colours fail while the trend's data is
    // already loaded.
    Sql("DROP TABLE COLORI;");
    PrintChoices choices;
    choices.pens = LoggedPens(Window(slot));
    const std::string text = Composed(slot, choices);
    EXPECT_TRUE(Has(text, "Reattore prova"));
    EXPECT_TRUE(shown_.shown.empty());
    // The failure is recorded in the program's error log file in the temporary folder.
    EXPECT_TRUE(std::filesystem::exists(dir_.File("trendview.ERR")));
}

// Trend 2 has no pen at all: a graph page with an empty legend and a table
// of times alone, nothing refused.
TEST_F(ComposePrintTest, ATrendWithoutPensStillPrints) {
    const std::int16_t slot = Open(2);
    PrintChoices choices;
    choices.pens = LoggedPens(Window(slot));
    // With no pens, the legend is empty but the view's title still appears.
    EXPECT_TRUE(Has(Composed(slot, choices), "View <Vuoto>"));
    EXPECT_EQ(engine.PageCount(), 1);
    // The second composition is the table alone, written over the same PDF as the first.
    choices.graph = false;
    const std::string table = Composed(slot, choices);
    EXPECT_TRUE(Has(table, "Data/Ora"));
    // The last row, at Start plus 60 s, is included even without any pen column.
    EXPECT_TRUE(Has(table, DisplayText(Start + 60 * Second, DisplayKind::DateTime)));
    EXPECT_TRUE(shown_.shown.empty());
}

TEST_F(ComposePrintTest, NoTrendComposesNothing) {
    // Slot 3 was never opened, so composing produces no page.
    ComposeDocument(engine, 3, PrintChoices{});
    EXPECT_EQ(engine.PageCount(), 0);
    // WritePdf refuses an empty document with a message and creates no file.
    EXPECT_EQ(WritePdf(engine.Document(), dir_.File("empty.pdf")), "nothing has been composed");
    EXPECT_FALSE(std::filesystem::exists(dir_.File("empty.pdf")));
}

} // namespace
} // namespace tv::test
