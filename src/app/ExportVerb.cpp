#include "app/CommandLine.h"
#include "app/VerbOptions.h"
#include "app/Verbs.h"
#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "platform/Text.h"
#include "shell/Environment.h"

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
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d.%03d", parts.day, parts.month,
                  parts.year, parts.hour, parts.minute, parts.second, parts.millisecond);
    return text;
}

void WriteSamples(std::int16_t slot, std::ostream& out) {
    const Environment& env = Env();
    const TrendLayout& layout = env.Trends.TrendWindows[static_cast<std::size_t>(slot)].Layout;
    const SampleBuffers& buffers = env.Buffers;
    for (int pen = 1; pen <= layout.PenCount && pen <= MaxCurvePens; ++pen) {
        const int count = buffers.Count(pen);
        for (int i = 1; i <= count; ++i)
            out << pen << ';' << i << ';' << SampleTime(buffers.LogTime[pen][i]) << ';'
                << PlainNumber(buffers.LogValue[pen][i]) << '\n';
    }
}

// The format named, or the one the file's extension stands for.
std::string ExportFormat(const VerbOptions& options) {
    if (!options.format.empty())
        return options.format;
    const std::string extension =
        UpperCase(std::filesystem::path(options.output).extension().string());
    if (extension == ".XLSX")
        return "xlsx";
    if (extension == ".CSV")
        return "csv";
    throw VerbFailure(ExitBadArguments, "name the format with --format samples");
}

void CheckFormat(const std::string& format) {
    if (format == "samples")
        return;
    if (format == "xlsx" || format == "csv")
        throw VerbFailure(ExitBadArguments,
                          "--format " + format + " is not available yet; --format samples is");
    throw VerbFailure(ExitBadArguments, "--format is samples, not '" + format + "'");
}

} // namespace

int RunExportVerb(const std::string& programPath, const std::string& home,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunVerb("export", err, [&] {
        const VerbOptions options = ParseVerbOptions(args, {.picture = false, .format = true});
        CheckFormat(ExportFormat(options));
        VerbSession session(programPath, home);
        OffscreenTrendForms forms(ExportWidth, ExportHeight);
        const std::int16_t slot = OpenTrend(options.trend, forms);
        if (options.output == "-") {
            WriteSamples(slot, out);
        } else {
            std::ofstream file(options.output, std::ios::binary);
            WriteSamples(slot, file);
            file.close();
            if (!file)
                throw VerbFailure(ExitFailure, "cannot write " + options.output);
        }
        session.PrintMessages(err);
    });
}

} // namespace tv
