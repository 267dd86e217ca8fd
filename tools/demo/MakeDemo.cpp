/*
 * Builds a complete demo installation under a chosen folder and reports what it wrote. RunMakeDemo
 * turns the arguments into MakeDemoOptions and calls MakeDemo. MakeDemo prepares the folder and
 * fixes the log's end on a whole minute. It then writes the INI, view help, users and pictures,
 * then the archives, the current data log, the empty event log and model, and the translation
 * database. One record counter runs through the archives and then the current log, so record
 * numbers rise across files. Failures are thrown as exceptions, which RunMakeDemo turns into a
 * message and an exit code.
 */
#include "MakeDemo.h"

#include "DemoDataLog.h"
#include "DemoDatabases.h"
#include "DemoFiles.h"
#include "DemoImages.h"
#include "DemoLayout.h"
#include "DemoTime.h"
#include "app/CommandLine.h"
#include "platform/CreateTable.h"
#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "platform/Paths.h"

#include <cmath>
#include <regex>
#include <stdexcept>

namespace tv {

namespace fs = std::filesystem;

namespace {

// Ten years of data is already more than any measurement needs.
constexpr int MostDays = 3660;
// Each plan passes a start two days before its first logged sample as its third field.
constexpr std::int64_t WarmUp = 2 * Day;
// Archive names are an eight-digit date followed by this suffix; RemoveEarlierDatabases matches
// exactly that shape.
const char* const ArchiveSuffix = "_storico.mdb";
const char* const StrayArchive = "copia_manuale.mdb";

// Rounds to the nearest multiple of ten seconds, halves away from zero: 1234.6 gives 1230 and 1235
// gives 1240.
std::int64_t OnTenSeconds(double s) {
    return static_cast<std::int64_t>(std::llround(s / 10)) * 10;
}
std::string Moment(std::int64_t s) {
    return Format(DayNumberOf(s), "dd/mm/yyyy hh:nn");
}

// create_directories also creates missing parents, and a folder that already exists is not an
// error.
void CreateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("cannot create the folder " + folder.string() + ": " +
                                 error.message());
}

// Removes the file together with its -wal, -shm and -journal companions. With an error_code,
// removing a file that does not exist reports no error, so absent files are skipped.
void RemoveDatabase(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code error;
        fs::remove(ResolvePath(file.string() + suffix), error);
        if (error)
            throw std::runtime_error("cannot remove " + file.string() + suffix + ": " +
                                     error.message());
    }
}

// With --force the databases of an earlier demo are replaced, not appended to.
void RemoveEarlierDatabases(const DemoLayout& layout) {
    for (const fs::path& file : {layout.DataLogFile(), layout.EventLogFile(), layout.ModelFile(),
                                 layout.LanguageFile(), layout.history / StrayArchive})
        RemoveDatabase(file);
    // regex_match must match the whole file name, so only dated archives qualify; the stray copy
    // is removed by name above.
    const std::regex archive(std::string("[0-9]{8}") + ArchiveSuffix);
    // directory_iterator throws if the folder is missing; PrepareFolder creates the history folder
    // before calling this.
    for (const auto& entry : fs::directory_iterator(layout.history))
        if (std::regex_match(entry.path().filename().string(), archive))
            RemoveDatabase(entry.path());
}

// A missing home folder is accepted and created. A non-empty one needs --force, and only then are
// earlier databases removed.
void PrepareFolder(const DemoLayout& layout, bool force) {
    std::error_code error;
    if (fs::exists(layout.home, error)) {
        if (!fs::is_directory(layout.home))
            throw std::runtime_error(layout.home.string() + " is not a folder");
        if (!fs::is_empty(layout.home) && !force)
            throw std::runtime_error("the folder " + layout.home.string() +
                                     " is not empty: add --force to write the demo into it");
    }
    for (const fs::path& folder : {layout.project, layout.images, layout.language, layout.history,
                                   layout.model, layout.exportDir})
        CreateFolder(folder);
    // Runs after the folders are created, because RemoveEarlierDatabases lists the history folder.
    if (force)
        RemoveEarlierDatabases(layout);
}

std::unique_ptr<Database> OpenForWriting(const fs::path& file) {
    return OpenDatabase(ResolvePath(file.string()), false, false, "");
}

// The data log of the last `days` days: station 1 was down for two hours
// three days ago (half-way through a shorter log), and a few instruments
// failed to answer now and then. The outage begins 5 s after a sample of
// every period, never at the end of a row, so the rows it cuts are short ones.
DataLogPlan CurrentPlan(std::int64_t end, int days) {
    // Example: with days = 2, the log starts 172800 s before end, and the outage starts at the
    // midpoint rounded to 10 s, plus 5.
    const std::int64_t from = end - days * Day;
    // Logs longer than three days place the outage at 10:20:05 three days before the end day;
    // shorter logs place it half-way through.
    const std::int64_t outage = days > 3 ? DayStart(end) - 3 * Day + 10 * Hour + 20 * Minute + 5
                                         : OnTenSeconds(from + days * Day / 2.0) + 5;
    // The faults keep their places in a month of data, stretched with the log.
    const double scale = days / 30.0;
    std::vector<SampleFault> faults;
    for (double day : {4.3, 11.7, 19.2, 26.5})
        faults.push_back({CoolingFlow, OnTenSeconds(from + day * scale * Day), 6});
    for (double day : {8.4, 22.9})
        faults.push_back(
            {ReactorSignal(0, CondenserTemperature), OnTenSeconds(from + day * scale * Day), 4});
    // One outage, for station 1, lasting exactly two hours.
    return {from, end, from - WarmUp, {{1, outage, outage + 2 * Hour}}, faults};
}

// The value of --days: a whole number of days from 1 to MostDays.
int ParseDays(const std::string& text) {
    std::size_t used = 0;
    int days = 0;
    try {
        days = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || days < 1 || days > MostDays)
        throw std::invalid_argument("--days takes a whole number of days from 1 to " +
                                    std::to_string(MostDays) + " (not \"" + text + "\")");
    return days;
}

// Counts reported back to MakeDemo for its summary.
struct Written {
    long rows = 0;
    std::size_t phases = 0;
};

// Record numbers run on from one file to the next, as the acquisition's
// counter does, so that archives joined into one working database never
// clash on LOG_REC.
Written WriteLogDatabase(Database& db, const DataLogPlan& plan, long& nextRecord) {
    DemoDataLog log(plan);
    const std::vector<PhaseRow> phases = log.Phases();
    WritePhaseColours(db);
    WritePhases(db, phases);
    const long rows = WriteDataLog(db, log, nextRecord);
    nextRecord += rows;
    return {rows, phases.size()};
}

Written WriteDataLogDatabase(const DemoLayout& layout, const DataLogPlan& plan, long& nextRecord) {
    // Creates every table of DemoTableList; a non-zero result from VL_CreateTable is an error
    // whose reason is filled in.
    for (const DemoTable& table : DemoTableList()) {
        std::string reason;
        if (int number =
                VL_CreateTable(0, layout.dbPath.string(), table.database, table.table, &reason))
            throw std::runtime_error("cannot create the table " + table.table + " (" +
                                     std::to_string(number) + "): " + reason);
    }
    auto db = OpenForWriting(layout.DataLogFile());
    // All writes share one transaction, committed before the database is closed; an exception
    // before Commit leaves nothing committed.
    WriteTransaction transaction(*db);
    WriteItemTables(*db);
    WriteTrendTables(*db);
    const Written written = WriteLogDatabase(*db, plan, nextRecord);
    transaction.Commit();
    db->Close();
    return written;
}

Written WriteArchive(const fs::path& file, const DataLogPlan& plan, long& nextRecord) {
    CreateDemoTables(file.string(), ArchiveTables());
    auto db = OpenForWriting(file);
    WriteTransaction transaction(*db);
    const Written written = WriteLogDatabase(*db, plan, nextRecord);
    transaction.Commit();
    db->Close();
    return written;
}

// A copy whose name does not start with its date, which the viewer does
// not list, and three archives of two days each, a week apart, all before
// the current data log; oldest first.
std::vector<std::string> WriteArchives(const DemoLayout& layout, std::int64_t from,
                                       long& nextRecord) {
    std::vector<std::string> lines;
    // The stray copy starts at 06:00, 28 days before the day of the current log's start, and lasts
    // six hours.
    const std::int64_t stray = DayStart(from) - 28 * Day + 6 * Hour;
    const Written copy =
        WriteArchive(layout.history / StrayArchive,
                     {stray, stray + 6 * Hour, stray - WarmUp, {}, {}}, nextRecord);
    lines.push_back(std::string(StrayArchive) + ": " + std::to_string(copy.rows) +
                    " rows; not listed by the viewer (its name does not start with a date)");
    for (int k = 0; k < 3; ++k) {
        // k = 0, 1, 2 start 21, 14 and 7 days before that day. Each archive ends 10 s before its
        // third midnight. Writing oldest first keeps record numbers rising with time.
        const std::int64_t start = DayStart(from) - (21 - 7 * k) * Day;
        const std::string name = Format(DayNumberOf(start), "yyyymmdd") + ArchiveSuffix;
        const Written written =
            WriteArchive(layout.history / name,
                         {start, start + 2 * Day - 10, start - WarmUp, {}, {}}, nextRecord);
        lines.push_back(name + ": " + std::to_string(written.rows) + " rows from " + Moment(start) +
                        ", two days");
    }
    return lines;
}

void WriteEmptyDatabases(const DemoLayout& layout) {
    CreateDemoTables(layout.ModelFile().string(), ArchiveTables());
    std::string reason;
    // Entry 0 of the table list is the event-log table; it gets its table but no rows.
    if (int number = VL_CreateTable(0, layout.dbPath.string(), DemoLayout::EventLogDb,
                                    DemoTableList()[0].table, &reason))
        throw std::runtime_error("cannot create the event log (" + std::to_string(number) +
                                 "): " + reason);
}

long WriteLanguageDatabase(const DemoLayout& layout) {
    CreateDemoTables(layout.LanguageFile().string(), {"MultiLanguage"});
    auto db = OpenForWriting(layout.LanguageFile());
    WriteTransaction transaction(*db);
    const long count = WriteTranslations(*db);
    transaction.Commit();
    db->Close();
    return count;
}

// generic_string uses forward slashes, so the summary reads the same on every platform.
std::string Relative(const DemoLayout& layout, const fs::path& path) {
    return path.lexically_relative(layout.home).generic_string();
}

} // namespace

void MakeDemo(const MakeDemoOptions& options, std::ostream& out) {
    // Normalising the absolute path keeps Relative working when the folder is given as a relative
    // path with dot segments.
    const DemoLayout layout(fs::absolute(options.folder).lexically_normal());
    PrepareFolder(layout, options.force);
    // A zero now in the options means the current time.
    const double now = options.now != 0 ? options.now : Now();
    // now counts days, so now * 1440 counts minutes. The small epsilon keeps a value stored just
    // under a whole minute from dropping to the previous one. Multiplying by 60 gives seconds on a
    // minute boundary.
    const std::int64_t end = static_cast<std::int64_t>(std::floor(now * 1440 + 1e-6)) * 60;
    const DataLogPlan plan = CurrentPlan(end, options.days);

    WriteDemoIni(layout, now);
    WriteViewHelp(layout);
    const int users = WriteDemoUsers(layout);
    const std::vector<std::string> pictures = WriteDemoImages(layout);
    // Archives are written before the current log, so they take the lowest record numbers.
    long nextRecord = 1;
    const std::vector<std::string> archives = WriteArchives(layout, plan.from, nextRecord);
    const Written current = WriteDataLogDatabase(layout, plan, nextRecord);
    WriteEmptyDatabases(layout);
    const long texts = WriteLanguageDatabase(layout);

    const std::string home = layout.home.string();
    out << "Demo installation written to " << home << ":\n"
        << "  " << Relative(layout, layout.iniFile) << ": configuration, " << DemoTableList().size()
        << " tables, station 1, MinFreq 10 s, refresh 60 s\n"
        << "  " << Relative(layout, layout.usersFile) << ": " << users
        << " accounts (random passwords, not recorded in clear)\n"
        << "  PROJECT/VIEWHELP.DBV: the list of trends\n";
    for (const std::string& picture : pictures)
        out << "  " << picture << "\n";
    // The plan holds one outage, so outages[0] is the station 1 outage.
    out << "  " << Relative(layout, layout.DataLogFile()) << ": " << DemoTrends().size()
        << " trends, " << DemoItems().size() << " items, " << current.rows << " data-log rows from "
        << Moment(plan.from) << " to " << Moment(plan.to) << ", " << current.phases
        << " phases; station 1 was down from " << Moment(plan.outages[0].from) << " to "
        << Moment(plan.outages[0].to) << "\n"
        << "  " << Relative(layout, layout.EventLogFile()) << ": the event log (empty)\n"
        << "  " << Relative(layout, layout.ModelFile()) << ": the empty model of historical mode\n";
    for (const std::string& archive : archives)
        out << "  " << Relative(layout, layout.history) << "/" << archive << "\n";
    out << "  " << Relative(layout, layout.LanguageFile()) << ": " << texts
        << " texts in Italian and English\n"
        << "Start the viewer on it:\n"
        << "  trendview --home " << home << "        choose a trend from the list\n"
        << "  trendview --home " << home << " 1      open trend 1 at once\n"
        << "Trends 8 and 9 show station 2: set Station=2 in section [App] of "
        << Relative(layout, layout.iniFile) << " to see them.\n";
}

// Options and the folder may come in any order. --days consumes the next argument, and a missing
// value is parsed as empty text, which ParseDays rejects.
int RunMakeDemo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    MakeDemoOptions options;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "--force") {
            options.force = true;
        } else if (arg == "--days") {
            try {
                options.days = ParseDays(k + 1 < args.size() ? args[++k] : "");
            } catch (const std::invalid_argument& error) {
                err << "trendview: make-demo: " << error.what() << "\n";
                return ExitBadArguments;
            }
        } else if (!arg.empty() && arg[0] == '-') {
            err << "trendview: make-demo: unknown option " << arg << "\n";
            return ExitBadArguments;
        } else if (!options.folder.empty()) {
            err << "trendview: make-demo: one folder only (" << options.folder << ", " << arg
                << ")\n";
            return ExitBadArguments;
        } else {
            options.folder = arg;
        }
    }
    if (options.folder.empty()) {
        err << "trendview: make-demo: name the folder to write: trendview make-demo DIR "
               "[--days N] [--force]\n";
        return ExitBadArguments;
    }
    // DbError is caught before the general handler so that its number is printed; any other
    // exception ends with ExitFailure.
    try {
        MakeDemo(options, out);
        return ExitOk;
    } catch (const DbError& error) {
        err << "trendview: make-demo: database error " << error.number() << ": " << error.what()
            << "\n";
    } catch (const std::exception& error) {
        err << "trendview: make-demo: " << error.what() << "\n";
    }
    return ExitFailure;
}

} // namespace tv
