/*
 * Tests BuildHistoricalDb, which writes a working database at a target path from an empty model
 * and a list of archives, merging the COLORI, FASI and DOREVOZ rows of every archive into it. The
 * fixture builds each file in a temporary folder with CreateTableInFile and raw SQL. The tests
 * then read results back with SQL queries and compare raw bytes to show the archives are only
 * read. Success is an empty optional. A failure names the file, an error number and a description,
 * and it must leave an earlier target as it was and no .part file.
 */
#include "platform/CreateTable.h"
#include "platform/DbErrorNumbers.h"
#include "platform/SqliteTestFiles.h"
#include "trenddata/HistoricalDb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tv {
namespace {

using test::FileBytes;
using test::QueryText;
using test::RunSql;
using test::TempDir;
using test::WriteFile;

// One data-log row: record number, station, start, item and its first sample.
std::string DataLogRow(int rec, int station, const std::string& start, int item, double d01) {
    // LOG_START and LOG_END get the same text and I_USED is 1, so each row carries exactly one
    // sample, in D01, at a 10 s period.
    return "INSERT INTO DOREVOZ (LOG_REC, LOG_START, LOG_END, LOG_STAZ, I_COD, I_FREQ, I_USED, "
           "D01) VALUES (" +
           std::to_string(rec) + ", '" + start + "', '" + start + "', " + std::to_string(station) +
           ", " + std::to_string(item) + ", 10, 1, " + std::to_string(d01) + ");";
}

// Every data-log row as "rec|station|start|item|d01", in record order.
std::string DataLogDump(const std::string& file) {
    // The inner query orders rows by record number and the outer one joins the lines with single
    // spaces, so two files with the same rows give equal text.
    return QueryText(file, "SELECT group_concat(line, ' ') FROM (SELECT LOG_REC || '|' || "
                           "LOG_STAZ || '|' || LOG_START || '|' || I_COD || '|' || D01 AS line "
                           "FROM DOREVOZ ORDER BY LOG_REC)");
}

std::string Count(const std::string& file, const std::string& table) {
    return QueryText(file, "SELECT count(*) FROM " + table);
}

// Public: the failure cases below prepare their files through it.
class HistoricalDbTest : public ::testing::Test {
public:
    void SetUp() override {
        // SetUp runs before every test, giving each one its own empty model with the three tables
        // and a target path in its own temporary folder.
        model = MakeDatabase("Modello/storico_vuoto.mdb", "");
        target = dir.File("dbStorico.mdb");
    }

    // A database with the three archive tables and the rows of `script`.
    std::string MakeDatabase(const std::string& name, const std::string& script,
                             const std::vector<std::string>& tables = {"COLORI", "FASI",
                                                                       "DOREVOZ"}) {
        const std::string file = dir.File(name);
        // Names such as Modello/storico_vuoto.mdb need their folder made before the tables are
        // created.
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        for (const std::string& table : tables)
            EXPECT_EQ(CreateTableInFile(file, table), 0) << table;
        if (!script.empty())
            RunSql(file, script);
        return file;
    }

    std::string MakeArchive(const std::string& name, const std::string& rows) {
        // Every archive gets one COLORI row and one FASI row, so merging two archives gives two of
        // each.
        return MakeDatabase(name, "INSERT INTO COLORI VALUES (40, 1, 255, 'Carico', 0);"
                                  "INSERT INTO FASI VALUES (40, '2005-03-14 06:00:00', "
                                  "'2005-03-14 07:00:00', 1);" +
                                      rows);
    }

    TempDir dir;
    std::string model;
    std::string target;
};

TEST_F(HistoricalDbTest, OneArchiveIsCopiedAsItIs) {
    const std::string archive =
        MakeArchive("20050314_A.mdb", DataLogRow(7, 1, "2005-03-14 06:00:00", 3, 1.5) +
                                          DataLogRow(9, 2, "2005-03-14 06:00:00", 3, 2.5));
    const std::string before = FileBytes(archive);
    // An empty optional means success, and record numbers 7 and 9 survive as they are when nothing
    // clashes.
    ASSERT_EQ(BuildHistoricalDb(target, model, {archive}), std::nullopt);
    EXPECT_EQ(DataLogDump(target), DataLogDump(archive));
    EXPECT_EQ(Count(target, "COLORI"), "1");
    EXPECT_EQ(Count(target, "FASI"), "1");
    EXPECT_EQ(FileBytes(archive), before) << "the archive is only read";
}

TEST_F(HistoricalDbTest, SeveralArchivesGiveTheUnionWithoutLosingARow) {
    const std::string first =
        MakeArchive("20050314_A.mdb", DataLogRow(1, 1, "2005-03-14 06:00:00", 3, 1.0) +
                                          DataLogRow(2, 1, "2005-03-14 06:03:20", 3, 2.0));
    // Record 2 clashes with the first archive's; record 8 repeats record 1.
    const std::string second =
        MakeArchive("20050321_B.mdb", DataLogRow(2, 1, "2005-03-21 06:00:00", 3, 3.0) +
                                          DataLogRow(5, 1, "2005-03-21 06:03:20", 3, 4.0) +
                                          DataLogRow(8, 1, "2005-03-14 06:00:00", 3, 9.0));
    const std::string firstBytes = FileBytes(first);
    const std::string secondBytes = FileBytes(second);
    ASSERT_EQ(BuildHistoricalDb(target, model, {first, second}), std::nullopt);
    // Records 1 and 2 of the first archive keep their numbers, and so does record 5 of the second.
    // The second archive's clashing record 2 appears as 6, with its own start and value 3.0.
    // Record 8, which has the same station, start and item as record 1, is absent, as its missing
    // 9.0 shows.
    EXPECT_EQ(DataLogDump(target), "1|1|2005-03-14 06:00:00|3|1.0 2|1|2005-03-14 06:03:20|3|2.0 "
                                   "5|1|2005-03-21 06:03:20|3|4.0 6|1|2005-03-21 06:00:00|3|3.0");
    EXPECT_EQ(Count(target, "COLORI"), "2");
    EXPECT_EQ(Count(target, "FASI"), "2");
    EXPECT_EQ(FileBytes(first), firstBytes);
    EXPECT_EQ(FileBytes(second), secondBytes);
}

TEST_F(HistoricalDbTest, NoArchiveGivesTheEmptyModel) {
    ASSERT_EQ(BuildHistoricalDb(target, model, {}), std::nullopt);
    EXPECT_EQ(Count(target, "DOREVOZ"), "0");
    EXPECT_EQ(Count(target, "FASI"), "0");
}

TEST_F(HistoricalDbTest, AnEarlierWorkingCopyIsReplaced) {
    const std::string archive =
        MakeArchive("20050314_A.mdb", DataLogRow(1, 1, "2005-03-14 06:00:00", 3, 1.0));
    // A target holding bytes that are not a database is replaced, not opened.
    WriteFile(target, "an earlier working copy");
    ASSERT_EQ(BuildHistoricalDb(target, model, {archive}), std::nullopt);
    EXPECT_EQ(Count(target, "DOREVOZ"), "1");
}

// A failure of the build: what the test breaks and which file is blamed.
struct FailureCase {
    // Builds the archive list for one case from the fixture and a good archive, so each case can
    // make its own bad files.
    const char* name;
    std::function<std::vector<std::string>(HistoricalDbTest&, const std::string& good)> archives;
    const char* blamed; // "archive", "model" or "target"
    int number;
};

void PrintTo(const FailureCase& value, std::ostream* out) {
    *out << value.name;
}

class HistoricalDbFailureTest : public HistoricalDbTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HistoricalDbFailureTest, NamesTheFileAndLeavesNoPartialCopy) {
    const FailureCase& failure = GetParam();
    const std::string good =
        MakeArchive("20050301_ok.mdb", DataLogRow(1, 1, "2005-03-01 06:00:00", 3, 1.0));
    const std::vector<std::string> archives = failure.archives(*this, good);
    WriteFile(target, "an earlier working copy");
    const std::optional<HistoricalDbFailure> result = BuildHistoricalDb(target, model, archives);
    ASSERT_TRUE(result.has_value());
    // A blame of "archive" points at the last file of the list, so each case puts its faulty file
    // last.
    const std::string blamed = std::string(failure.blamed) == "model"    ? model
                               : std::string(failure.blamed) == "target" ? target
                                                                         : archives.back();
    EXPECT_EQ(result->file, blamed);
    EXPECT_EQ(result->number, failure.number) << result->description;
    EXPECT_FALSE(result->description.empty());
    // The earlier target bytes must survive a failed build unchanged.
    EXPECT_EQ(FileBytes(target), "an earlier working copy") << "left as it was";
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    EXPECT_EQ(DataLogDump(good), "1|1|2005-03-01 06:00:00|3|1.0") << "the archive is untouched";
}

std::vector<std::string> Alone(std::string file) {
    return {std::move(file)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HistoricalDbFailureTest,
    ::testing::Values(
        FailureCase{"ZeroByteArchiveAlone",
                    [](HistoricalDbTest& t, const std::string&) {
                        // A zero-byte file is not a database.
                        WriteFile(t.dir.File("20050302.mdb"), "");
                        return Alone(t.dir.File("20050302.mdb"));
                    },
                    "archive", dberr::NotADatabase},
        FailureCase{"TextFileMerged",
                    [](HistoricalDbTest& t, const std::string& good) {
                        WriteFile(t.dir.File("20050302.txt"), "not a database at all");
                        return std::vector<std::string>{good, t.dir.File("20050302.txt")};
                    },
                    "archive", dberr::NotADatabase},
        FailureCase{"ArchiveWithoutPhasesAlone",
                    [](HistoricalDbTest& t, const std::string&) {
                        // Without FASI the archive exists but lacks a table the build reads.
                        return Alone(t.MakeDatabase("20050303.mdb", "", {"COLORI", "DOREVOZ"}));
                    },
                    "archive", dberr::NoSuchTable},
        FailureCase{"ArchiveWithoutDataLogMerged",
                    [](HistoricalDbTest& t, const std::string& good) {
                        return std::vector<std::string>{
                            good, t.MakeDatabase("20050303.mdb", "", {"COLORI", "FASI"})};
                    },
                    "archive", dberr::NoSuchTable},
        FailureCase{"ArchiveDeletedMerged",
                    [](HistoricalDbTest& t, const std::string& good) {
                        // This path is never written, so the file does not exist.
                        return std::vector<std::string>{good, t.dir.File("20050304.mdb")};
                    },
                    "archive", dberr::FileNotFound},
        FailureCase{"ModelMissing",
                    [](HistoricalDbTest& t, const std::string& good) {
                        std::filesystem::remove(t.model);
                        // With the model removed, both archives in the list are good, so the
                        // failure can only be the model's.
                        return std::vector<std::string>{good, good};
                    },
                    "model", dberr::FileNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoricalDbTest, AFolderThatCannotHoldTheWorkingCopyIsNamed) {
    const std::string archive =
        MakeArchive("20050314_A.mdb", DataLogRow(1, 1, "2005-03-14 06:00:00", 3, 1.0));
    // The target's folder does not exist, and the description must name the path.
    const std::string nowhere = dir.File("missing/dbStorico.mdb");
    const std::optional<HistoricalDbFailure> result = BuildHistoricalDb(nowhere, model, {archive});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->number, dberr::CannotOpenFile) << result->description;
    EXPECT_NE(result->description.find("missing/dbStorico.mdb"), std::string::npos)
        << result->description;
}

} // namespace
} // namespace tv
