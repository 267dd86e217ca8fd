/*
 * Steps shared by the graph and the values print. PrintStep runs a step and turns the exceptions
 * it knows into an error-log record, so composition goes on. StartPrintDocument and
 * WriteTitleAndDates begin each page, and ComposeDocument picks the graph or the table and ends
 * the document.
 */
#include "trenddata/ComposeSteps.h"

#include "trenddata/ComposePrint.h"

#include "platform/Database.h"
#include "platform/RunTimeError.h"
#include "shell/DisplayFormatter.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/Translate.h"

#include <exception>
#include <new>

namespace tv {

namespace {

constexpr RgbColor TitleRed = Rgb(255, 0, 0);
// Where the title and the legend rows begin.
constexpr double LegendLeft = 1000;

void Record(int number, const std::string& description, const char* procedure) {
    // The window title is translated; every record names frmPTrend and the failing procedure.
    RecordError(number, description, Translate("Stampa dati Trend di produzione"), "frmPTrend",
                procedure);
}

} // namespace

void PrintStep(const char* procedure, const std::function<void()>& step) {
    // DbError and RunTimeError keep their own number; running out of memory records OutOfMemory,
    // and any other std::exception records TypeMismatch. Exceptions outside std::exception are not
    // caught.
    try {
        step();
    } catch (const DbError& error) {
        Record(error.number(), error.what(), procedure);
    } catch (const RunTimeError& error) {
        Record(error.number(), error.what(), procedure);
    } catch (const std::bad_alloc&) {
        Record(rterr::OutOfMemory, "Out of memory", procedure);
    } catch (const std::exception& error) {
        Record(rterr::TypeMismatch, error.what(), procedure);
    }
}

void StartPrintDocument(PrintEngine& engine, PageOrientation orientation) {
    // The orientation is set before StartDoc so it applies to the first page.
    engine.SetOrientation(orientation);
    engine.StartDoc();
    engine.SetPenStyle(DrawStyle::Solid);
    engine.SetPenWidth(2);
    engine.SetPenColor(ColorBlack);
    engine.SetCurrentX(LegendLeft);
}

void WriteTitleAndDates(PrintEngine& engine, const TrendWindowState& state,
                        const PrintChoices& choices, const char* procedure) {
    // Title and dates are separate steps, so a failing title still leaves the dates printed.
    PrintStep(procedure, [&] {
        engine.SetFontName("Arial");
        engine.SetFontSize(20);
        engine.SetFontBold(true);
        engine.SetFontItalic(true);
        engine.SetTextAlign(0);
        engine.SetTextColor(choices.color ? TitleRed : ColorBlack);
        engine.Write("Trend " + Env().Config.AppTitle + " - View <" + state.TrendName + ">");
    });
    PrintStep(procedure, [&] {
        engine.SetFontSize(9);
        engine.SetTextColor(ColorBlack);
        // Right-aligned in a smaller font; "\r\r" leaves a blank line before what follows.
        engine.SetTextAlign(2);
        const double start = state.Layout.StartTime;
        const double end = start + state.Layout.Span;
        engine.Write(Translate("Dalle ore") + " " + DisplayText(start, DisplayKind::Time) + " " +
                     Translate("del") + " " + DisplayText(start, DisplayKind::Date) + " " +
                     Translate("alle ore") + " " + DisplayText(end, DisplayKind::Time) + " " +
                     Translate("del") + " " + DisplayText(end, DisplayKind::Date) + "\r\r");
    });
}

void ComposeDocument(PrintEngine& engine, std::int16_t slot, const PrintChoices& choices) {
    if (choices.graph)
        ComposeGraph(engine, slot, choices);
    else
        ComposeValues(engine, slot, choices);
    // Runs even when the graph or the table composed nothing for the slot.
    engine.EndDoc();
}

} // namespace tv
