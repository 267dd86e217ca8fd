/*
 * Checks that ResolvePath maps a configured path, written with "\" or "/" separators in any letter
 * case, onto the entry that really exists below a folder, and that JoinPath puts exactly one "/"
 * between a folder and a name. Each resolve case runs against a fresh tree built by the fixture.
 * Its result is compared as text, so separators always come out as "/" and parts that name nothing
 * keep the case they were written in.
 */
#include "platform/Paths.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tv {
namespace {

namespace fs = std::filesystem;

// A small installation made afresh in a temporary folder for each case:
//   DATALOG.mdb, trendview.INI, both dup.txt and DUP.txt,
//   Project/Views/Trend.vst, Database/ (empty)
class PathsTest : public ::testing::Test {
protected:
    // Parent folders are made before each file is written, so "Project/Views" exists before
    // Trend.vst. Both dup.txt and DUP.txt are created, so the cases that choose between them need
    // a file system that keeps names differing only in case apart.
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        // The root is prepended unchanged to every configured path, so each configured path starts
        // with its own separator.
        root_ = folder_.path().toStdString();
        for (const char* file :
             {"DATALOG.mdb", "trendview.INI", "dup.txt", "DUP.txt", "Project/Views/Trend.vst"}) {
            fs::create_directories((fs::path(root_) / file).parent_path());
            std::ofstream(fs::path(root_) / file) << file;
        }
        // Database stays empty, so a case can resolve the folder while naming a file that is not
        // in it.
        fs::create_directory(fs::path(root_) / "Database");
    }

    // Owns the temporary folder, which is removed with the fixture, so no case sees files left by
    // another.
    QTemporaryDir folder_;
    std::string root_;
};

struct ResolveCase {
    const char* name;
    const char* configured; // below the fixture's root, written with "\" as configured
    const char* expected;   // below the root
};

// Lets gtest report a case by its name instead of dumping the struct's bytes.
void PrintTo(const ResolveCase& value, std::ostream* out) {
    *out << value.name;
}

class ResolvePathTest : public PathsTest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(ResolvePathTest, FindsWhatExists) {
    const ResolveCase& c = GetParam();
    // Both sides get the same root, so only the part below it is compared.
    EXPECT_EQ(ResolvePath(root_ + c.configured), root_ + c.expected);
}

// NoExactCaseTakesFirstByteOrder: "Dup.TXT" matches neither file exactly, and 'D' (0x44) sorts
// before 'd' (0x64), so DUP.txt is chosen. BelowAFile and NewFolderKeptAsWritten show that once an
// entry is missing or is a file, the rest keeps its written case. DotDot keeps ".." and still
// resolves the component after it.
INSTANTIATE_TEST_SUITE_P(
    Tree, ResolvePathTest,
    ::testing::Values(
        ResolveCase{"ExactName", "\\DATALOG.mdb", "/DATALOG.mdb"},
        ResolveCase{"FileCaseDiffers", "\\datalog.MDB", "/DATALOG.mdb"},
        ResolveCase{"ExtensionCaseDiffers", "\\trendview.ini", "/trendview.INI"},
        ResolveCase{"FolderCaseDiffers", "\\PROJECT\\views\\trend.VST", "/Project/Views/Trend.vst"},
        ResolveCase{"SlashesAndBackslashes", "/project\\Views/TREND.vst",
                    "/Project/Views/Trend.vst"},
        ResolveCase{"RepeatedSeparators", "\\\\Project//Views\\\\Trend.vst",
                    "/Project/Views/Trend.vst"},
        ResolveCase{"Folder", "\\DATABASE", "/Database"},
        ResolveCase{"FolderWithTrailingSeparator", "\\database\\", "/Database/"},
        ResolveCase{"ExactCasePreferred", "\\dup.txt", "/dup.txt"},
        ResolveCase{"ExactCasePreferredUpper", "\\DUP.txt", "/DUP.txt"},
        ResolveCase{"NoExactCaseTakesFirstByteOrder", "\\Dup.TXT", "/DUP.txt"},
        ResolveCase{"NewFileKeepsItsName", "\\database\\DBSTORICO.MDB", "/Database/DBSTORICO.MDB"},
        ResolveCase{"NewFolderKeptAsWritten", "\\Archive\\Old\\x.mdb", "/Archive/Old/x.mdb"},
        ResolveCase{"BelowAFile", "\\DATALOG.mdb\\x", "/DATALOG.mdb/x"},
        ResolveCase{"DotDot", "\\project\\..\\datalog.mdb", "/Project/../DATALOG.mdb"}),
    [](const ::testing::TestParamInfo<ResolveCase>& info) { return info.param.name; });

// With nothing on disk to match, only the separators change. A doubled leading "\\" collapses to
// one "/", as repeated separators do in the tree cases.
TEST(ResolvePath, TextThatNamesNothingStaysAsWritten) {
    EXPECT_EQ(ResolvePath(""), "");
    EXPECT_EQ(ResolvePath("C:\\"), "C:/");
    EXPECT_EQ(ResolvePath("F:\\DB_TREND\\datalog.MDB"), "F:/DB_TREND/datalog.MDB");
    EXPECT_EQ(ResolvePath("\\\\server\\share\\x.mdb"), "/server/share/x.mdb");
}

struct JoinCase {
    const char* name;
    const char* folder;
    const char* file;
    const char* expected;
};

void PrintTo(const JoinCase& value, std::ostream* out) {
    *out << value.name;
}

// JoinPath is checked without the fixture's tree.
class JoinPathTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathTest, OneSeparatorBetween) {
    const JoinCase& c = GetParam();
    EXPECT_EQ(JoinPath(c.folder, c.file), c.expected);
}

// An empty folder still yields a leading "/", and an empty name a trailing "/".
INSTANTIATE_TEST_SUITE_P(
    Forms, JoinPathTest,
    ::testing::Values(JoinCase{"LeadingBackslashOnName", "/opt/tv", "\\PROJECT", "/opt/tv/PROJECT"},
                      JoinCase{"PlainName", "/opt/tv", "USERS.INI", "/opt/tv/USERS.INI"},
                      JoinCase{"SeparatorOnBothSides", "/opt/tv/", "\\USERS.INI",
                               "/opt/tv/USERS.INI"},
                      JoinCase{"BackslashesInside", "C:\\DB_TREND\\", "Archivio\\x.mdb",
                               "C:/DB_TREND/Archivio/x.mdb"},
                      JoinCase{"DriveRoot", "C:\\", "DB_TREND", "C:/DB_TREND"},
                      JoinCase{"EmptyFolder", "", "\\USERS.INI", "/USERS.INI"},
                      JoinCase{"EmptyName", "/opt/tv", "", "/opt/tv/"}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return info.param.name; });

} // namespace
} // namespace tv
