/*
 * Implements the export verb. It writes the data of a trend's time window as sample lines, as the
 * text copy, as the values table, or as an xlsx workbook, to a file or to standard output.
 * RunExportVerb settles the format before opening a session, then optionally switches the data log
 * to archives. It opens the trend in an offscreen form of fixed size and hands the slot to the
 * chosen writer. Every writer reads the trend window state and the sample buffers from the shared
 * environment by slot, so it runs only after OpenTrend has filled them.
 */
#include "app/ArchiveSession.h"
#include "app/CommandLine.h"
#include "app/VerbOptions.h"
#include "app/Verbs.h"
#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "shell/Environment.h"
#include "shell/RegionalSettings.h"
#include "trenddata/ExportRows.h"
#include "trenddata/ExportWorkbook.h"
#include "trenddata/TextCopy.h"
#include "trenddata/ValuesTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace tv {

namespace {

// Export draws the trend too, as the window does; the size does not change
// the samples.
constexpr int ExportWidth = 1024;
constexpr int ExportHeight = 768;

// dd/mm/yyyy hh:nn:ss.fff, the milliseconds rounded to the nearest.
std::string SampleTime(double time) {
    const DateParts parts = FromDayNumber(time);
    char text[32];
    // The widest result, "dd/mm/yyyy hh:nn:ss.fff", is 23 characters, well inside the 32-byte
    // buffer.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d.%03d", parts.day, parts.month,
                  parts.year, parts.hour, parts.minute, parts.second, parts.millisecond);
    return text;
}

void WriteSamples(std::int16_t slot, std::ostream& out) {
    const Environment& env = Env();
    const TrendLayout& layout = env.Trends.TrendWindows[static_cast<std::size_t>(slot)].Layout;
    const SampleBuffers& buffers = env.Buffers;
    // Pens and samples are both counted from 1. The pen loop stops at PenCount or MaxCurvePens,
    // whichever is lower, so buffers are never indexed past their pens. Each line reads
    // pen;index;time;value, for example "2;5;01/03/2024 08:00:00.000;12.5".
    for (int pen = 1; pen <= layout.PenCount && pen <= MaxCurvePens; ++pen) {
        const int count = buffers.Count(pen);
        for (int i = 1; i <= count; ++i)
            out << pen << ';' << i << ';' << SampleTime(buffers.LogTime[pen][i]) << ';'
                << PlainNumber(buffers.LogValue[pen][i]) << '\n';
    }
}

// The text copy's lines without the clipboard's limit: a file has none.
void WriteCsv(std::int16_t slot, std::ostream& out) {
    const Environment& env = Env();
    WriteTextCopy(env.Trends.TrendWindows[static_cast<std::size_t>(slot)], env.Buffers,
                  SystemFormatSettings(), [&out](const std::string& line) {
                      out << line;
                      return static_cast<bool>(out);
                  });
}

// The values table as its window shows it: the captions, then a line a row,
// the cells joined by ";".
void WriteValues(std::int16_t slot, std::ostream& out) {
    const Environment& env = Env();
    const ValuesTable table(env.Trends.TrendWindows[static_cast<std::size_t>(slot)], env.Buffers,
                            env.App.MinFreq, SystemFormatSettings());
    // Column 0 is the time column's caption and columns 1 to PenCount are the pens. The header
    // therefore has PenCount + 1 cells, the same as each row's time text plus one cell a pen.
    for (int column = 0; column <= table.PenCount(); ++column)
        out << (column > 0 ? ";" : "") << table.Caption(column);
    out << '\n';
    for (int row = 0; row < table.RowCount(); ++row) {
        out << table.TimeText(row);
        for (int pen = 1; pen <= table.PenCount(); ++pen)
            out << ';' << table.CellText(row, pen);
        out << '\n';
    }
}

// The workbook the viewer writes, at the path named.
void WriteWorkbook(std::int16_t slot, const std::string& path) {
    const Environment& env = Env();
    const TrendWindowState& state = env.Trends.TrendWindows[static_cast<std::size_t>(slot)];
    // Refused before the workbook file is created, so an empty window leaves no file behind.
    if (!HasSamplesToCopy(state.Layout, env.Buffers))
        throw VerbFailure(ExitFailure, "no samples in the time window: nothing to copy");
    const std::string reason = WriteExportWorkbook(
        path, state, env.Buffers, ExportWorkbookTexts(env.Config.AppTitle, state.TrendName),
        SystemFormatSettings());
    // An empty reason means the workbook was written.
    if (!reason.empty())
        throw VerbFailure(ExitFailure, "cannot write " + path + ": " + reason);
}

// The format named, or the one the file's extension stands for.
std::string ExportFormat(const VerbOptions& options) {
    // An explicit --format wins over the extension. The extension is upper-cased, so "data.Csv"
    // gives csv. Only .xlsx and .csv are inferred: values and samples must be named, and "-o -"
    // without --format is refused.
    if (!options.format.empty())
        return options.format;
    const std::string extension =
        UpperCase(std::filesystem::path(options.output).extension().string());
    if (extension == ".XLSX")
        return "xlsx";
    if (extension == ".CSV")
        return "csv";
    throw VerbFailure(ExitBadArguments,
                      "name the format with --format xlsx, csv, values or samples");
}

void CheckFormat(const std::string& format, const std::string& output) {
    // The workbook writer takes a path, not a stream. Standard output is therefore refused here,
    // before any session is opened.
    if (format == "xlsx" && output == "-")
        throw VerbFailure(ExitBadArguments, "a workbook is written to a file: -o FILE.xlsx");
    if (format == "samples" || format == "xlsx" || format == "csv" || format == "values")
        return;
    throw VerbFailure(ExitBadArguments,
                      "--format is xlsx, csv, values or samples, not '" + format + "'");
}

using StreamWriter = void (*)(std::int16_t, std::ostream&);

StreamWriter StreamWriterFor(const std::string& format) {
    if (format == "csv")
        return WriteCsv;
    if (format == "values")
        return WriteValues;
    // Reached only for "samples", since CheckFormat has already refused every other name.
    return WriteSamples;
}

void WriteStream(StreamWriter write, std::int16_t slot, const std::string& output,
                 std::ostream& out) {
    if (output == "-") {
        write(slot, out);
        return;
    }
    // Binary mode keeps the '\n' line ends unchanged on every platform.
    std::ofstream file(output, std::ios::binary);
    write(slot, file);
    // Testing the stream after close covers a failed open, a failed write, and the final flush
    // that close performs.
    file.close();
    if (!file)
        throw VerbFailure(ExitFailure, "cannot write " + output);
}

} // namespace

int RunExportVerb(const std::string& programPath, const std::string& home,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunVerb("export", err, [&] {
        const VerbOptions options =
            ParseVerbOptions(args, {.picture = false, .format = true, .archives = true});
        const std::string format = ExportFormat(options);
        CheckFormat(format, options.output);
        // The session comes first because the output check, ArchiveSession, and OpenTrend all work
        // on the environment it loads.
        VerbSession session(programPath, home);
        VerbSession::CheckOutputFile(options.output);
        // Declared before the forms, so it outlives them. Its temporary database is removed only
        // when the lambda ends, after the data has been written.
        const ArchiveSession archives(options.archives, options.output);
        OffscreenTrendForms forms(ExportWidth, ExportHeight);
        const std::int16_t slot = OpenTrend(options.trend, forms);
        if (format == "xlsx")
            WriteWorkbook(slot, options.output);
        else
            WriteStream(StreamWriterFor(format), slot, options.output, out);
        session.PrintMessages(err);
    });
}

} // namespace tv
