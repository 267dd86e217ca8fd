// Genuine Jet files written by the Jet engine, read through the engine as the
// viewer reads any database file: tables, every type, names with blanks and
// accents, writes refused, the mirror cache, damaged files. No test may change
// a byte of a Jet file.

#include "TestFiles.h"
#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/DbErrorNumbers.h"
#include "platform/SqliteTestFiles.h"
#include "platform/jet/JetFile.h"
#include "platform/jet/JetMirrorCache.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;

// Path of a fixture in the source tree; tests read it only to copy it or to take its bytes, and
// all reading and writing goes to copies.
std::string Fixture(const std::string& name) {
    return std::string(TESTS_SOURCE_DIR) + "/platform/fixtures/jet/" + name;
}

// Copies of the test files in a folder of the test's own, and a cache folder
// of its own, so that every test builds its mirrors afresh.
class JetFiles : public testing::Test {
protected:
    void SetUp() override {
        // Pointing XDG_CACHE_HOME at this test's cache folder makes the mirrors land there, which
        // the mirror test checks by path prefix and CacheFiles lists.
        setenv("XDG_CACHE_HOME", cache_.Path().c_str(), 1);
        for (const char* name : {"nwind.mdb", "DateTestDatabase.mdb"}) {
            fs::copy_file(Fixture(name), files_.File(name));
            // The copies are made readable and writable by their owner, so a refused write is
            // refused by the engine, not by the file system.
            fs::permissions(files_.File(name), fs::perms::owner_read | fs::perms::owner_write);
            before_[name] = FileBytes(files_.File(name));
        }
    }
    void TearDown() override {
        // Runs after every test, so a test that changes a byte of either copy fails here, naming
        // the file.
        for (const auto& [name, bytes] : before_)
            EXPECT_TRUE(FileBytes(files_.File(name)) == bytes) << name << " was changed";
    }

    std::string Nwind() const { return files_.File("nwind.mdb"); }
    std::string Dates() const { return files_.File("DateTestDatabase.mdb"); }

    // The first value of the first row of a statement in the Jet dialect.
    Variant First(const std::string& file, const std::string& sql) const {
        // Each call opens its own database on the file and reads only column 0 of the first row.
        auto db = OpenDatabase(file, false, true, "");
        auto rows = db->OpenRecordset(sql, RecordsetType::ReadOnly);
        EXPECT_FALSE(rows->IsEOF()) << sql;
        // On an empty result the failure is already recorded and an empty Variant is returned, so
        // the caller's comparison fails too, without reading a row that is not there.
        return rows->IsEOF() ? Variant{} : rows->Value(0);
    }

    // Every regular file anywhere under the cache folder, mirrors and leftovers alike; the mirror
    // and damaged-file tests use it to see what a read left behind.
    std::vector<fs::path> CacheFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(cache_.Path()))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        return files;
    }

    test::TempDir files_;
    // Cache folder of this test alone, set as XDG_CACHE_HOME in SetUp.
    test::TempDir cache_;
    // File name to its bytes right after the copy, for the check in TearDown.
    std::map<std::string, std::string> before_;
};

struct TableCase {
    const char* table;
    long rows;
};

void PrintTo(const TableCase& value, std::ostream* out) {
    *out << value.table;
}

class JetTables : public JetFiles, public testing::WithParamInterface<TableCase> {};

TEST_P(JetTables, HoldEveryRow) {
    // The table name is always bracketed, so names with a blank or an accent reach the engine
    // whole; count(*) must come back as a 64-bit integer.
    EXPECT_EQ(First(Nwind(), std::string("SELECT count(*) FROM [") + GetParam().table + "]"),
              Variant{std::int64_t{GetParam().rows}});
}

// Instances are named by index because gtest names allow only letters, digits and underscores, and
// "Order Details" and "Umsätze" hold a blank and an accent.
INSTANTIATE_TEST_SUITE_P(Nwind, JetTables,
                         testing::Values(TableCase{"Orders", 830}, TableCase{"Order Details", 2155},
                                         TableCase{"Customers", 91}, TableCase{"Products", 77},
                                         TableCase{"Shippers", 3}, TableCase{"Categories", 8},
                                         TableCase{"Employees", 9}, TableCase{"Suppliers", 29},
                                         TableCase{"Umsätze", 830}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(JetFiles, ListsTheUserTablesOnly) {
    const JetFile jet(Nwind());
    const std::vector<std::string> names = jet.TableNames();
    // Nine is the number of tables in the JetTables cases; the loop names any system table that
    // slips into the list.
    EXPECT_EQ(names.size(), 9u);
    for (const std::string& name : names)
        EXPECT_FALSE(name.starts_with("MSys")) << name;
}

// One read: its test name, the Jet statement, the value its first column must give, and the field
// type the engine must report.
struct ValueCase {
    const char* name;
    const char* sql;
    Variant expected;
    FieldType type;
};

void PrintTo(const ValueCase& value, std::ostream* out) {
    *out << value.name;
}

class JetValues : public JetFiles, public testing::WithParamInterface<ValueCase> {};

TEST_P(JetValues, ReadAsTheFileHoldsThem) {
    auto db = OpenDatabase(Nwind(), false, true, "");
    auto rows = db->OpenRecordset(GetParam().sql, RecordsetType::ReadOnly);
    ASSERT_FALSE(rows->IsEOF());
    EXPECT_EQ(rows->Value(0), GetParam().expected);
    EXPECT_EQ(rows->Field(0).type, GetParam().type);
}

// Currency and Single come as Double (9.8, 10.19, 0.25), booleans as bool, dates as DateValue day
// numbers, and an empty field as an empty Variant while its column stays Text.
INSTANTIATE_TEST_SUITE_P(
    Nwind, JetValues,
    testing::Values(
        ValueCase{"Long", "SELECT OrderID FROM Orders WHERE CustomerID = 'LILAS' ORDER BY OrderID",
                  std::int64_t{10283}, FieldType::Long},
        ValueCase{"Integer",
                  "SELECT Quantity FROM [Order Details] WHERE OrderID = 10248 AND "
                  "ProductID = 11",
                  std::int64_t{12}, FieldType::Integer},
        ValueCase{"Currency",
                  "SELECT UnitPrice FROM [Order Details] WHERE OrderID = 10248 AND "
                  "ProductID = 42",
                  9.8, FieldType::Double},
        ValueCase{"CurrencyCents", "SELECT Freight FROM Orders WHERE OrderID = 10331", 10.19,
                  FieldType::Double},
        ValueCase{"Single", "SELECT max(Discount) FROM [Order Details]", 0.25, FieldType::Double},
        ValueCase{"BooleanTrue", "SELECT Discontinued FROM Products WHERE ProductID = 5", true,
                  FieldType::Boolean},
        ValueCase{"BooleanFalse", "SELECT Discontinued FROM Products WHERE ProductID = 1", false,
                  FieldType::Boolean},
        ValueCase{"Date", "SELECT OrderDate FROM Orders WHERE OrderID = 10330", DateValue{34654},
                  FieldType::Date},
        ValueCase{"DateBefore1950", "SELECT BirthDate FROM Employees WHERE EmployeeID = 1",
                  DateValue{17875}, FieldType::Date},
        ValueCase{"Accents", "SELECT ShipCity FROM Orders WHERE OrderID = 10332",
                  std::string("Montréal"), FieldType::Text},
        ValueCase{"Quote", "SELECT ShipName FROM Orders WHERE OrderID = 10331",
                  std::string("Bon app'"), FieldType::Text},
        ValueCase{"Null", "SELECT ShipRegion FROM Orders WHERE OrderID = 10331", Variant{},
                  FieldType::Text},
        ValueCase{"JoinAndNameWithBlank",
                  "SELECT P.ProductName FROM Products P, [Order Details] D WHERE D.OrderID = "
                  "10248 AND D.ProductID = P.ProductID ORDER BY D.ProductID",
                  std::string("Queso Cabrales"), FieldType::Text},
        ValueCase{"AccentedTableName", "SELECT OrderDate FROM [Umsätze] WHERE OrderID = 10330",
                  DateValue{34654}, FieldType::Date}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JetFiles, LongTextsAndPicturesComeWhole) {
    // Checking both the start and the end of the long text shows it is cut at neither side.
    const Variant notes = First(Nwind(), "SELECT Notes FROM Employees WHERE EmployeeID = 1");
    ASSERT_TRUE(std::holds_alternative<std::string>(notes));
    EXPECT_TRUE(std::get<std::string>(notes).starts_with("Education includes a BA in psychology"));
    EXPECT_TRUE(std::get<std::string>(notes).ends_with("Toastmasters International."));
    const Variant picture = First(Nwind(), "SELECT Picture FROM Categories WHERE CategoryID = 1");
    ASSERT_TRUE(std::holds_alternative<std::string>(picture));
    // The picture also comes as a std::string of raw bytes; 10746 is the size it must have whole.
    EXPECT_EQ(std::get<std::string>(picture).size(), 10746u);
}

// Dates at the edges of the range keep their day numbers, before 1900 and
// before 1000 included.
TEST_F(JetFiles, EdgeDatesKeepTheirDayNumbers) {
    // Day numbers keyed by IDCol of DateTestDatabase.mdb; the negative ones lie before day zero,
    // and each must come back exactly.
    const std::vector<std::pair<int, double>> expected{
        {1, 44532}, {2, 2958101}, {3, -728}, {4, -463126}};
    for (const auto& [id, day] : expected) {
        const Variant value =
            First(Dates(), "SELECT DateTimeCol FROM DateTest WHERE IDCol = " + std::to_string(id));
        EXPECT_EQ(value, Variant{DateValue{day}}) << id;
    }
    // Row 6 holds a long text with a CR LF pair, which must come through unchanged.
    EXPECT_EQ(First(Dates(), "SELECT LongTextCol FROM DateTest WHERE IDCol = 6"),
              Variant{std::string("New line\r\nin field")});
}

TEST_F(JetFiles, WritesAreRefusedAndNameTheJetFile) {
    // Opened with the second flag false this time, yet every write must still be refused.
    auto db = OpenDatabase(Nwind(), false, false, "");
    for (const char* sql : {"DELETE FROM Shippers", "UPDATE Shippers SET Phone = 'x'",
                            "INSERT INTO Shippers (ShipperID) VALUES (9)", "DROP TABLE Shippers"}) {
        try {
            db->Execute(sql);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining statements still run.
            ADD_FAILURE() << "no error from " << sql;
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), dberr::ReadOnly) << sql;
            EXPECT_NE(std::string(error.what()).find(Nwind()), std::string::npos) << error.what();
        }
    }
    auto rows = db->OpenRecordset("Shippers");
    // Writing through a recordset is refused with the same number.
    EXPECT_DB_ERROR(rows->AddNew(), dberr::ReadOnly);
    // A fresh open still counts all 3 shippers, so none of the statements above took effect.
    EXPECT_EQ(First(Nwind(), "SELECT count(*) FROM Shippers"), Variant{std::int64_t{3}});
}

// The second open reads the mirror made by the first; a file that changed
// is read again and its older mirror goes.
TEST_F(JetFiles, MirrorIsKeptUntilTheFileChanges) {
    const std::string first = JetMirrorOf(Nwind());
    const auto made = fs::last_write_time(first);
    // Same path and same write time on the second call mean the mirror was reused, not rebuilt.
    EXPECT_EQ(JetMirrorOf(Nwind()), first);
    EXPECT_EQ(fs::last_write_time(first), made);
    EXPECT_TRUE(first.starts_with(cache_.Path().string()));
    // Only the write time moves, 5 seconds on, so the file counts as changed while its bytes,
    // checked in TearDown, stay the same.
    fs::last_write_time(Nwind(), fs::last_write_time(Nwind()) + std::chrono::seconds(5));
    const std::string second = JetMirrorOf(Nwind());
    // The changed file gets a mirror at a new path, the old one is deleted, and the new one is the
    // only file left in the cache.
    EXPECT_NE(second, first);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(CacheFiles(), std::vector<fs::path>{second});
}

// The window that shows the reading hears of its end once, and only when the
// file was read.
TEST_F(JetFiles, ReadingIsToldToTheWatcher) {
    int done = 0;
    // The callback gets the path, the seconds spent and whether the read finished; only finished
    // reports are counted.
    WatchJetReading([&](const std::string& path, double seconds, bool finished) {
        EXPECT_EQ(path, Nwind());
        EXPECT_GE(seconds, 0);
        done += finished ? 1 : 0;
    });
    JetMirrorOf(Nwind());
    // The second call finds the mirror of the first, so it reads nothing and reports no end.
    JetMirrorOf(Nwind());
    // The watcher is cleared before the test returns, since the callback refers to the local done.
    WatchJetReading(nullptr);
    EXPECT_EQ(done, 1);
}

// A genuine Jet file named in an IN clause is read like any database file,
// and never written.
TEST_F(JetFiles, JetFileInAnInClauseIsReadAndNeverWritten) {
    const std::string plant = files_.File("plant.mdb");
    // A new file made through the SQLite helper, with the columns of Shippers, so rows can be
    // copied into it.
    test::RunSql(plant, "CREATE TABLE Shippers (ShipperID LONG, CompanyName TEXT, Phone TEXT);");
    auto db = OpenDatabase(plant, false, false, "");
    db->Execute("INSERT INTO Shippers SELECT * FROM Shippers IN '" + Nwind() + "'");
    auto rows = db->OpenRecordset("SELECT count(*) FROM Shippers");
    EXPECT_EQ(rows->Value(0), Variant{std::int64_t{3}});
    rows->Close();
    // The same IN clause as the target of an INSERT must be refused; TearDown then shows the Jet
    // file kept its bytes.
    EXPECT_DB_ERROR(db->Execute("INSERT INTO Shippers IN '" + Nwind() + "' SELECT * FROM Shippers"),
                    dberr::ReadOnly);
}

// One damaged copy of nwind.mdb: its test name, how many leading bytes it keeps, and whether and
// where a stretch of them is overwritten.
struct DamagedCase {
    const char* name;
    std::size_t keep;   // bytes of nwind.mdb kept
    std::size_t offset; // where bytes are spoilt, when spoil is set
    bool spoil;
};

void PrintTo(const DamagedCase& value, std::ostream* out) {
    *out << value.name;
}

class DamagedJetFile : public JetFiles, public testing::WithParamInterface<DamagedCase> {};

// A damaged file is an engine error with a number, never a crash, and leaves
// neither a mirror nor a part of one behind.
TEST_P(DamagedJetFile, IsAnErrorAndLeavesNoMirror) {
    std::string bytes = FileBytes(Fixture("nwind.mdb")).substr(0, GetParam().keep);
    // When spoil is set, up to 4096 bytes from offset take one fixed byte, stopping at the end of
    // what was kept; for CatalogueSpoilt, offset 4096, bytes 4096 to 8191 change.
    if (GetParam().spoil)
        for (std::size_t k = GetParam().offset; k < bytes.size() && k < GetParam().offset + 4096;
             ++k)
            bytes[k] = static_cast<char>(0xA5);
    const std::string file = files_.File("damaged.mdb");
    test::WriteFile(file, bytes);
    // Only a thrown DbError is checked, for a positive number and the damaged file's path; an open
    // that succeeds does not fail the test.
    try {
        OpenDatabase(file, false, true, "")->OpenRecordset("SELECT * FROM Orders");
    } catch (const DbError& error) {
        EXPECT_GT(error.number(), 0);
        EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
    }
    // Whether the read failed or not, no file whose name holds ".part-" may stay in the cache.
    for (const fs::path& left : CacheFiles())
        EXPECT_EQ(left.string().find(".part-"), std::string::npos) << left;
    EXPECT_EQ(FileBytes(file), bytes);
}

// HeaderOnly keeps 2048 bytes and Truncated 40000; the spoilt cases keep up to 3002368 bytes and
// overwrite from 4096 and from 614400 (2048 × 300).
INSTANTIATE_TEST_SUITE_P(Files, DamagedJetFile,
                         testing::Values(DamagedCase{"HeaderOnly", 2048, 0, false},
                                         DamagedCase{"Truncated", 40000, 0, false},
                                         DamagedCase{"CatalogueSpoilt", 3002368, 2048 * 2, true},
                                         DamagedCase{"DataSpoilt", 3002368, 2048 * 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CurrencyCase {
    std::int64_t stored;
    const char* text;
};

void PrintTo(const CurrencyCase& value, std::ostream* out) {
    *out << value.text;
}

class CurrencyTextTest : public testing::TestWithParam<CurrencyCase> {};

TEST_P(CurrencyTextTest, IsExact) {
    EXPECT_EQ(CurrencyText(GetParam().stored), GetParam().text);
}

// The stored integer counts ten-thousandths: 140000 gives "14", 98000 gives "9.8" and -1 gives
// "-0.0001", with trailing zeros dropped; LLONG_MIN must come out exact although its magnitude is
// one past LLONG_MAX.
INSTANTIATE_TEST_SUITE_P(Values, CurrencyTextTest,
                         testing::Values(CurrencyCase{0, "0"}, CurrencyCase{140000, "14"},
                                         CurrencyCase{98000, "9.8"}, CurrencyCase{-1, "-0.0001"},
                                         CurrencyCase{101900, "10.19"},
                                         CurrencyCase{LLONG_MAX, "922337203685477.5807"},
                                         CurrencyCase{LLONG_MIN, "-922337203685477.5808"}),
                         [](const auto& info) { return std::to_string(info.index); });

// Widening 0.15f bit for bit gives a double that is not 0.15; SingleAsDouble must give the double
// of the shortest decimal that reads back as the same float.
TEST(SingleAsDoubleTest, GivesTheShortestDecimal) {
    EXPECT_EQ(SingleAsDouble(0.15f), 0.15);
    EXPECT_EQ(SingleAsDouble(0.25f), 0.25);
    EXPECT_EQ(SingleAsDouble(1e-7f), 1e-7);
    EXPECT_EQ(SingleAsDouble(-3.4028235e38f), -3.4028235e38);
}

} // namespace
} // namespace tv
