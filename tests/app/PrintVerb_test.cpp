// print refuses what it cannot compose before it opens anything: the
// arguments alone decide, exit status 2 with one line saying why.

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tv::test {
namespace {

// One print command line that must be refused, with a piece of text that its single error line has
// to contain.
struct BadPrintCase {
    const char* name;
    QStringList arguments;
    const char* reason;
};

void PrintTo(const BadPrintCase& c, std::ostream* out) {
    *out << c.name;
}

class PrintVerbArguments : public ::testing::TestWithParam<BadPrintCase> {};

TEST_P(PrintVerbArguments, AreRefusedWithTheirReason) {
    QTemporaryDir home;
    QProcess process;
    // An empty temporary home is enough here, since the refusal has to come from the arguments
    // before anything in the home is opened.
    process.start(TRENDVIEW_EXE,
                  QStringList{"--home", home.path(), "print"} + GetParam().arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitCode(), 2) << err;
    EXPECT_NE(err.find(GetParam().reason), std::string::npos) << err;
    // The first newline must be the last character, so stderr holds exactly one line ending in a
    // newline.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintVerbArguments,
    ::testing::Values(
        BadPrintCase{"NeitherForm", {"1", "-o", "x.pdf"}, "--graph"},
        BadPrintCase{"BothForms", {"1", "--graph", "--table", "-o", "x.pdf"}, "one of"},
        BadPrintCase{"NotAPdf", {"1", "--graph", "-o", "x.png"}, "PDF"},
        BadPrintCase{"PensWithoutNumbers", {"1", "--table", "--pens", "-o", "x.pdf"}, "--pens"},
        BadPrintCase{"PenBeyondEight", {"1", "--table", "--pens", "1,9", "-o", "x.pdf"}, "1 to 8"},
        BadPrintCase{"NoOutput", {"1", "--graph"}, "-o"}),
    [](const ::testing::TestParamInfo<BadPrintCase>& info) {
        // The generator must return a std::string; the case name becomes the suffix of the test's
        // name.
        return std::string(info.param.name);
    });

} // namespace
} // namespace tv::test
