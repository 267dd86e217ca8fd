/*
 * Composes the graph page of a trend print: it starts a landscape document, writes the title and
 * dates, a legend row per logged pen, and then the plot. The plot is drawn by the screen's
 * routines on a fine picture through a scaling surface and placed from below the legend down to
 * the margins. Each part runs in its own PrintStep, so a failure is recorded and the next part
 * still prints. The layout's plot rectangle is saved before drawing and put back afterwards.
 */
#include "trenddata/ComposePrint.h"

#include "platform/DbErrorNumbers.h"
#include "platform/Format.h"
#include "platform/QtSurface.h"
#include "platform/RunTimeError.h"
#include "platform/print/ScaledSurface.h"
#include "platform/print/Twips.h"
#include "plot/DrawSystem.h"
#include "shell/Environment.h"
#include "shell/RegionalSettings.h"
#include "shell/Translate.h"
#include "trenddata/ComposeSteps.h"
#include "trenddata/DrawPhases.h"
#include "trenddata/DrawSlot.h"
#include "trenddata/ItemValues.h"

#include <cmath>
#include <memory>

namespace tv {

namespace {

constexpr RgbColor LegendBlue = Rgb(0, 0, 255);
// Legend columns in twips: item at 1000, line sample at 5000, range at 12000; the sample is one
// inch long followed by a 288-twip gap.
constexpr double ItemColumn = 1000;
constexpr double SampleColumn = 5000;
constexpr double RangeColumn = 12000;
constexpr double SampleLength = TwipsPerInch;
constexpr double SampleGap = 288;
// The plot is drawn at this resolution on the page, each pixel of the
// screen's layout (15 twips) a square of fine pixels.
constexpr double PlotDotsPerInch = 300;
// With 1440 twips per inch, 300 / 1440 * 15 = 3.125 fine pixels per screen pixel.
constexpr double PlotScale = PlotDotsPerInch / TwipsPerInch * ScreenTwipsPerPixel;
const char* const Procedure = "ComposeGraph";

// The drawing routines leave the plot rectangle of the picture they drew in
// the layout; the trend window's own rectangle is put back after the print,
// so that its ruler and zoom keep working on the screen.
class PlotRectangleKeeper {
public:
    // The whole layout is copied on construction, but the destructor puts back only the plot
    // frame, so other changes the drawing makes stay.
    explicit PlotRectangleKeeper(TrendLayout& layout) : layout_(layout), saved_(layout) {}
    ~PlotRectangleKeeper() { CopyPlotFrame(saved_, layout_); }
    PlotRectangleKeeper(const PlotRectangleKeeper&) = delete;
    PlotRectangleKeeper& operator=(const PlotRectangleKeeper&) = delete;

private:
    TrendLayout& layout_;
    TrendLayout saved_;
};

void WriteLabelled(PrintEngine& engine, const std::string& label, const std::string& value) {
    // Label bold italic and translated, followed by four spaces; the value plain.
    engine.SetFontBold(true);
    engine.SetFontItalic(true);
    engine.Write(Translate(label) + "    ");
    engine.SetFontBold(false);
    engine.SetFontItalic(false);
    engine.Write(value);
}

void WriteLegendRow(PrintEngine& engine, const TrendWindowState& state, int pen,
                    const PrintChoices& choices) {
    // Sources and Pens are indexed by pen number itself; entry 0 serves the phases.
    const PenSource& source = state.Sources[static_cast<std::size_t>(pen)];
    const PenStyle& style = state.Layout.Pens[static_cast<std::size_t>(pen)];
    engine.SetCurrentX(ItemColumn);
    const std::string name = source.PvName.Trimmed();
    WriteLabelled(engine, "Item :", name);
    engine.SetCurrentX(SampleColumn);
    engine.SetPenStyle(ToDrawStyle(style.LineStyle));
    engine.SetPenWidth(style.LineWidth);
    // In monochrome every sample line is black, whatever the pen's colour.
    engine.SetPenColor(choices.color ? style.Color : ColorBlack);
    // The sample line is drawn half a text height below the row's top, level with the text.
    const double middle = engine.CurrentY() + engine.TextHeight(name) * 0.5;
    engine.DrawLine(SampleColumn, middle, SampleColumn + SampleLength, middle);
    engine.SetCurrentX(SampleColumn + SampleLength + SampleGap);
    WriteLabelled(engine, "Area :", source.AreaName.Trimmed());
    engine.SetCurrentX(RangeColumn);
    const FormatSettings settings = SystemFormatSettings();
    // The closing "\r" ends the row, so the next one starts on a new line.
    WriteLabelled(engine, "Range :",
                  Format(style.RangeMin, style.ValueFormat, settings) + " - " +
                      Format(style.RangeMax, style.ValueFormat, settings) + "\r");
}

void WriteLegend(PrintEngine& engine, const TrendWindowState& state, const PrintChoices& choices) {
    engine.SetTextAlign(0);
    engine.SetTextColor(choices.color ? LegendBlue : ColorBlack);
    // Pens 1 up to PenCount, capped at MaxCurvePens; each row in its own step so one failing row
    // does not stop the others.
    for (int pen = 1; pen <= state.Layout.PenCount && pen <= MaxCurvePens; ++pen)
        if (state.Sources[static_cast<std::size_t>(pen)].ElabType == ElabLoggedCurve)
            PrintStep(Procedure, [&] { WriteLegendRow(engine, state, pen, choices); });
}

std::string ColorModeTag(const PrintChoices& choices) {
    // "ColorNoBgd" only when both colour and no background are chosen.
    if (choices.color && choices.noBackground)
        return "ColorNoBgd";
    return choices.color ? "Color" : "MONO";
}

// Inverts every colour of the picture: white over it in exclusive-or.
void Reverse(Surface& picture) {
    picture.SetDrawMode(DrawMode::ExclusiveOr);
    picture.SetFillColor(ColorWhite);
    picture.FilledBox(0, 0, picture.Width(), picture.Height());
    // The copy mode is restored so nothing drawn later is xor-ed.
    picture.SetDrawMode(DrawMode::Copy);
}

void DrawPrintPhases(Surface& picture, const TrendWindowState& state) {
    Environment& env = Env();
    if (!env.TrendDb)
        throw RunTimeError(dberr::ObjectClosed, "The trend database is not open");
    DrawPhases(picture, state.Layout, state.Sources[0], state.Layout.Pens[0], *env.TrendDb,
               env.App.RecordsetOptions, env.App.DataDbType);
}

// The plot of the slot on a picture of the rectangle's size, in twips.
std::shared_ptr<const QImage> DrawPlot(std::int16_t slot, TrendWindowState& state,
                                       const PrintChoices& choices, double width, double height) {
    // Twips to dots at 300 dpi, e.g. 14400 twips (ten inches) give 3000 dots.
    const int fineWidth = static_cast<int>(std::lround(TwipsToDots(width, PlotDotsPerInch)));
    const int fineHeight = static_cast<int>(std::lround(TwipsToDots(height, PlotDotsPerInch)));
    // A legend that fills the page leaves no height for the plot.
    if (fineWidth < 1 || fineHeight < 1)
        throw RunTimeError(rterr::Overflow, "No room for the plot below the legend");
    QtSurface fine(fineWidth, fineHeight);
    // Through picPrint the routines draw in screen pixels, each enlarged by PlotScale on the fine
    // picture.
    ScaledSurface picPrint(fine, PlotScale);
    picPrint.Clear(ColorWhite);
    picPrint.SetTag(ColorModeTag(choices));
    Environment& env = Env();
    // Alive until the function returns, so the frame is put back after every drawing step.
    PlotRectangleKeeper keeper(state.Layout);
    PrintStep(Procedure, [&] {
        DrawSystem(picPrint, state.Layout, slot, env.Trends, SystemFormatSettings());
    });
    for (int pen = 1; pen <= state.Layout.PenCount && pen <= MaxCurvePens; ++pen)
        if (choices.pens[static_cast<std::size_t>(pen - 1)] &&
            state.Sources[static_cast<std::size_t>(pen)].ElabType == ElabLoggedCurve)
            PrintStep(Procedure, [&] {
                DrawCurve(slot, picPrint, static_cast<std::int16_t>(pen), env.Trends, env.Buffers);
            });
    if (state.Sources[0].ElabType == ElabPhaseItem)
        PrintStep(Procedure, [&] { DrawPrintPhases(picPrint, state); });
    // Reversal comes last, so it covers the system, the curves and the phases alike.
    if (choices.reverse)
        Reverse(picPrint);
    return std::make_shared<QImage>(fine.Image());
}

void PlacePlot(PrintEngine& engine, std::int16_t slot, TrendWindowState& state,
               const PrintChoices& choices) {
    // The plot fills from the current position after the legend to the page's right and bottom
    // margins.
    const double x1 = engine.CurrentX();
    const double y1 = engine.CurrentY();
    const double x2 = engine.PageWidth() - engine.MarginRight();
    const double y2 = engine.PageHeight() - engine.MarginBottom();
    engine.DrawPicture(DrawPlot(slot, state, choices, x2 - x1, y2 - y1), x1, y1, x2, y2);
}

} // namespace

void ComposeGraph(PrintEngine& engine, std::int16_t slot, const PrintChoices& choices) {
    TrendWindowState* state = WindowInUse(Env().Trends, slot);
    // A slot without a trend gets no document start.
    if (state == nullptr)
        return;
    // The slot's samples are held before anything is drawn from them.
    PrintStep(Procedure, [&] { HoldSlotSamples(slot); });
    StartPrintDocument(engine, PageOrientation::Landscape);
    WriteTitleAndDates(engine, *state, choices, Procedure);
    PrintStep(Procedure, [&] { WriteLegend(engine, *state, choices); });
    // A blank line between the legend and the plot, then text and pen settings reset for the plot.
    engine.Write("\r");
    engine.SetTextColor(ColorBlack);
    engine.SetTextAlign(0);
    engine.SetPenWidth(1);
    PrintStep(Procedure, [&] { PlacePlot(engine, slot, *state, choices); });
}

} // namespace tv
