// Times the building of the historical working database from three archives
// of about 29,000 data-log rows each, merged into a copy of the empty model
// as the archive window does. Usage: bench_historical [runs] [demo-folder]:
// with the folder of a demo installation (trendview make-demo) its three
// dated archives are used, otherwise archives of the same size are written
// into a temporary folder first.

#include "../BenchTiming.h"
#include "platform/CreateTable.h"
#include "platform/Database.h"
#include "platform/TableSchemas.h"
#include "platform/Variant.h"
#include "trenddata/ArchiveList.h"
#include "trenddata/HistoricalDb.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tv;

// Two days of 40 items, rows of 20 samples every 10 s, as the demo writes.
constexpr int RowsPerArchive = 29376;
// The item codes are 1 to 40, and each group of 40 consecutive rows shares one time step.
constexpr int Items = 40;

// Creates the three tables an archive holds and stops at the first failure, printing its reason.
bool CreateArchiveTables(const std::string& file) {
    for (const char* table : {"COLORI", "FASI", "DOREVOZ"}) {
        std::string reason;
        if (CreateTableInFile(file, table, &reason) != 0) {
            std::fprintf(stderr, "bench_historical: %s: %s\n", file.c_str(), reason.c_str());
            return false;
        }
    }
    return true;
}

// Builds ", D01, ... " from SampleColumnName for all SamplesPerRow columns, in the order the
// insert lists them.
std::string SampleColumns() {
    std::string columns;
    for (int k = 1; k <= SamplesPerRow; ++k)
        columns += ", " + SampleColumnName(k);
    return columns;
}

// Record numbers run on from one archive to the next, as the acquisition's
// counter does.
void WriteRows(const std::string& file, int archive) {
    // Sample k of row n is n % 1000 + k.
    std::string samples;
    for (int k = 1; k <= SamplesPerRow; ++k)
        samples += ", n % 1000 + " + std::to_string(k);
    // LOG_REC is first + 1 + n, so archive 0 holds 1 to 29376 and archive 1 starts at 29377.
    const int first = archive * RowsPerArchive;
    auto db = OpenDatabase(file, false, false, "");
    // The recursive CTE yields n = 0 to RowsPerArchive - 1, so all rows go in with one statement.
    // LOG_START is the archive's day plus (n / 40) * 200 s, using integer division, and LOG_END is
    // 190 s later. The day is the single digit 2 * archive + 1, which holds only for archives 0 to
    // 4.
    db->Execute("WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < " +
                    std::to_string(RowsPerArchive - 1) +
                    ") INSERT INTO DOREVOZ (LOG_REC, LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, "
                    "I_USED" +
                    SampleColumns() + ") SELECT " + std::to_string(first + 1) +
                    " + n, datetime('2026-10-0" + std::to_string(2 * archive + 1) +
                    "', '+' || (n / " + std::to_string(Items) +
                    " * 200) || ' seconds'), datetime('2026-10-0" +
                    std::to_string(2 * archive + 1) + "', '+' || (n / " + std::to_string(Items) +
                    " * 200 + 190) || ' seconds'), 1, n % " + std::to_string(Items) +
                    " + 1, 10, 20" + samples + " FROM k",
                dbSQLPassThrough);
    // Each archive also gets one row in FASI and one in COLORI.
    db->Execute("INSERT INTO FASI VALUES (1, '2026-10-01 00:00:00', '2026-10-01 06:00:00', 1)",
                dbSQLPassThrough);
    db->Execute("INSERT INTO COLORI VALUES (1, 1, 255, 'Carico', 0)", dbSQLPassThrough);
    db->Close();
}

// The model keeps its tables empty. Archive names carry the day of their first row, so archives 0,
// 1 and 2 are days 1, 3 and 5.
bool WriteArchives(const fs::path& folder, std::vector<std::string>& archives, std::string& model) {
    model = (folder / "storico_vuoto.mdb").string();
    if (!CreateArchiveTables(model))
        return false;
    for (int archive = 0; archive < 3; ++archive) {
        const std::string file =
            (folder / ("2026100" + std::to_string(2 * archive + 1) + "_storico.mdb")).string();
        if (!CreateArchiveTables(file))
            return false;
        WriteRows(file, archive);
        archives.push_back(file);
    }
    return true;
}

// With a demo folder the archives are those that ArchiveEntries lists in its Storici folder, and
// the model comes from its Modello folder.
void DemoArchives(const fs::path& demo, std::vector<std::string>& archives, std::string& model) {
    const fs::path history = demo / "DB_TREND" / "Storici";
    for (const ArchiveEntry& entry : ArchiveEntries(ArchiveFolderFiles(history.string())))
        archives.push_back((history / entry.fileName).string());
    model = (demo / "DB_TREND" / "Modello" / "storico_vuoto.mdb").string();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::string pattern = (fs::temp_directory_path() / "bench_historical-XXXXXX").string();
    // mkdtemp replaces the XXXXXX of the string in place, so `pattern` then names the folder. The
    // target is written there even when demo archives are used.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "bench_historical: cannot create a temporary folder\n");
        return 1;
    }
    const fs::path folder = pattern;
    std::vector<std::string> archives;
    std::string model;
    if (argc > 2)
        DemoArchives(argv[2], archives, model);
    else if (!WriteArchives(folder, archives, model))
        return 1;
    const std::string target = (folder / "dbStorico.mdb").string();
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto started = bench::Clock::now();
        // An empty optional means the build succeeded; otherwise the failure names the file and
        // the reason.
        const std::optional<HistoricalDbFailure> failure =
            BuildHistoricalDb(target, model, archives);
        times.push_back(bench::Milliseconds(bench::Clock::now() - started));
        if (failure) {
            std::fprintf(stderr, "bench_historical: %s: %s\n", failure->file.c_str(),
                         failure->description.c_str());
            return 1;
        }
    }
    // The count is read from the target left by the last run.
    auto db = OpenDatabase(target, false, true, "");
    auto rows = db->OpenRecordset("SELECT count(*) AS n FROM DOREVOZ", RecordsetType::ReadOnly);
    std::printf("archives %zu, data-log rows merged %s\n", archives.size(),
                ToText(rows->Value("n")).c_str());
    rows->Close();
    db->Close();
    std::printf("build median %.0f ms over %d runs (limit 2000 ms)\n", bench::Median(times), runs);
    // This overload of remove_all reports failure through `ignored` instead of throwing.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
