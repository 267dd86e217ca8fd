// Times reading genuine Jet files into their SQLite mirrors: rows a second
// over every table of the files (read again and again), and the open of a
// file cold (mirror to build) and from the cache (mirror made before).
// Usage: bench_jet [runs] FILE.mdb...

#include "../BenchTiming.h"
#include "platform/jet/JetFile.h"
#include "platform/jet/JetMirror.h"
#include "platform/jet/JetMirrorCache.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace tv;
namespace fs = std::filesystem;

// Counts the rows of every table in the file; Next fills `cells` and returns false after the last
// row.
long CountRows(const std::string& file) {
    const JetFile jet(file);
    long rows = 0;
    std::vector<JetCell> cells;
    for (const std::string& name : jet.TableNames())
        for (auto cursor = jet.OpenTable(name); cursor->Next(cells);)
            ++rows;
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The first argument is always taken as the run count, so files start at argv[2]. With no
    // arguments, min keeps the range empty.
    std::vector<std::string> files(argv + std::min(argc, 2), argv + argc);
    if (files.empty()) {
        std::fprintf(stderr, "usage: bench_jet [runs] FILE.mdb...\n");
        return 2;
    }
    // The cache folder is named after the process id. XDG_CACHE_HOME is set before any mirror is
    // opened.
    const fs::path cache = fs::temp_directory_path() / ("bench_jet-" + std::to_string(getpid()));
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    for (const std::string& file : files) {
        const long rows = CountRows(file);
        std::vector<double> mirror, cold, cached;
        for (int run = 0; run < runs; ++run) {
            const fs::path target = cache / "mirror.sqlite";
            fs::create_directories(cache);
            fs::remove(target);
            auto start = bench::Clock::now();
            // The directories are recreated and the mirror removed first, so every write starts
            // from no file.
            WriteJetMirror(JetFile(file), target.string());
            mirror.push_back(bench::Milliseconds(bench::Clock::now() - start));
            // Removing the trendview folder under the cache makes the next JetMirrorOf a cold
            // open; the call right after it is timed as the open from the cache.
            fs::remove_all(cache / "trendview");
            start = bench::Clock::now();
            JetMirrorOf(file);
            cold.push_back(bench::Milliseconds(bench::Clock::now() - start));
            start = bench::Clock::now();
            JetMirrorOf(file);
            cached.push_back(bench::Milliseconds(bench::Clock::now() - start));
        }
        // Rows per second is rows divided by the median in milliseconds, times 1000.
        std::printf("%s: %ld rows; mirror written in %.1f ms (%.0f rows/s); open cold %.1f ms, "
                    "from the cache %.2f ms (medians of %d runs)\n",
                    fs::path(file).filename().c_str(), rows, bench::Median(mirror),
                    rows / bench::Median(mirror) * 1000, bench::Median(cold), bench::Median(cached),
                    runs);
    }
    fs::remove_all(cache);
    return 0;
}
