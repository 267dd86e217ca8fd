// render and export on historical archives (--archives): the samples of
// archives merged by the verb are the samples the same rows give when they
// are the current data log, and the archives and the installation are left
// as they were.

#include "platform/CreateTable.h"
#include "platform/SqliteTestFiles.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tv::test {
namespace {

// A data-log row of 20 samples, value first + k, from `second` after
// 10:00:00 on 14 March 2026, station 1.
std::string Row(int rec, int item, int second, int freq, int first) {
    // Second 900 gives "2026-03-14 10:15:00". LOG_START and LOG_END carry the same text.
    char start[32];
    std::snprintf(start, sizeof start, "2026-03-14 %02d:%02d:%02d", 10 + second / 3600,
                  second / 60 % 60, second % 60);
    std::string columns;
    std::string values;
    // Columns D01..D20 hold first + 1 .. first + 20.
    for (int k = 1; k <= 20; ++k) {
        char name[8];
        std::snprintf(name, sizeof name, ", D%02d", k);
        columns += name;
        values += ", " + std::to_string(first + k);
    }
    return "INSERT INTO DOREVOZ (LOG_REC, LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED" +
           columns + ") VALUES (" + std::to_string(rec) + ", '" + start + "', '" + start +
           "', 1, " + std::to_string(item) + ", " + std::to_string(freq) + ", 20" + values + ");";
}

// Rows of items 12 (every 5 s) and 11 (every 10 s) over the first half hour;
// record numbers from `firstRec`, value ranges from `base`.
std::string Rows(int firstRec, int fromSecond, int base) {
    std::string rows;
    int rec = firstRec;
    // Twenty samples every 5 s cover 100 s, so the nine rows of item 12 follow one another without
    // a gap over 900 s. Item 11 has five rows, every 10 s, and each covers 200 s.
    for (int s = fromSecond; s < fromSecond + 900; s += 100)
        rows += Row(rec++, 12, s, 5, base + s);
    for (int s = fromSecond; s < fromSecond + 900; s += 200)
        rows += Row(rec++, 11, s, 10, base + 2 * s);
    return rows;
}

class ArchivesVerbTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(std::string(TESTS_SOURCE_DIR) + "/app/fixtures/trendview.INI");
        std::string ini((std::istreambuf_iterator<char>(in)), {});
        // DirStorici is added before @DBPATH@ is replaced, so the archives folder also ends up
        // under the test's temporary folder.
        Replace(ini, "DBPath=@DBPATH@", "DBPath=@DBPATH@\nDirStorici=@DBPATH@/Storici");
        Replace(ini, "@DBPATH@", dir.Path().string());
        Replace(ini, "@DATALOG@", "PLANT");
        Replace(ini, "@DATALOGTABLE@", "Dorevoz");
        std::ofstream(dir.File("trendview.INI"), std::ios::binary) << ini;
        ASSERT_EQ(CreateTableInFile(dir.File("VELA.MDB"), "LOG_INFO"), 0);
        // CreateTableInFile must return 0 for each table it makes.
        for (const char* table : {"DOREVOZ", "TRENDH", "TRENDD", "ITEMS", "LOG_CFGD", "TBL_AREE",
                                  "TBL_TIPOVAL", "TBL_STAZIONI", "FASI", "COLORI"})
            ASSERT_EQ(CreateTableInFile(dir.File("PLANT.MDB"), table), 0) << table;
        RunSql(dir.File("PLANT.MDB"),
               FileBytes(std::string(TESTS_SOURCE_DIR) + "/trenddata/fixtures/plant.sql"));
        // The empty model archive and the two archives the tests fill, each made with the tables
        // MakeArchive creates.
        for (const char* file :
             {"Modello/storico_vuoto.mdb", "Storici/20260314_A.mdb", "Storici/20260314_B.mdb"})
            MakeArchive(file);
    }

    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        // The search resumes after the inserted text. Otherwise a replacement that contains
        // `from`, as the DBPath one does, would be found and replaced again without end.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    void MakeArchive(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
        for (const char* table : {"COLORI", "FASI", "DOREVOZ"})
            ASSERT_EQ(CreateTableInFile(dir.File(name), table), 0) << table;
    }

    struct Result {
        int exitCode = -1;
        std::string out;
        std::string err;
    };

    Result Run(const QStringList& arguments) {
        QProcess process;
        // The verb's temporary folders go to a folder of the test's own.
        std::filesystem::create_directories(dir.File("tmp"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // TMPDIR sends the program's temporary files into the test folder, where the test checks
        // that the verb's working database is gone.
        environment.insert("TMPDIR", QString::fromStdString(dir.File("tmp")));
        process.setProcessEnvironment(environment);
        process.start(TRENDVIEW_EXE,
                      QStringList{"--home", QString::fromStdString(dir.Path().string())} +
                          arguments);
        // Waits sixty seconds at most. The exit code and both output streams are read once the
        // process has ended.
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    Result Samples(const QStringList& more = {}) {
        // Exports trend 1 as samples to standard output, from 10:00 on 14 March 2026; `more` adds
        // options.
        return Run(QStringList{"export", "1", "--start", "14/03/2026 10:00", "--span", "60",
                               "--format", "samples", "-o", "-"} +
                   more);
    }

    TempDir dir;
};

TEST_F(ArchivesVerbTest, ExportReadsTheMergedArchivesAsTheDataLog) {
    // The first quarter of an hour in A, the second in B; B's record numbers
    // clash with A's and B repeats A's last rows.
    const std::string first = Rows(1, 0, 0);
    // Uses the same record numbers as the first quarter, so they clash once the archives are
    // merged.
    const std::string second = Rows(1, 900, 0);
    // In the current data log, the second quarter takes record numbers from 100, so one table
    // holds both quarters without a clash.
    RunSql(dir.File("PLANT.MDB"), "BEGIN;" + first + Rows(100, 900, 0) + "COMMIT;");
    const Result current = Samples();
    ASSERT_EQ(current.exitCode, 0) << current.err;
    RunSql(dir.File("PLANT.MDB"), "DELETE FROM DOREVOZ;");
    RunSql(dir.File("Storici/20260314_A.mdb"), "BEGIN;" + first + "COMMIT;");
    RunSql(dir.File("Storici/20260314_B.mdb"),
           "BEGIN;" + second + Row(50, 12, 800, 5, 800) + "COMMIT;");
    // Kept to show the export leaves the archive unchanged, byte for byte.
    const std::string archiveBytes = FileBytes(dir.File("Storici/20260314_A.mdb"));

    const Result merged = Samples({"--archives", "20260314_A.mdb,20260314_B.mdb"});
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_EQ(merged.out, current.out);
    EXPECT_EQ(FileBytes(dir.File("Storici/20260314_A.mdb")), archiveBytes);
    EXPECT_FALSE(std::filesystem::exists(dir.File("dbStorico.mdb")))
        << "the installation's working database is the viewer's";
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("tmp")))
        EXPECT_EQ(entry.path().filename().string().find("trendview-archives"), std::string::npos)
            << "the verb's working database goes";
    // With DOREVOZ emptied, a plain export differs, showing that the matching output above came
    // from the archives.
    EXPECT_NE(Samples().out, current.out) << "the current data log is empty";
}

TEST_F(ArchivesVerbTest, RenderDrawsOneArchive) {
    RunSql(dir.File("Storici/20260314_A.mdb"), Rows(1, 0, 0));
    const Result result = Run({"render", "1", "--start", "14/03/2026 10:00", "--span", "60",
                               "--archives", "20260314_A.mdb", "-o", dir.File("a.png").c_str()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(std::filesystem::exists(dir.File("a.png")));
}

struct BadArchiveCase {
    const char* name;
    const char* archives;
    int exitCode;
    const char* told; // in the line on standard error
};

// Names the case in gtest's output.
void PrintTo(const BadArchiveCase& value, std::ostream* out) {
    *out << value.name;
}

class BadArchiveTest : public ArchivesVerbTest,
                       public ::testing::WithParamInterface<BadArchiveCase> {};

TEST_P(BadArchiveTest, EndsWithOneLine) {
    const BadArchiveCase& bad = GetParam();
    // A file in the archives folder that is not a database, for the NotADatabase case.
    std::ofstream(dir.File("Storici/20260315_note.txt")) << "not a database";
    const Result result = Samples({"--archives", bad.archives});
    EXPECT_EQ(result.exitCode, bad.exitCode) << result.err;
    EXPECT_NE(result.err.find(bad.told), std::string::npos) << result.err;
    // Exactly one line on standard error: its only newline is the last character.
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    EXPECT_EQ(result.out, "");
}

// A missing or unreadable archive ends with exit code 1 and names the file. A path or an empty
// name in the list ends with 2 and names the option.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadArchiveTest,
    ::testing::Values(BadArchiveCase{"Missing", "20260314_A.mdb,20260316.mdb", 1, "20260316.mdb"},
                      BadArchiveCase{"NotADatabase", "20260315_note.txt", 1, "20260315_note.txt"},
                      BadArchiveCase{"APath", "../PLANT.MDB", 2, "--archives"},
                      BadArchiveCase{"AnEmptyName", "20260314_A.mdb,", 2, "--archives"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv::test
