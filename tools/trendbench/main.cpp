// Speed of opening and drawing a trend on a demo installation, side by side
// with the sqlite3 command-line tool on the same file. Opens the first trend
// of eight curve pens and draws it at 1920 x 1080 over 8 hours, 1, 7 and 30
// days (and 365 days when the data log holds a year) ending at the last row of
// the data log, and prints per window: rows
// read, entries and samples (entries that are not MissingValue) of all pens,
// the time of the data-log query alone (stepping the rows), of unpacking them,
// of drawing, of a first load and draw (the total), of the same query run by
// sqlite3 into /dev/null, and of a repaint from the buffers; then the peak
// memory (VmHWM) against the footprint with no trend open, also per entry of
// the longest window; last the whole `render` command (start-up included) for
// 8 hours and 30 days against sqlite3 on the same statement. Times are the
// median of several runs.
//
//   trendbench DIR [RUNS]      DIR: an installation written by make-demo
//
// The draw time is that of a repaint from the buffers (the drawing of a
// first load is the same work); the query time is included in the total
// but not in the unpacking time.

#include "app/VerbSession.h"
#include "display/OffscreenTrendForm.h"
#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "platform/sqlite/JetSql.h"
#include "shell/Environment.h"
#include "shell/RegionalSettings.h"
#include "shell/TableDatabase.h"
#include "shell/TableList.h"
#include "trenddata/DataLogUnpacker.h"
#include "trenddata/DrawPhases.h"
#include "trenddata/DrawSlot.h"
#include "trenddata/LoadTrendData.h"
#include "trenddata/TrendDefinition.h"

#include "../BenchTiming.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using tv::bench::Clock;
using tv::bench::Median;
using tv::bench::Milliseconds;

double TimeOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return Milliseconds(Clock::now() - start);
}

// A line of /proc/self/status in kilobytes.
long StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    }
    return -1;
}

// A program run to its end, its standard output thrown away.
double ProgramMilliseconds(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return TimeOf([&] {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            if (!std::freopen("/dev/null", "w", stdout))
                _exit(127);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "trendbench: %s failed (is it installed?)\n", argv[0]);
            std::exit(1);
        }
    });
}

// The sqlite3 tool running the statement on the file, its output thrown away.
double Sqlite3Milliseconds(const std::string& file, const std::string& sql) {
    return ProgramMilliseconds({"sqlite3", "-readonly", file, sql});
}

// The first trend with eight curve pens.
std::int16_t EightPenTrend(tv::Database& db) {
    auto codes =
        db.OpenRecordset("SELECT T_COD FROM TRENDH ORDER BY T_COD", tv::RecordsetType::ReadOnly);
    for (; !codes->IsEOF(); codes->MoveNext()) {
        const auto code = static_cast<std::int16_t>(tv::ToNumber(codes->Value(0)));
        tv::TrendWindowState state;
        if (tv::ReadTrendDefinition(db, code, 0, state) && state.Layout.PenCount == 8)
            return code;
    }
    std::fprintf(stderr, "trendbench: no trend of eight pens in the installation\n");
    std::exit(1);
}

double LogTime(tv::Database& db, const char* sql) {
    auto row = db.OpenRecordset(sql, tv::RecordsetType::ReadOnly);
    return tv::TextToNumber(tv::ToText(row->Value(0))).value_or(0);
}

struct Counts {
    long rows = 0;
    long entries = 0;
    long samples = 0;
};

Counts CountBuffers(const tv::TrendLayout& layout, long rows) {
    const tv::SampleBuffers& buffers = tv::Env().Buffers;
    Counts counts{rows, 0, 0};
    for (int pen = 1; pen <= layout.PenCount; ++pen) {
        const int n = buffers.Count(pen);
        counts.entries += n;
        for (int i = 1; i <= n; ++i)
            counts.samples += buffers.LogValue[pen][i] != tv::MissingValue;
    }
    return counts;
}

// The data-log statement of the slot's window alone: its rows stepped
// through, no value read.
long StepRows(tv::Database& db, const std::string& sql) {
    auto rows = db.OpenRecordset(sql, tv::RecordsetType::Dynaset);
    long count = 0;
    for (; !rows->IsEOF(); rows->MoveNext())
        ++count;
    return count;
}

// The same rows read and unpacked into the shared buffers.
void Unpack(tv::Database& db, const std::string& sql, const tv::TrendWindowState& state) {
    tv::Environment& env = tv::Env();
    tv::DataLogUnpacker unpacker(env.Buffers, state.Layout, state.Sources, env.App.MinFreq);
    auto rows = db.OpenRecordset(sql, tv::RecordsetType::Dynaset);
    tv::DataLogRow row;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        tv::ReadDataLogRow(*rows, row);
        unpacker.AddRow(row);
    }
    unpacker.Finish();
}

// The parts of a repaint: the frame of the plot, the curves, the phases.
struct DrawingParts {
    std::vector<double> system, curves, phases;
};

void TimeDrawingParts(std::int16_t slot, tv::OffscreenTrendForm& form, DrawingParts& parts) {
    tv::Environment& env = tv::Env();
    tv::TrendLayout scratch = env.Trends.TrendWindows[static_cast<std::size_t>(slot)].Layout;
    tv::Surface& surface = form.picTrend();
    parts.system.push_back(TimeOf([&] {
        tv::DrawSystem(surface, scratch, slot, env.Trends, tv::SystemFormatSettings());
        form.Picture();
    }));
    parts.curves.push_back(TimeOf([&] {
        for (std::int16_t pen = 1; pen <= scratch.PenCount; ++pen)
            tv::DrawCurve(slot, surface, pen, env.Trends, env.Buffers);
        form.Picture();
    }));
    parts.phases.push_back(TimeOf([&] {
        tv::DrawPhases(slot, surface, 0);
        form.Picture();
    }));
}

// A window of the render comparison: its name, length and statement.
struct RenderWindow {
    const char* name;
    double days;
    std::string sql;
};

// The whole `render` command of the viewer (process start to exit, default
// size) against the sqlite3 tool on the window's statement, run in turns.
void CompareRenderCommand(const std::string& home, std::int16_t code, double end, int runs,
                          const std::string& file, const std::vector<RenderWindow>& statements) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string viewer = (self.parent_path().parent_path() / "trendview").string();
    const std::string picture = (std::filesystem::temp_directory_path() /
                                 ("trendbench-" + std::to_string(getpid()) + ".png"))
                                    .string();
    std::printf("command line: %s --home DIR render %d --start S --span M -o FILE.png\n",
                viewer.c_str(), code);
    std::printf("%-6s %9s %10s %7s\n", "window", "render ms", "sqlite3 ms", "ratio");
    for (const auto& [name, days, sql] : statements) {
        const std::string start = tv::Format(end - days, "dd/mm/yyyy hh:nn:ss");
        const std::string span = std::to_string(std::lround(days * 1440));
        std::vector<double> render, sqlite;
        for (int run = 0; run < runs; ++run) {
            render.push_back(
                ProgramMilliseconds({viewer, "--home", home, "render", std::to_string(code),
                                     "--start", start, "--span", span, "-o", picture}));
            sqlite.push_back(Sqlite3Milliseconds(file, sql));
        }
        std::printf("%-6s %9.1f %10.1f %7.2f\n", name, Median(render), Median(sqlite),
                    Median(render) / Median(sqlite));
    }
    std::filesystem::remove(picture);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: trendbench DIR [RUNS]   (DIR written by make-demo)\n");
        return 2;
    }
    const std::string home = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        tv::VerbSession session(home + "/trendview", home);
        tv::Environment& env = tv::Env();
        const tv::TableEntry dataLog =
            env.TableList[static_cast<std::size_t>(tv::FindTable("Dorevoz"))];
        const std::string file = tv::ResolvePath(tv::TableDatabaseName(dataLog));
        auto db = tv::OpenTableDatabase(dataLog, true);
        const std::int16_t code = EightPenTrend(*db);
        const double end =
            tv::Int(LogTime(*db, "SELECT MAX(LOG_END) FROM DOREVOZ") * 86400) / 86400;
        const double first = LogTime(*db, "SELECT MIN(LOG_START) FROM DOREVOZ");
        const long footprint = StatusKb("VmHWM");

        tv::OffscreenTrendForms forms(1920, 1080);
        tv::TrendRequest request;
        request.code = code;
        const std::int16_t slot = tv::OpenTrend(request, forms);
        tv::OffscreenTrendForm& form = *forms.Form(slot);
        tv::TrendWindowState& state = env.Trends.TrendWindows[static_cast<std::size_t>(slot)];
        std::printf("trend %d, %d pens, data log %s, %d runs each\n", code, state.Layout.PenCount,
                    file.c_str(), runs);
        std::printf("%-6s %8s %9s %9s %9s %9s %9s %9s %10s %7s\n", "window", "rows", "entries",
                    "samples", "query ms", "unpack ms", "draw ms", "total ms", "sqlite3 ms",
                    "ratio");
        // A year is measured on an installation that holds one (make-demo --days 365).
        std::vector<std::pair<const char*, double>> windows{
            {"8 h", 1.0 / 3.0}, {"1 d", 1.0}, {"7 d", 7.0}, {"30 d", 30.0}};
        if (end - first >= 365)
            windows.push_back({"365 d", 365.0});
        std::vector<std::tuple<const char*, double, double, double>> drawing;
        std::vector<RenderWindow> statements;
        long mostEntries = 0;
        for (const auto& [name, days] : windows) {
            state.Layout.Span = days;
            state.Layout.StartTime = end - days;
            const std::string jet = tv::DataLogQuery(state.Layout, state.Sources,
                                                     env.App.CurrentStation, env.App.DataDbType);
            const std::string sql = tv::TranslateJetSql(jet).sql;
            if (days == 1.0 / 3.0 || days == 30.0)
                statements.push_back({name, days, sql});
            std::vector<double> query, unpack, total, sqlite, repaint;
            DrawingParts parts;
            long rows = 0;
            for (int run = 0; run < runs; ++run) {
                sqlite.push_back(Sqlite3Milliseconds(file, sql));
                env.Buffers.BufferWindow = 0;
                total.push_back(TimeOf([&] {
                    tv::RefreshTrend(slot, true);
                    form.Picture();
                }));
                query.push_back(TimeOf([&] { rows = StepRows(*db, jet); }));
                unpack.push_back(TimeOf([&] { Unpack(*db, jet, state); }) - query.back());
                repaint.push_back(TimeOf([&] {
                    tv::LoadTrendData(slot, form.picTrend());
                    form.Picture();
                }));
                TimeDrawingParts(slot, form, parts);
            }
            const Counts counts = CountBuffers(state.Layout, rows);
            mostEntries = std::max(mostEntries, counts.entries);
            std::printf("%-6s %8ld %9ld %9ld %9.1f %9.1f %9.1f %9.1f %10.1f %7.2f\n", name,
                        counts.rows, counts.entries, counts.samples, Median(query), Median(unpack),
                        Median(repaint), Median(total), Median(sqlite),
                        Median(total) / Median(sqlite));
            drawing.push_back(
                {name, Median(parts.system), Median(parts.curves), Median(parts.phases)});
        }
        std::printf("draw, in parts:\n%-6s %9s %9s %9s\n", "window", "frame ms", "curves ms",
                    "phases ms");
        for (const auto& [name, system, curves, phases] : drawing)
            std::printf("%-6s %9.1f %9.1f %9.1f\n", name, system, curves, phases);
        const long peak = StatusKb("VmHWM");
        CompareRenderCommand(home, code, end, runs, file, statements);
        std::printf("memory: footprint with no trend open %ld kB, peak %ld kB, growth %.1f MB, "
                    "%.1f bytes an entry of the longest window\n",
                    footprint, peak, (peak - footprint) / 1024.0,
                    (peak - footprint) * 1024.0 / std::max(mostEntries, 1L));
        std::printf(
            "draw = a repaint from the buffers (no query); total = first load and draw;\n"
            "ratio = total / sqlite3 (target <= 1.5, <= 1.0 for 365 d); 30 d draw target <= 30 ms; "
            "growth target <= 100 MB up to 30 d, <= 14 bytes an entry for 365 d\n");
    } catch (const tv::VerbFailure& failure) {
        std::fprintf(stderr, "trendbench: %s\n", failure.what());
        return 1;
    } catch (const tv::DbError& error) {
        std::fprintf(stderr, "trendbench: database error %d - %s\n", error.number(), error.what());
        return 1;
    }
    return 0;
}
