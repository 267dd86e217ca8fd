// Times the spreadsheet export of an 8-pen, 30-day window sampled every 10 s
// (259,200 rows) and prints the peak memory of the process, which holds the
// sample buffers as the viewer does. Usage: bench_export [runs] [folder].

#include "../BenchTiming.h"
#include "platform/DayNumber.h"
#include "shell/RegionalSettings.h"
#include "trenddata/ExportWorkbook.h"
#include "trenddata/TextCopy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace tv;

constexpr int Pens = 8;
constexpr int Days = 30;
constexpr int Period = 10;

// Pairs a window's state with its sample buffers, as the export takes them.
struct Window {
    TrendWindowState state;
    SampleBuffers buffers;
};

// Slow sine waves with a missing sample now and then, as a plant writes them.
void Fill(Window& window) {
    const double start = ToDayNumber(2026, 3, 1, 0, 0, 0);
    // 30 days at 10 s is 259,200 samples per pen.
    const int samples = Days * 86400 / Period;
    window.state.TrendName = "Banco di prova";
    window.state.Layout.StartTime = start;
    window.state.Layout.Span = Days;
    window.state.Layout.PenCount = Pens;
    // Pens+1 entries let pens 1 to 8 index PenFreq directly; entry 0 is unused.
    window.buffers.PenFreq.assign(Pens + 1, Period);
    for (int pen = 1; pen <= Pens; ++pen) {
        window.state.Sources[pen].PvName = "TT" + std::to_string(100 + pen) + " TEMPERATURA";
        window.state.Sources[pen].ElabType = ElabLoggedCurve;
        PenStyle& style = window.state.Layout.Pens[pen];
        style.RangeMin = 0;
        style.RangeMax = 100 * pen;
        style.Decimals = 1;
        style.ValueFormat = "0.0";
        // The buffer is cleared at the start, and the sample count is given in advance.
        window.buffers.ClearPen(pen, start, samples);
        for (int i = 0; i < samples; ++i) {
            const double value =
                i % 997 == 0 ? MissingValue : std::round(500 * pen * (1 + std::sin(i / 500.0)));
            window.buffers.Append(pen, start + i * Period / 86400.0, value);
        }
    }
}

// On Linux ru_maxrss counts kilobytes, so dividing by 1024 gives megabytes.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    // A missing or non-numeric count makes atoi return 0, which max raises to 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::filesystem::path folder =
        argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path();
    const std::string path = (folder / "bench_export.xlsx").string();
    Window window;
    Fill(window);
    // Read after the buffers are filled but before any export, so this peak is what the buffers
    // cost.
    const double buffersPeak = PeakMegabytes();
    const FormatSettings settings;
    const WorkbookTexts texts = ExportWorkbookTexts("Banco", window.state.TrendName);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto started = bench::Clock::now();
        const std::string reason =
            WriteExportWorkbook(path, window.state, window.buffers, texts, settings);
        times.push_back(bench::Milliseconds(bench::Clock::now() - started));
        // A non-empty reason means the export failed, and the run stops there.
        if (!reason.empty()) {
            std::fprintf(stderr, "bench_export: %s\n", reason.c_str());
            return 1;
        }
    }
    std::printf("rows %d, pens %d, workbook %.1f MB\n", Days * 86400 / Period + 1, Pens,
                std::filesystem::file_size(path) / 1048576.0);
    std::printf("export median %.0f ms over %d runs (limit 3000 ms)\n", bench::Median(times), runs);
    std::printf("peak memory %.0f MB, of which sample buffers %.0f MB (limit 200 MB)\n",
                PeakMegabytes(), buffersPeak);
    // Each run writes the same path, so only one workbook is removed.
    std::filesystem::remove(path);
    return 0;
}
