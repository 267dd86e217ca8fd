/*
 * Composes the printed numeric table of a trend window. ComposeValues finds the window in use for
 * the slot, starts a portrait document with the shared title and date lines, sets a plain 7-point
 * font, and runs WriteTable as one guarded step. WriteTable holds the slot's samples, builds a
 * ValuesTable and passes its text to the engine's Table call between two paragraphs.
 * ValuesTableTexts builds that text as a format row, a header row, then one row per time, each row
 * ended by ';' and its cells split by '|'.
 */
#include "trenddata/ComposePrint.h"

#include "shell/Environment.h"
#include "shell/RegionalSettings.h"
#include "shell/Translate.h"
#include "trenddata/ComposeSteps.h"
#include "trenddata/ItemValues.h"

namespace tv {

namespace {

const char* const Procedure = "ComposeValues";

// Pen numbers are 1-based while choices.pens is 0-based; a pen outside 1..MaxCurvePens counts as
// not ticked.
bool Ticked(const PrintChoices& choices, int pen) {
    return pen >= 1 && pen <= MaxCurvePens && choices.pens[static_cast<std::size_t>(pen - 1)];
}

void WriteTable(PrintEngine& engine, std::int16_t slot, const TrendWindowState& state,
                const PrintChoices& choices) {
    HoldSlotSamples(slot);
    const Environment& env = Env();
    const ValuesTable table(state, env.Buffers, env.App.MinFreq, SystemFormatSettings());
    engine.Paragraph();
    ValuesTableTexts(table, choices, Translate("Data/Ora"),
                     [&engine](const std::string& text) { engine.Table(text); });
    engine.Paragraph();
}

} // namespace

void ValuesTableTexts(const ValuesTable& table, const PrintChoices& choices,
                      const std::string& timeCaption,
                      const std::function<void(const std::string&)>& handOver, std::size_t limit) {
    // Each ticked pen adds "|^1600" to the format and its caption to the header, so ticking pens 1
    // and 3 gives "<1600|^1600|^1600".
    std::string format = "<1600";
    std::string header = timeCaption;
    for (int pen = 1; pen <= table.PenCount(); ++pen) {
        if (!Ticked(choices, pen))
            continue;
        format += "|^1600";
        header += "|" + table.Caption(pen);
    }
    std::string text = format + ";" + header + ";";
    for (int row = 0; row < table.RowCount(); ++row) {
        text += table.TimeText(row);
        for (int pen = 1; pen <= table.PenCount(); ++pen)
            if (Ticked(choices, pen))
                text += "|" + table.CellText(row, pen);
        text += ";";
        // The check runs after a whole row, so a chunk can pass the limit by one row; later chunks
        // start with the format row only, without the header.
        if (text.size() > limit) {
            handOver(text);
            text = format + ";";
        }
    }
    // The last chunk is always handed over, even when it holds only the format row.
    handOver(text);
}

void ComposeValues(PrintEngine& engine, std::int16_t slot, const PrintChoices& choices) {
    const TrendWindowState* state = WindowInUse(Env().Trends, slot);
    if (state == nullptr)
        return;
    StartPrintDocument(engine, PageOrientation::Portrait);
    WriteTitleAndDates(engine, *state, choices, Procedure);
    engine.SetTextAlign(0);
    engine.SetFontBold(false);
    engine.SetFontItalic(false);
    engine.SetFontSize(7);
    PrintStep(Procedure, [&] { WriteTable(engine, slot, *state, choices); });
}

} // namespace tv
