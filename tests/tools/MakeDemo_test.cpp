/*
 * Tests the make-demo command of the trendview program and the generator behind it. Most checks
 * share one demo installation: SharedDemo runs the built executable once per build into a folder
 * beside it, under a lock, and caches its output and timing. The MakeDemoInstallation fixture then
 * reads that installation's INI files, pictures and SQLite databases through SqliteProbe, the INI
 * readers and the engine layer. The remaining tests call MakeDemo and RunMakeDemo in process in
 * temporary folders to check refusal, --force, --days and bad arguments. The last tests run
 * DemoDataLog on small plans.
 */
#include "demo/DemoDataLog.h"
#include "demo/DemoFiles.h"
#include "demo/DemoPlant.h"
#include "demo/MakeDemo.h"
#include "platform/CreateTable.h"
#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "platform/IniFile.h"

#include "SqliteProbe.h"

#include <QImage>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Exit code and captured output of one child run; exitCode keeps -1 unless a run or the cached
// run.txt sets it.
struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Waits at most 300000 ms (five minutes). A run that does not finish in time is recorded as a
// failed expectation, but whatever exit code and output QProcess holds is still returned.
ProcessResult RunTrendview(const QStringList& arguments) {
    QProcess process;
    process.start(TRENDVIEW_EXE, arguments);
    EXPECT_TRUE(process.waitForFinished(300000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Wraps the ISO text of a fractional day number in single quotes, so it can be compared as an SQL
// string literal with the ISO text stored in LOG_START and LOG_END.
std::string Iso(double day) {
    return "'" + tv::ToIsoDateTime(day) + "'";
}

// The statements the viewer runs, as the engine hands them to SQLite.
std::string PenQuery(int trend) {
    // Only the first column (I_COD) and the last (ELAB_TYPE) are read through Pens. Ordering by
    // ELAB_TYPE descending puts a pen of type 2 before pens of type 1, which is why the tests find
    // the phase item first.
    const std::string code = std::to_string(trend);
    return "SELECT T.I_COD ,T.I_COL, T.I_COLLOW, T.I_COLHIGH, T.I_STYLE, T.I_WIDTH, I.PV_NAME, "
           "I.PV_IND_1, L.ACQ_FREQ, I.AREA_COD, I.I_TYPE, I.I_DEC, I.RANGE_MIN, I.RANGE_MAX, "
           "I.WARN_LOW, I.WARN_HIGH, I.I_FORMAT, I.PLC_MIN, I.PLC_MAX, I.ACQ_STAZ , "
           "I.PV_DATATYPE , L.ELAB_TYPE  FROM LOG_CFGD L, TRENDD T, ITEMS I WHERE T.T_COD = " +
           code +
           " AND I.I_COD = T.I_COD and l.I_COD = I.I_COD order by L.ELAB_TYPE desc, "
           "I.PV_IND_1";
}

// For station 1 and items {2, 5}, the text ends "LOG_STAZ = 1 ) AND (I_COD = 2 OR I_COD = 5 )
// ORDER BY LOG_START". With no items, the final " )" closes the first parenthesis and no item
// filter is applied.
std::string DataLogQuery(double start, double span, int station, const std::vector<int>& items) {
    std::string sql = "SELECT * FROM Dorevoz WHERE (LOG_START >= " + Iso(start) +
                      " AND LOG_END <= " + Iso(start + span) +
                      " AND LOG_STAZ = " + std::to_string(station);
    for (std::size_t p = 0; p < items.size(); ++p)
        sql += (p == 0 ? " ) AND (" : " OR ") + std::string("I_COD = ") + std::to_string(items[p]);
    return sql + " ) ORDER BY LOG_START";
}

// Splits a result row on '|', keeping inner empty fields: "a||b" gives {"a", "", "b"}. An empty
// row gives no fields at all.
std::vector<std::string> Split(const std::string& row) {
    std::vector<std::string> fields;
    std::stringstream in(row);
    for (std::string field; std::getline(in, field, '|');)
        fields.push_back(field);
    // getline yields nothing after a final separator, so without this step "a|b|" would give {"a",
    // "b"} and lose its empty last column.
    if (!row.empty() && row.back() == '|')
        fields.push_back("");
    return fields;
}

// ---- one demo installation shared by the checks below ----------------------

std::string ReadText(const fs::path& file) {
    // A file that cannot be opened yields an empty string, which SharedDemo relies on when run.txt
    // does not exist yet.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& file, const std::string& text) {
    // Truncates and rewrites the file; a failed write is not reported.
    std::ofstream(file, std::ios::binary) << text;
}

// What one run of make-demo left: its folder, its output, and the time
// around it.
struct DemoRun {
    // The installation folder passed to make-demo, one level below the lock and cache files.
    fs::path home;
    // before and after are tv::Now() day numbers taken around the run; they bound the newest time
    // the data log may hold.
    double before = 0;
    double after = 0;
    ProcessResult process;
};

// make-demo takes seconds and ctest runs every test in a process of its own,
// so one installation serves all of them: made once per build of the program,
// in a folder beside it, under a lock for tests that run in parallel.
DemoRun SharedDemo() {
    const fs::path exe(TRENDVIEW_EXE);
    const fs::path root = exe.parent_path() / "make-demo-test";
    QLockFile lock(QString::fromStdString(root.string() + ".lock"));
    // Matches the five-minute wait of RunTrendview, so a lock left behind by a crashed test
    // process is taken over only after a run could have finished.
    lock.setStaleLockTime(300000);
    EXPECT_TRUE(lock.lock());
    // The executable's modification time in clock ticks identifies the build; a rebuild changes it
    // and forces a new installation.
    const std::string build = std::to_string(fs::last_write_time(exe).time_since_epoch().count());
    DemoRun run{root / "demo"};
    std::istringstream stamp(ReadText(root / "run.txt"));
    std::string madeBy;
    // The cache is reused only when all four values parse and the stamp names this build. A
    // missing or truncated run.txt fails the extraction and falls through to a new run. A failed
    // run is cached like a good one.
    if (stamp >> madeBy >> run.before >> run.after >> run.process.exitCode && madeBy == build) {
        run.process.out = ReadText(root / "out.txt");
        run.process.err = ReadText(root / "err.txt");
        return run;
    }
    // Clears the old installation first, since make-demo refuses a folder that is not empty (see
    // RefusesAFolderThatIsNotEmpty).
    fs::remove_all(root);
    fs::create_directories(root);
    run.before = tv::Now();
    run.process = RunTrendview({"make-demo", QString::fromStdString(run.home.string())});
    run.after = tv::Now();
    WriteText(root / "out.txt", run.process.out);
    WriteText(root / "err.txt", run.process.err);
    std::ostringstream text;
    // Seventeen significant digits let the reread before and after equal the written doubles
    // exactly. The field order written here must match the extraction order in the cache check
    // above.
    text.precision(17);
    text << build << " " << run.before << " " << run.after << " " << run.process.exitCode << "\n";
    WriteText(root / "run.txt", text.str());
    // The lock is released when QLockFile is destroyed on return, after all cache files are
    // written.
    return run;
}

// Every test of this fixture reads the static fields, which SetUpTestSuite fills once per test
// program from the shared installation.
class MakeDemoInstallation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const DemoRun demo = SharedDemo();
        home_ = demo.home;
        before_ = demo.before;
        after_ = demo.after;
        run_ = demo.process;
    }

    // The data log, the file most checks open.
    static fs::path DataLog() { return home_ / "DB_TREND" / "DATALOG.MDB"; }
    static std::string Ini(const std::string& section, const std::string& key) {
        // A missing key reads as an empty string, so a missing value fails the equality checks
        // instead of throwing.
        return tv::ReadIniValue(section, key, (home_ / "trendview.INI").string()).value_or("");
    }
    // A folder of the INI file: written relative to the installation.
    static fs::path IniPath(const std::string& section, const std::string& key) {
        // An absolute path would make the installation depend on where it was made; the relative
        // path is joined to home_ before use.
        const fs::path path = Ini(section, key);
        EXPECT_TRUE(path.is_relative()) << key << " = " << path;
        return home_ / path;
    }
    // The pens of a trend as the pen query returns them: item codes, phase
    // item first.
    static std::vector<std::vector<std::string>> Pens(const SqliteProbe& db, int trend) {
        // Each pen is one split row, with I_COD at index 0 and ELAB_TYPE at the back.
        std::vector<std::vector<std::string>> pens;
        for (const std::string& row : db.Rows(PenQuery(trend)))
            pens.push_back(Split(row));
        return pens;
    }

    static fs::path home_;
    static double before_;
    static double after_;
    static ProcessResult run_;
};

fs::path MakeDemoInstallation::home_;
double MakeDemoInstallation::before_ = 0;
double MakeDemoInstallation::after_ = 0;
ProcessResult MakeDemoInstallation::run_;

TEST_F(MakeDemoInstallation, ReportsWhatItWroteAndHowToStart) {
    ASSERT_EQ(run_.exitCode, 0) << run_.err;
    // Argument complaints name make-demo on the error stream, as the parameterised cases below
    // check, so its absence means the arguments were accepted.
    EXPECT_EQ(run_.err.find("make-demo"), std::string::npos) << run_.err;
    EXPECT_NE(run_.out.find("trendview --home " + home_.string()), std::string::npos) << run_.out;
    EXPECT_NE(run_.out.find("DB_TREND/DATALOG.MDB"), std::string::npos) << run_.out;
}

TEST_F(MakeDemoInstallation, IniFileHasEverySection) {
    const fs::path dbPath = IniPath("Global", "DBPath");
    EXPECT_TRUE(fs::is_directory(dbPath)) << dbPath;
    EXPECT_TRUE(fs::is_directory(IniPath("Global", "DirStorici")));
    EXPECT_EQ(Ini("App", "Station"), "1");
    EXPECT_EQ(Ini("App", "MinFreq"), "10");
    EXPECT_EQ(Ini("App", "Refresh"), "60");
    EXPECT_EQ(Ini("Intl", "sDecimal"), ",");
    EXPECT_EQ(Ini("StartUp", "StartUpMode"), "1");
    EXPECT_EQ(Ini("Multilanguage", "Language"), "1");
    // The language database is the folder of Multilanguage/DBPath joined with the file name of
    // Multilanguage/DBName.
    const fs::path language = IniPath("Multilanguage", "DBPath") / Ini("Multilanguage", "DBName");
    EXPECT_TRUE(fs::exists(language)) << language;
}

// Every logical table of the table list exists in the database it names.
TEST_F(MakeDemoInstallation, TableListNamesExistingTables) {
    // Entries are numbered 0 to count inclusive, so Tables = 10 means eleven entries. Each DBName
    // gets ".MDB" appended and is looked up in the DBPath folder.
    const int count = std::stoi(Ini("Global", "Tables"));
    std::set<std::string> tables;
    for (int n = 0; n <= count; ++n) {
        const std::string k = std::to_string(n);
        EXPECT_EQ(Ini("Tables", "DBType" + k), "0");
        const fs::path file = IniPath("Global", "DBPath") / (Ini("Tables", "DBName" + k) + ".MDB");
        const std::string table = Ini("Tables", "TblName" + k);
        ASSERT_TRUE(fs::exists(file)) << file;
        SqliteProbe db(file);
        // sqlite_master is matched without regard to case, while the set check below is
        // case-sensitive, so the INI must spell the listed names exactly.
        EXPECT_EQ(db.Value("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '" +
                           table + "' COLLATE NOCASE"),
                  "1")
            << table;
        tables.insert(table);
    }
    for (const char* table : {"LOG_INFO", "Dorevoz", "TRENDH", "TRENDD", "ITEMS", "LOG_CFGD",
                              "TBL_AREE", "TBL_TIPOVAL", "TBL_STAZIONI", "FASI", "COLORI"})
        EXPECT_TRUE(tables.count(table)) << table;
}

TEST_F(MakeDemoInstallation, LogosNamedByTheIniAreReadablePictures) {
    // A QImage is null when the file is missing or cannot be decoded, which covers both a wrong
    // INI name and a broken picture.
    for (const char* key : {"Logo1", "Logo2", "sProgramImage"}) {
        const fs::path file = home_ / "IMAGES" / Ini("StartUp", key);
        EXPECT_FALSE(QImage(QString::fromStdString(file.string())).isNull()) << file;
    }
    for (const char* icon : {"CRITICAL.BMP", "QUEST.BMP", "EXCLAM.BMP", "INFORM.BMP"})
        EXPECT_FALSE(QImage(QString::fromStdString((home_ / "PROJECT" / icon).string())).isNull())
            << icon;
}

TEST_F(MakeDemoInstallation, ViewFileListsTheTrendsByCode) {
    const std::string view = (home_ / "PROJECT" / "VIEWHELP.DBV").string();
    // The view file is read with the same INI reader as trendview.INI.
    auto value = [&](const char* section, const char* key) {
        return tv::ReadIniValue(section, key, view).value_or("");
    };
    EXPECT_EQ(value("View Info", "FieldsNum"), "3");
    EXPECT_EQ(value("View Info", "TblName"), "TRENDH");
    // The statement the view builds, and the table-list entry it names.
    const std::string sql =
        "SELECT " + value("SQL", "Select") + " ORDER BY " + value("SQL", "Orderby");
    EXPECT_EQ(sql, "SELECT T_COD, T_NAME, T_NOTE FROM TRENDH ORDER BY T_COD");
    // The view points at table-list entry 2 by its database name, so it reads the same file as
    // DataLog().
    EXPECT_EQ(value("View Info", "DBName"), Ini("Tables", "DBName2"));
    SqliteProbe db(DataLog());
    const auto rows = db.Rows(sql);
    ASSERT_GE(rows.size(), 6u);
    // The codes must be exactly 1, 2, 3 and so on in order, with no gaps.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Split(rows[i])[0], std::to_string(i + 1));
}

// The 54-digit entries decode, with the rules of the users file, to five
// rights digits and a password of at most nine characters.
TEST_F(MakeDemoInstallation, UsersFileHoldsValidEncodedAccounts) {
    const tv::IniFile users(ReadText(home_ / "USERS.INI"));
    int accounts = 0;
    for (const char* name : {"Operatore", "Capoturno", "Manutenzione"}) {
        const std::string value = users.Value("Users", name).value_or("");
        ASSERT_TRUE(std::regex_match(value, std::regex("[0-9A-Fa-f]{54}"))) << name << " " << value;
        // The 54 digits form eighteen three-digit hex groups, with group g at offset 3 * (g - 1).
        // Groups 6 and 7 are the two keys.
        auto group = [&](int g) { return std::stoi(value.substr(3 * (g - 1), 3), nullptr, 16); };
        const int k1 = group(6);
        const int k2 = group(7);
        // A right digit is its group minus k1: with group 6 = 0x041 (65) and group 1 = 0x044 (68),
        // the first digit is 3.
        for (int g = 1; g <= 5; ++g) {
            EXPECT_GE(group(g) - k1, 0);
            EXPECT_LE(group(g) - k1, 9);
        }
        std::string password;
        for (int g = 8; g <= 16; ++g)
            password += static_cast<char>(group(g) - k2);
        // When every character is a space, find_last_not_of returns npos, npos + 1 wraps to 0, and
        // the whole string is erased, so the check below fails on the empty password.
        password.erase(password.find_last_not_of(' ') + 1);
        EXPECT_TRUE(std::regex_match(password, std::regex("[A-Z0-9]{1,9}"))) << password;
        ++accounts;
    }
    EXPECT_EQ(accounts, 3);
}

// ---- the trend definitions ---------------------------------------------------

TEST_F(MakeDemoInstallation, TrendsHaveThreeToEightPensAndAPhaseItemAtMostOnce) {
    SqliteProbe db(DataLog());
    const auto trends = db.Rows("SELECT T_COD FROM TRENDH ORDER BY T_COD");
    ASSERT_GE(trends.size(), 6u);
    for (const std::string& code : trends) {
        // Each code must appear in TRENDH exactly once.
        EXPECT_EQ(db.Rows("SELECT * FROM TRENDH WHERE T_COD =" + code).size(), 1u);
        int phases = 0;
        int curves = 0;
        for (const auto& pen : Pens(db, std::stoi(code)))
            (pen.back() == "2" ? phases : curves)++;
        EXPECT_GE(curves, 3) << "trend " << code;
        EXPECT_LE(curves, 8) << "trend " << code;
        EXPECT_LE(phases, 1) << "trend " << code;
    }
}

TEST_F(MakeDemoInstallation, ItemsSpanAreasTypesStationsAndDataTypes) {
    SqliteProbe db(DataLog());
    EXPECT_GE(db.Number("SELECT count(*) FROM ITEMS"), 35);
    EXPECT_EQ(db.Value("SELECT count(DISTINCT AREA_COD) FROM ITEMS"), "3");
    EXPECT_EQ(db.Value("SELECT count(DISTINCT I_TYPE) FROM ITEMS"), "3");
    EXPECT_EQ(db.Value("SELECT count(DISTINCT ACQ_STAZ) FROM ITEMS"), "2");
    // Data types 4 and 5 must occur alongside scaled items with one and with two decimals,
    // matching the scaling rule of SignalsCrossTheirWarningLimits.
    EXPECT_GT(db.Number("SELECT count(*) FROM ITEMS WHERE PV_DATATYPE IN (4, 5)"), 0);
    EXPECT_GT(db.Number("SELECT count(*) FROM ITEMS WHERE PV_DATATYPE NOT IN (4, 5) AND I_DEC = 1"),
              0);
    EXPECT_GT(db.Number("SELECT count(*) FROM ITEMS WHERE PV_DATATYPE NOT IN (4, 5) AND I_DEC = 2"),
              0);
    // Every code has its description, which is the first column of its table.
    for (const auto& [table, column] :
         {std::pair{"TBL_AREE", "AREA_COD"}, std::pair{"TBL_TIPOVAL", "I_TYPE"},
          std::pair{"TBL_STAZIONI", "ACQ_STAZ"}}) {
        // Every code used by ITEMS must have a row under COD_TAB in its lookup table.
        EXPECT_EQ(db.Value(std::string("SELECT count(*) FROM ITEMS WHERE ") + column +
                           " NOT IN (SELECT COD_TAB FROM " + table + ")"),
                  "0")
            << table;
        // cid 0 is the first column of the table.
        EXPECT_EQ(db.Value(std::string("SELECT name FROM pragma_table_info('") + table +
                           "') WHERE cid = 0"),
                  "DESCRIZIONE");
    }
}

// ---- the data log --------------------------------------------------------------

TEST_F(MakeDemoInstallation, DataLogReachesTheMinuteOfTheRunAndSpansThirtyDays) {
    SqliteProbe db(DataLog());
    // The generator leaves the data log in WAL mode, which is why -wal and -shm files appear
    // beside it while tests read it.
    EXPECT_EQ(db.Value("PRAGMA journal_mode"), "wal");
    // TT101 is sampled every 10 s by station 1.
    const double last =
        *tv::ParseIsoDateTime(db.Value("SELECT max(LOG_END) FROM DOREVOZ WHERE I_COD = 2"));
    // Rounds the start of the run down to a whole minute: before = 0.50070 gives 721.008 minutes,
    // so 721 / 1440 = 0.500694. The 1e-6 allows for the rounding of ISO text.
    EXPECT_GE(last, std::floor(before_ * 1440) / 1440 - 1e-6);
    EXPECT_LE(last, after_);
    const double first = *tv::ParseIsoDateTime(db.Value("SELECT min(LOG_START) FROM DOREVOZ"));
    // The earliest start of any item lies exactly 30 days before the last end of item 2.
    EXPECT_NEAR(last - first, 30.0, 1e-6);
    EXPECT_GT(db.Number("SELECT count(*) FROM DOREVOZ"), 400000);
    // The list of days of the time-window dialog: 30 days and the day of the run.
    EXPECT_EQ(db.Rows("select distinct strftime('%Y/%m/%d', LOG_START) as DataAcq  from DOREVOZ "
                      "where LOG_START is not null")
                  .size(),
              31u);
}

// The query of a trend window over the last eight hours gives every pen its
// samples, 20 a row, in time order.
TEST_F(MakeDemoInstallation, DataLogQueryFindsEveryPenOfTheLastEightHours) {
    SqliteProbe db(DataLog());
    const double end = *tv::ParseIsoDateTime(db.Value("SELECT max(LOG_END) FROM DOREVOZ"));
    // Only pens of type 1 are queried; the phase item is not stored in DOREVOZ rows for this
    // query.
    for (int trend : {1, 2, 5, 6, 7}) {
        std::vector<int> items;
        for (const auto& pen : Pens(db, trend))
            if (pen.back() == "1")
                items.push_back(std::stoi(pen[0]));
        std::map<int, int> samples;
        std::string previous;
        for (const std::string& row : db.Rows(DataLogQuery(end - 1.0 / 3, 1.0 / 3, 1, items))) {
            const auto fields = Split(row);
            // The test takes column 1 as the start time, column 4 as the item code and column 6 as
            // the sample count. ISO text sorts lexically in time order, so a string comparison
            // checks the ordering.
            EXPECT_LE(previous, fields[1]);
            previous = fields[1];
            // A pen without rows is still created in the map with 0 by operator[] below, and so
            // fails its check.
            samples[std::stoi(fields[4])] += std::stoi(fields[6]);
        }
        for (int item : items)
            EXPECT_GT(samples[item], 8 * 60 * 60 / 30 - 40)
                << "trend " << trend << " item " << item;
    }
}

// Station 1 logged nothing for two hours; station 2 went on.
TEST_F(MakeDemoInstallation, DataLogHasTheTwoHourOutageOfStationOne) {
    SqliteProbe db(DataLog());
    // lag pairs each row of item 2 with the end of the row before it, and any gap longer than an
    // hour (1 / 24 day) counts as a hole.
    const auto holes =
        db.Rows("SELECT previous, LOG_START FROM (SELECT LOG_START, lag(LOG_END) OVER (ORDER BY "
                "LOG_START) AS previous FROM DOREVOZ WHERE I_COD = 2) WHERE julianday(LOG_START) - "
                "julianday(previous) > 1.0 / 24");
    ASSERT_EQ(holes.size(), 1u);
    const auto hole = Split(holes[0]);
    const double from = *tv::ParseIsoDateTime(hole[0]);
    const double to = *tv::ParseIsoDateTime(hole[1]);
    // A tolerance of 0.01 h is 36 s on the two-hour gap.
    EXPECT_NEAR((to - from) * 24, 2.0, 0.01);
    // The bounds are strict, so the rows that touch the edges of the hole are not counted.
    const std::string inside = " WHERE LOG_START > " + Iso(from) + " AND LOG_START < " + Iso(to);
    EXPECT_EQ(db.Value("SELECT count(*) FROM DOREVOZ" + inside + " AND LOG_STAZ = 1"), "0");
    EXPECT_GT(db.Number("SELECT count(*) FROM DOREVOZ" + inside + " AND LOG_STAZ = 2"), 0);
    // The rows cut by the outage are shorter than twenty samples.
    EXPECT_LT(
        db.Number("SELECT I_USED FROM DOREVOZ WHERE I_COD = 2 AND LOG_END = '" + hole[0] + "'"),
        20);
}

TEST_F(MakeDemoInstallation, DataLogHasShortRowsAndNullSamples) {
    SqliteProbe db(DataLog());
    EXPECT_GT(db.Number("SELECT count(*) FROM DOREVOZ WHERE I_USED < 20"), 0);
    // I_USED always lies between 1 and 20.
    EXPECT_EQ(db.Value("SELECT count(*) FROM DOREVOZ WHERE I_USED < 1 OR I_USED > 20"), "0");
    // Sample k lies at LOG_START + (k - 1) * I_FREQ, the last one at LOG_END.
    EXPECT_EQ(db.Value("SELECT count(*) FROM DOREVOZ WHERE abs((julianday(LOG_END) - "
                       "julianday(LOG_START)) * 86400 - (I_USED - 1) * I_FREQ) > 0.01"),
              "0");
    // Builds one statement of the form "0 + (SELECT ...) + ..." that counts, over all twenty
    // sample columns, the null samples inside the used part of each row.
    std::string nulls = "0";
    for (int k = 1; k <= 20; ++k) {
        const std::string d = tv::SampleColumnName(k);
        nulls += " + (SELECT count(*) FROM DOREVOZ WHERE I_USED >= " + std::to_string(k) + " AND " +
                 d + " IS NULL)";
        // Beyond I_USED nothing is stored.
        EXPECT_EQ(db.Value("SELECT count(*) FROM DOREVOZ WHERE I_USED < " + std::to_string(k) +
                           " AND " + d + " IS NOT NULL"),
                  "0");
    }
    // Some null samples must exist, but fewer than 100 in the whole log.
    const double count = db.Number("SELECT " + nulls);
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 100);
}

// Logged values stay within their item's range and many items cross their
// warning limits, some of them the low one.
TEST_F(MakeDemoInstallation, SignalsCrossTheirWarningLimits) {
    SqliteProbe db(DataLog());
    int above = 0;
    int below = 0;
    // Only curve items (ELAB_TYPE 1) are checked, and only their first sample column D01.
    for (const std::string& row : db.Rows("SELECT I_COD, I_DEC, PV_DATATYPE, RANGE_MIN, RANGE_MAX, "
                                          "WARN_LOW, WARN_HIGH FROM ITEMS I JOIN LOG_CFGD L USING "
                                          "(I_COD) WHERE L.ELAB_TYPE = 1")) {
        const auto f = Split(row);
        // Stored values of other data types are integers scaled by 10 to the power I_DEC: with
        // I_DEC 1, a stored 853 means 85.3. Types 4 and 5 are used as stored.
        const double scale = (f[2] == "4" || f[2] == "5") ? 1.0 : std::pow(10.0, std::stoi(f[1]));
        const auto extremes =
            Split(db.Rows("SELECT min(D01), max(D01) FROM DOREVOZ WHERE I_COD = " + f[0])[0]);
        const double low = std::stod(extremes[0]) / scale;
        const double high = std::stod(extremes[1]) / scale;
        EXPECT_GE(low, std::stod(f[3])) << "item " << f[0];
        EXPECT_LE(high, std::stod(f[4])) << "item " << f[0];
        // A comparison adds 1 or 0 to its counter.
        above += high > std::stod(f[6]);
        below += low < std::stod(f[5]);
    }
    EXPECT_GE(above, 10);
    EXPECT_GE(below, 2);
}

// The viewer's own statements, in the dialect it writes them, through the
// engine layer it reads with.
TEST_F(MakeDemoInstallation, EngineReadsItWithTheViewersStatements) {
    // These statements use Access-style syntax: "=1" without a space, #mm/dd/yyyy hh:nn:ss#
    // literals and Format(); they go through the engine layer rather than straight to SQLite.
    auto db = tv::OpenDatabase(DataLog().string(), false, true, "");
    auto header = db->OpenRecordset("SELECT * FROM TRENDH WHERE T_COD =1");
    ASSERT_FALSE(header->IsEOF());
    EXPECT_EQ(tv::ToText(header->Value("T_NAME")), "Reattore R1 - Temperature");
    auto pens = db->OpenRecordset(PenQuery(1));
    // The first pen row of trend 1 is its phase item, because the pen query sorts ELAB_TYPE in
    // descending order.
    EXPECT_EQ(tv::ToNumber(pens->Value("ELAB_TYPE")), 2);
    auto areas = db->OpenRecordset("SELECT * FROM TBL_AREE", tv::RecordsetType::ReadOnly);
    // FindFirst moves to the first matching row; IsEOF stays false only if a row matched.
    areas->FindFirst("COD_TAB = 2");
    ASSERT_FALSE(areas->IsEOF());
    EXPECT_EQ(tv::ToText(areas->Value(0)), "Servizi ausiliari");

    auto last = db->OpenRecordset("SELECT max(LOG_END) AS LAST_END FROM DOREVOZ");
    const double end = *tv::ParseIsoDateTime(tv::ToText(last->Value(0)));
    // Formats a day number as the #...# date literal the viewer writes.
    auto literal = [](double day) { return "#" + tv::Format(day, "mm/dd/yyyy hh:nn:ss") + "#"; };
    auto rows =
        db->OpenRecordset("SELECT * FROM Dorevoz WHERE (LOG_START >= " + literal(end - 1.0 / 3) +
                          " AND LOG_END <= " + literal(end) +
                          " AND LOG_STAZ = 1 ) AND (I_COD = 2 OR I_COD = 5 ) ORDER BY "
                          "LOG_START");
    long count = 0;
    for (; !rows->IsEOF(); rows->MoveNext(), ++count) {
        // Through the engine, column 1 arrives as a DateValue rather than as text.
        ASSERT_TRUE(std::holds_alternative<tv::DateValue>(rows->Value(1)));
        EXPECT_GE(std::get<tv::DateValue>(rows->Value(1)).day, end - 1.0 / 3 - 1e-9);
        EXPECT_FALSE(tv::IsNull(rows->Value(7)));
    }
    // 2 * 8 * 18 - 2 = 286: two items over eight hours, at 18 rows an hour each, less two partial
    // rows at the window edges.
    EXPECT_GE(count, 2 * 8 * 18 - 2); // 18 rows of 20 samples at 10 s an hour

    auto days = db->OpenRecordset("select distinct Format ([LOG_START], 'yyyy/mm/dd') as DataAcq  "
                                  "from DOREVOZ where LOG_START is not null");
    // The recordset is moved to its last row before its count is read.
    days->MoveLast();
    EXPECT_EQ(days->RecordCount(), 31);
}

// ---- phases -------------------------------------------------------------------------

TEST_F(MakeDemoInstallation, PhaseItemsHaveIntervalsAndColoursPerView) {
    SqliteProbe db(DataLog());
    const auto pens = Pens(db, 1);
    // Trend 1 must start with a phase pen, whose item code keys COLORI and FASI.
    ASSERT_EQ(pens.front().back(), "2");
    const std::string item = pens.front()[0];
    const auto colours = db.Rows("SELECT Cod, Colore FROM COLORI WHERE FASE_COD = " + item);
    EXPECT_GE(colours.size(), 7u);
    const double end = *tv::ParseIsoDateTime(db.Value("SELECT max(LOG_END) FROM DOREVOZ"));
    const auto phases =
        db.Rows("SELECT * FROM FASI WHERE (LOG_START >= " + Iso(end - 1) + " AND LOG_START < " +
                Iso(end) + " ) AND ( I_COD = " + item + ") ORDER BY LOG_START");
    // Column 3 of a FASI row is the value that must take at least six distinct numbers over the
    // last day.
    EXPECT_GE(phases.size(), 10u);
    std::set<std::string> numbers;
    for (const std::string& row : phases)
        numbers.insert(Split(row)[3]);
    EXPECT_GE(numbers.size(), 6u);
    // The legend of each view lists its own descriptions.
    const auto legend1 =
        db.Rows("SELECT Colore, Des FROM Colori where Fase_cod  = " + item + " and Vista = 1");
    const auto legend5 =
        db.Rows("SELECT Colore, Des FROM Colori where Fase_cod  = " + item + " and Vista = 5");
    // Views 1 and 5 each have seven legend rows, and the two lists must differ.
    ASSERT_EQ(legend1.size(), 7u);
    ASSERT_EQ(legend5.size(), 7u);
    EXPECT_NE(legend1, legend5);
    for (const std::string& row : legend1)
        EXPECT_FALSE(Split(row)[1].empty());
}

// ---- the other databases --------------------------------------------------------------

// The database files of the archive folder, in name order. Other tests read
// the same files at the same time, so -wal and -shm files come and go beside them.
std::vector<fs::path> ArchiveFiles(const fs::path& folder) {
    // The extension test is case-sensitive, so only ".mdb" files are listed and -wal or -shm files
    // are skipped.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".mdb")
            files.push_back(entry.path());
    // Sorting full paths of one folder gives name order, which the tests below rely on.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(MakeDemoInstallation, ArchivesHoldOlderDataUnderDatedNames) {
    const fs::path history = IniPath("Global", "DirStorici");
    SqliteProbe current(DataLog());
    const std::string firstCurrent = current.Value("SELECT min(LOG_START) FROM DOREVOZ");
    int dated = 0;
    int other = 0;
    for (const fs::path& file : ArchiveFiles(history)) {
        const std::string name = file.filename().string();
        // A file counts as dated when its first eight characters are digits; any other .mdb is
        // counted separately.
        if (!std::regex_match(name.substr(0, 8), std::regex("[0-9]{8}"))) {
            ++other;
            continue;
        }
        ++dated;
        SqliteProbe db(file);
        const std::string first = db.Value("SELECT min(LOG_START) FROM DOREVOZ");
        EXPECT_LT(first, firstCurrent) << name;
        // The first start "YYYY-MM-DD ..." is turned into YYYYMMDD and must equal the eight-digit
        // prefix of the file name.
        EXPECT_EQ(first.substr(0, 4) + first.substr(5, 2) + first.substr(8, 2), name.substr(0, 8));
        EXPECT_GT(db.Number("SELECT count(*) FROM Fasi"), 0) << name;
        EXPECT_GT(db.Number("SELECT count(*) FROM Colori"), 0) << name;
    }
    EXPECT_GE(dated, 3);
    // Exactly one undated .mdb may sit in the archive folder.
    EXPECT_EQ(other, 1);
    // Record numbers never repeat between files, so archives can be joined.
    std::vector<std::pair<double, double>> records;
    for (const fs::path& file : ArchiveFiles(history)) {
        SqliteProbe db(file);
        records.emplace_back(db.Number("SELECT min(LOG_REC) FROM DOREVOZ"),
                             db.Number("SELECT max(LOG_REC) FROM DOREVOZ"));
    }
    records.emplace_back(current.Number("SELECT min(LOG_REC) FROM DOREVOZ"),
                         current.Number("SELECT max(LOG_REC) FROM DOREVOZ"));
    // After sorting by lowest record number, each file's highest record must be below the next
    // file's lowest, with the current log included.
    std::sort(records.begin(), records.end());
    for (std::size_t k = 1; k < records.size(); ++k)
        EXPECT_LT(records[k - 1].second, records[k].first);
}

// The working database of historical mode: the empty model with two
// archives appended, as the archive window builds it.
TEST_F(MakeDemoInstallation, TwoArchivesJoinIntoTheEmptyModel) {
    const fs::path dbPath = IniPath("Global", "DBPath");
    QTemporaryDir folder;
    const fs::path working = fs::path(folder.path().toStdString()) / "dbStorico.mdb";
    // The model is copied rather than opened directly, so the installation's empty model stays
    // empty for ModelAndEventLogAreEmpty.
    fs::copy_file(dbPath / "Modello" / "storico_vuoto.mdb", working,
                  fs::copy_options::overwrite_existing);
    std::vector<fs::path> archives;
    for (const fs::path& file : ArchiveFiles(IniPath("Global", "DirStorici")))
        if (std::regex_match(file.filename().string(), std::regex("[0-9]{8}_.*")))
            archives.push_back(file);
    ASSERT_GE(archives.size(), 2u);
    double expected = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        SqliteProbe archive(archives[k]);
        expected += archive.Number("SELECT count(*) FROM DOREVOZ");
        // The working file is attached to each archive connection. "insert ... select *" copies
        // columns by position, so the archive and model tables must list their columns in the same
        // order.
        archive.Run("ATTACH DATABASE '" + working.string() + "' AS target");
        for (const char* table : {"Colori", "Fasi", "DOREVOZ"})
            archive.Run(std::string("insert into target.") + table + " select * from " + table);
        archive.Run("DETACH DATABASE target");
    }
    SqliteProbe db(working);
    // The joined table must hold exactly the sum of the two archives' DOREVOZ rows.
    EXPECT_EQ(db.Number("SELECT count(*) FROM DOREVOZ"), expected);
}

TEST_F(MakeDemoInstallation, ModelAndEventLogAreEmpty) {
    SqliteProbe model(IniPath("Global", "DBPath") / "Modello" / "storico_vuoto.mdb");
    for (const char* table : {"Colori", "Fasi", "DOREVOZ"})
        EXPECT_EQ(model.Value(std::string("SELECT count(*) FROM ") + table), "0") << table;
    SqliteProbe log(IniPath("Global", "DBPath") / "VELA.MDB");
    EXPECT_EQ(log.Value("SELECT count(*) FROM LOG_INFO"), "0");
    // The event log has its table with twelve columns but no rows.
    EXPECT_EQ(log.Value("SELECT count(*) FROM pragma_table_info('LOG_INFO')"), "12");
}

TEST_F(MakeDemoInstallation, TranslationTableHasSevenLanguages) {
    SqliteProbe db(home_ / "Database" / "Multilanguage.mdb");
    // The columns must come in this exact order; the test compares the whole list.
    EXPECT_EQ(db.Rows("SELECT name FROM pragma_table_info('MultiLanguage')"),
              (std::vector<std::string>{"English", "Italiano", "Francaise", "Deutsch", "Espanol",
                                        "Romana", "OtherLanguage"}));
    EXPECT_EQ(db.Value("Select English From MultiLanguage WHERE Italiano = 'Errore'"), "Error");
    EXPECT_EQ(db.Value("SELECT count(*) FROM MultiLanguage WHERE English IS NULL OR English = ''"),
              "0");
}

// ---- refusing and forcing ---------------------------------------------------------

TEST(MakeDemo, RefusesAFolderThatIsNotEmpty) {
    QTemporaryDir dir;
    const fs::path home(dir.path().toStdString());
    std::ofstream(home / "notes.txt") << "keep me";
    const ProcessResult run = RunTrendview({"make-demo", dir.path()});
    // A folder that is not empty gives status 1, unlike argument errors, which give 2. Its only
    // entry must remain.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("--force"), std::string::npos) << run.err;
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1);
}

// --force replaces the databases of an earlier demo instead of adding to
// them, and leaves the user's own files alone.
TEST(MakeDemo, ForceReplacesAnEarlierDemoAndKeepsOtherFiles) {
    QTemporaryDir dir;
    const fs::path home(dir.path().toStdString());
    const fs::path dbPath = home / "DB_TREND";
    // Builds a data log holding a marker row with LOG_REC 999999, and an archive that the demo
    // would not write.
    ASSERT_EQ(tv::VL_CreateTable(0, dbPath.string(), "DATALOG", "DOREVOZ"), 0);
    {
        SqliteProbe earlier(dbPath / "DATALOG.MDB");
        earlier.Run("INSERT INTO DOREVOZ (LOG_REC, I_COD) VALUES (999999, 1)");
    }
    const fs::path staleArchive = dbPath / "Storici" / "20200101_storico.mdb";
    ASSERT_EQ(tv::CreateTableInFile(staleArchive.string(), "DOREVOZ"), 0);
    std::ofstream(home / "notes.txt") << "keep me";

    std::ostringstream out;
    // Called in process with force set and a fixed run time 25 s past a minute, so the expected
    // times below are exact.
    tv::MakeDemo({home.string(), true, tv::ToDayNumber(2026, 3, 1, 14, 30, 25)}, out);

    EXPECT_TRUE(fs::exists(home / "notes.txt"));
    EXPECT_FALSE(fs::exists(staleArchive));
    SqliteProbe db(dbPath / "DATALOG.MDB");
    EXPECT_EQ(db.Value("SELECT count(*) FROM DOREVOZ WHERE LOG_REC = 999999"), "0");
    // The seconds of the run time are dropped, so the last end falls on the whole minute.
    EXPECT_EQ(db.Value("SELECT max(LOG_END) FROM DOREVOZ"), "2026-03-01 14:30:00");
    // The first start is 30 days earlier at the same time of day.
    EXPECT_EQ(db.Value("SELECT min(LOG_START) FROM DOREVOZ"), "2026-01-30 14:30:00");
}

// A shorter log keeps the plant's story: an outage and faulty samples inside it.
TEST(MakeDemo, DaysSetTheLengthOfTheDataLog) {
    QTemporaryDir dir;
    const fs::path home(dir.path().toStdString());
    std::ostringstream out;
    std::ostringstream err;
    // RunMakeDemo takes the same arguments as the command line, with status 0 on success.
    ASSERT_EQ(tv::RunMakeDemo({home.string(), "--days", "2"}, out, err), 0) << err.str();
    SqliteProbe db(home / "DB_TREND" / "DATALOG.MDB");
    const double first = *tv::ParseIsoDateTime(db.Value("SELECT min(LOG_START) FROM DOREVOZ"));
    const double last = *tv::ParseIsoDateTime(db.Value("SELECT max(LOG_END) FROM DOREVOZ"));
    // Two days, within one minute.
    EXPECT_NEAR(last - first, 2, 1.0 / 1440);
    EXPECT_NE(out.str().find("station 1 was down"), std::string::npos) << out.str();
    // D01 null in a row that holds samples shows a null sample inside the shorter log.
    EXPECT_GT(db.Number("SELECT count(*) FROM DOREVOZ WHERE D01 IS NULL AND I_USED > 0"), 0);
}

// name labels the case in test output and test names; args are passed to RunMakeDemo as given.
struct BadArguments {
    const char* name;
    std::vector<std::string> args;
};

// gtest prints the parameter through this function, showing the case name instead of raw bytes.
void PrintTo(const BadArguments& value, std::ostream* out) {
    *out << value.name;
}

class MakeDemoArguments : public ::testing::TestWithParam<BadArguments> {};

TEST_P(MakeDemoArguments, AreRefusedWithStatusTwo) {
    std::ostringstream out;
    std::ostringstream err;
    // Every case must give status 2, print nothing to the output stream, and name make-demo on the
    // error stream.
    EXPECT_EQ(tv::RunMakeDemo(GetParam().args, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("make-demo"), std::string::npos);
}

// The test names come from the name fields, for example
// Cases/MakeDemoArguments.AreRefusedWithStatusTwo/ZeroDays.
INSTANTIATE_TEST_SUITE_P(Cases, MakeDemoArguments,
                         ::testing::Values(BadArguments{"NoFolder", {}},
                                           BadArguments{"OnlyForce", {"--force"}},
                                           BadArguments{"TwoFolders", {"a", "b"}},
                                           BadArguments{"UnknownOption", {"a", "--fast"}},
                                           BadArguments{"NoDays", {"a", "--days"}},
                                           BadArguments{"ZeroDays", {"a", "--days", "0"}},
                                           BadArguments{"TooManyDays", {"a", "--days", "100000"}},
                                           BadArguments{"PartDays", {"a", "--days", "2.5"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the generator itself ---------------------------------------------------------

std::vector<tv::DataLogRow> Rows(const tv::DataLogPlan& plan) {
    // Collects every row DemoDataLog passes to its callback, in the order it emits them.
    std::vector<tv::DataLogRow> rows;
    tv::DemoDataLog(plan).Run([&](const tv::DataLogRow& row) { rows.push_back(row); });
    return rows;
}

bool Same(const tv::DataLogRow& a, const tv::DataLogRow& b) {
    // station is not compared; the other fields, including every sample, must match.
    return a.start == b.start && a.end == b.end && a.item == b.item && a.used == b.used &&
           a.samples == b.samples;
}

TEST(DemoDataLog, SamePlanGivesTheSameRows) {
    // Times are whole seconds as 64-bit counts; day 46000 is used as a plain starting point.
    const std::int64_t from = 46000LL * 86400;
    const tv::DataLogPlan plan{from, from + 6 * 3600, from - 86400, {}, {}};
    const auto first = Rows(plan);
    const auto second = Rows(plan);
    ASSERT_EQ(first.size(), second.size());
    // Two runs of one plan must give identical rows, so nothing in the generator may depend on the
    // clock.
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin(), Same));
}

TEST(DemoDataLog, RowsCarryTwentySamplesExceptAtBreaks) {
    const std::int64_t from = 46000LL * 86400;
    // A ten-minute outage of station 1 starts 3655 s after from; a fault on CoolingFlow starts at
    // from + 600 with a count of 3, matching the three null samples expected below.
    const std::int64_t outage = from + 3600 + 55;
    const tv::DataLogPlan plan{from,
                               from + 3 * 3600,
                               from - 86400,
                               {{1, outage, outage + 600}},
                               {{tv::CoolingFlow, from + 600, 3}}};
    int nulls = 0;
    for (const tv::DataLogRow& row : Rows(plan)) {
        // Item codes start at 1, so item n is DemoItems()[n - 1].
        const auto& item = tv::DemoItems()[row.item - 1];
        // With 20 samples at a 10 s period, end - start is 190 s.
        EXPECT_EQ(row.end - row.start, (row.used - 1) * item.period);
        // A station 1 row is cut when its next sample would fall at or after the start of the
        // outage.
        const bool cut = row.station == 1 && row.end < outage && row.end + item.period >= outage;
        // The last row of an item is cut when its next sample would fall past plan.to.
        const bool last = row.end + item.period > plan.to;
        if (!cut && !last)
            EXPECT_EQ(row.used, 20) << row.item << " " << row.start;
        if (row.station == 1)
            EXPECT_FALSE(row.end >= outage && row.start < outage + 600);
        for (int k = 0; k < row.used; ++k)
            nulls += !row.samples[k].has_value();
    }
    EXPECT_EQ(nulls, 3);
}

} // namespace
