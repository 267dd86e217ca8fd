/*
 * Checks small start-up rules: how ParseCommandLine turns command-line words into a configuration
 * source, how ChangeExtension replaces a file name's extension, how FindTable and the
 * connect-string helpers read TableEntry values, and which RecordsetOptions
 * ReadAcquisitionSettings picks from the data table's DbType.
 */
#include "TestFiles.h"
#include "shell/AcquisitionSettings.h"
#include "shell/ChangeExtension.h"
#include "shell/Environment.h"
#include "shell/ParseCommandLine.h"
#include "shell/SystemConfig.h"
#include "shell/TableList.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

struct WordsCase {
    const char* name;
    const char* commandLine;
    int configSource;
};

void PrintTo(const WordsCase& value, std::ostream* out) {
    *out << value.name;
}

class ParseCommandLineTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ParseCommandLineTest, GivesConfigSource) {
    EXPECT_EQ(ParseCommandLine(GetParam().commandLine), GetParam().configSource);
}

// Words match in any case and the last recognised one wins; an unknown word or a second blank in a
// row stops the scan, so "WIN_REG  INI_FILE" gives 1, while leading and trailing blanks are
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Words, ParseCommandLineTest,
    ::testing::Values(WordsCase{"Empty", "", 0}, WordsCase{"Blank", "   ", 0},
                      WordsCase{"Unknown", "42", 0}, WordsCase{"WinReg", "WIN_REG", 1},
                      WordsCase{"LowerCaseLastWins", "win_reg ini_file", 0},
                      WordsCase{"ScanStopsAtUnknown", "WIN_REG X INI_FILE", 1},
                      WordsCase{"PaddedWord", "  win_reg  ", 1},
                      WordsCase{"DoubleBlankEndsScan", "WIN_REG  INI_FILE", 1}),
    [](const auto& info) { return info.param.name; });

struct ExtensionCase {
    const char* name;
    const char* file;
    const char* ext;
    const char* expected;
};

void PrintTo(const ExtensionCase& value, std::ostream* out) {
    *out << value.name;
}

class ChangeExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(ChangeExtensionTest, Replaces) {
    EXPECT_EQ(ChangeExtension(GetParam().file, GetParam().ext), GetParam().expected);
}

// Only a dot after the last '\' or '/' starts an extension, and not when it begins the name. A new
// extension gains a leading dot if it has none and is cut to four characters counting that dot, so
// ".LOGGER" becomes ".LOG", and "." alone removes the extension.
INSTANTIATE_TEST_SUITE_P(
    Names, ChangeExtensionTest,
    ::testing::Values(
        ExtensionCase{"NoDot", "trendview", ".LOG", "trendview.LOG"},
        ExtensionCase{"Replaces", "trendview.exe", ".INI", "trendview.INI"},
        ExtensionCase{"DotInFolderOnly", "c:\\a.b\\prog", ".ERR", "c:\\a.b\\prog.ERR"},
        ExtensionCase{"DotInSlashFolder", "/opt/a.b/prog", ".ERR", "/opt/a.b/prog.ERR"},
        ExtensionCase{"AddsLeadingDot", "file.txt", "LOG", "file.LOG"},
        ExtensionCase{"CutToFourCharacters", "file.txt", ".LOGGER", "file.LOG"},
        ExtensionCase{"DotRemoves", "file.txt", ".", "file"},
        ExtensionCase{"LeadingDotIsNoExtension", ".profile", ".INI", ".profile.INI"},
        ExtensionCase{"LastDotCounts", "a.b.c", ".d", "a.b.d"}),
    [](const auto& info) { return info.param.name; });

TEST(TableListTest, FindTableIsTrimmedAndCaseInsensitive) {
    // After trimming and case folding, " doreVOZ " matches "DOREVOZ" and comes first, so index 1
    // wins over 2; no match gives -1.
    std::vector<TableEntry> tables(3);
    tables[0].TblName = "LOG_INFO";
    tables[1].TblName = " doreVOZ ";
    tables[2].TblName = "DOREVOZ";
    EXPECT_EQ(FindTable(tables, "DOREVOZ"), 1);
    EXPECT_EQ(FindTable(tables, " log_info"), 0);
    EXPECT_EQ(FindTable(tables, "FASI"), -1);
}

TEST(TableListTest, OdbcConnectWithEmptyPassword) {
    TableEntry entry;
    entry.DbType = 20;
    entry.DbName = "PLANT";
    entry.UserID = "viewer";
    EXPECT_EQ(OdbcConnect(entry), "ODBC;DSN=PLANT;UID=viewer;PWD=;LOGINTIMEOUT=60;");
    // Only types 1 and 2 have a dBASE connect string; the others get an empty one.
    EXPECT_EQ(DbaseConnect(1), "Dbase III;");
    EXPECT_EQ(DbaseConnect(2), "Dbase IV;");
    EXPECT_EQ(DbaseConnect(0), "");
    EXPECT_EQ(DbaseConnect(20), "");
}

struct OptionsCase {
    const char* name;
    std::int16_t dbType;
    std::int16_t options;
};

void PrintTo(const OptionsCase& value, std::ostream* out) {
    *out << value.name;
}

class RecordsetOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(RecordsetOptionsTest, PassThroughOnlyForTypeTwenty) {
    test::TempDir home;
    Environment env;
    ScopedEnvironment scoped(env);
    env.Startup.ProgramFolder = home.Path().string();
    env.Startup.ProgramName = "trendview";
    // The data table DOREVOZ sits at entry 1, so the list is resized to hold it; DataDbType is
    // expected to come from its type.
    env.TableList.resize(2);
    env.TableList[1].TblName = "DOREVOZ";
    env.TableList[1].DbType = GetParam().dbType;
    // Per the rows, only DbType 20 gives options 64, while 0 and 21 give 0.
    ASSERT_TRUE(ReadAcquisitionSettings());
    EXPECT_EQ(env.App.RecordsetOptions, GetParam().options);
    EXPECT_EQ(env.App.DataDbType, GetParam().dbType);
}

INSTANTIATE_TEST_SUITE_P(Types, RecordsetOptionsTest,
                         ::testing::Values(OptionsCase{"JetFile", 0, 0},
                                           OptionsCase{"Odbc", 20, 64},
                                           OptionsCase{"OtherOdbc", 21, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tv
