// Measures the list of days of the time-window dialog on a demo installation
// ("trendview make-demo DIR"): the day-list statement run as written, which
// formats every row of the data log, against the engine's walk through the
// station and start index, on the demo's data log and on two made ten times
// larger (ten times the rows of each day, and ten times the days); then the
// whole opening of the dialog on the demo.
//
//   bench_day_list DIR [FOLDER]     (FOLDER for the larger copies, default:
//                                    the system's temporary folder)

#include "../BenchTiming.h"
#include "platform/CreateTable.h"
#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/sqlite/SqliteFormatFunction.h"
#include "shell/Environment.h"
#include "sidewindows/DayList.h"
#include "sidewindows/frmViewInfo.h"

#include <QApplication>
#include <QComboBox>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

using tv::bench::Clock;
using tv::bench::Median;
using tv::bench::Milliseconds;

constexpr int Runs = 5;

// The statement as the Jet dialect reads it, translated by hand without the
// walk: Format on every row.
constexpr const char* EveryRow = "select distinct Format (\"LOG_START\", 'yyyy/mm/dd') as DataAcq "
                                 " from DOREVOZ where LOG_START is not null order by 1";

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_day_list: %s\n", what.c_str());
    std::exit(1);
}

class Raw {
public:
    explicit Raw(const std::string& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK)
            Fail("cannot open " + file);
        tv::RegisterFormatFunction(db_);
    }
    ~Raw() { sqlite3_close(db_); }

    void Run(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            Fail(std::string(message ? message : "") + " in " + sql);
    }

    std::vector<std::string> Column(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            Fail(sqlite3_errmsg(db_));
        std::vector<std::string> texts;
        while (sqlite3_step(statement) == SQLITE_ROW)
            texts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return texts;
    }

private:
    sqlite3* db_ = nullptr;
};

std::vector<std::string> Walked(const std::string& file) {
    std::unique_ptr<tv::Database> db = tv::OpenDatabase(file, false, true, "");
    std::unique_ptr<tv::Recordset> rows = db->OpenRecordset(tv::DayListQuery);
    std::vector<std::string> texts;
    for (; !rows->IsEOF(); rows->MoveNext())
        texts.push_back(tv::ToText(rows->Value("DataAcq")));
    return texts;
}

double Time(const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        const auto start = Clock::now();
        run();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    return Median(times);
}

void Measure(const char* name, const std::string& file) {
    Raw raw(file);
    const std::string rows = raw.Column("SELECT count(*) FROM DOREVOZ").front();
    std::vector<std::string> plain;
    std::vector<std::string> walked;
    const double plainMs = Time([&] { plain = raw.Column(EveryRow); });
    const double walkMs = Time([&] { walked = Walked(file); });
    std::printf("%-26s %9s rows %4zu days   every row %9.2f ms   walk %7.2f ms   %s\n", name,
                rows.c_str(), walked.size(), plainMs, walkMs,
                plain == walked ? "same days" : "DAYS DIFFER");
    if (plain != walked)
        std::exit(1);
}

// A data log of the demo's key columns (the samples do not matter to the
// list), each row copied ten times: moved by `daysApart` days per copy, or on
// the same day under other items when 0.
std::string TenTimes(const std::string& demo, const std::string& file, int daysApart) {
    std::filesystem::remove(file);
    std::filesystem::remove(file + "-wal");
    std::filesystem::remove(file + "-shm");
    if (tv::CreateTableInFile(file, "DOREVOZ") != 0)
        Fail("cannot create " + file);
    Raw raw(file);
    raw.Run("PRAGMA synchronous = OFF; ATTACH DATABASE '" + demo + "' AS demo; BEGIN;");
    for (int copy = 0; copy < 10; ++copy) {
        const std::string k = std::to_string(copy);
        const std::string shift = "'+" + std::to_string(copy * daysApart) + " days'";
        raw.Run("INSERT INTO DOREVOZ (LOG_REC, LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, "
                "I_USED) SELECT LOG_REC + " +
                k + " * 100000000, datetime(LOG_START, " + shift + "), datetime(LOG_END, " + shift +
                "), LOG_STAZ, I_COD + " + (daysApart ? "0" : k + " * 1000") +
                ", I_FREQ, I_USED FROM demo.DOREVOZ");
    }
    raw.Run("COMMIT; DETACH DATABASE demo;");
    return file;
}

void MeasureOpening(const std::filesystem::path& home, const std::string& folder) {
    tv::Environment env;
    tv::ScopedEnvironment scoped(env);
    env.Startup.ProgramName = "bench_day_list";
    env.Startup.ProgramFolder = folder;
    tv::TableEntry dataLog;
    dataLog.DbName = "DATALOG";
    dataLog.DbPath = (home / "DB_TREND").string();
    dataLog.TblName = "Dorevoz";
    env.TableList.push_back(dataLog);
    const std::int16_t slot = tv::AllocateTrendSlot(env.Trends);
    env.Trends.TrendWindows[std::size_t(slot)].InUse = true;
    env.Trends.TrendWindows[std::size_t(slot)].Layout.StartTime = tv::Now() - 1.0 / 3;
    env.Trends.TrendWindows[std::size_t(slot)].Layout.Span = 1.0 / 3;
    env.Trends.ActiveWindow = slot;

    std::vector<double> times;
    int days = 0;
    for (int i = 0; i < Runs; ++i) {
        const auto start = Clock::now();
        tv::frmViewInfo form;
        form.Load(false);
        form.show();
        QApplication::processEvents();
        times.push_back(Milliseconds(Clock::now() - start));
        days = form.Combo1()->count();
    }
    std::printf("opening the dialog on the demo (%d days listed): first %.2f ms, median of %d "
                "%.2f ms\n",
                days, times.front(), Runs, Median(times));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        Fail("usage: bench_day_list DIR [FOLDER]   (DIR: a demo installation)");
    const std::filesystem::path home = argv[1];
    const std::string folder =
        (argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path())
            .string();
    const std::string demo = (home / "DB_TREND" / "DATALOG.MDB").string();
    if (!std::filesystem::exists(demo))
        Fail("no data log " + demo);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Measure("demo", demo);
    const std::string dense = TenTimes(demo, folder + "/bench_days_dense.mdb", 0);
    Measure("ten times the rows a day", dense);
    const std::string longer = TenTimes(demo, folder + "/bench_days_longer.mdb", 31);
    Measure("ten times the days", longer);
    MeasureOpening(home, folder);
    for (const std::string& file : {dense, longer})
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(file + suffix);
    return 0;
}
