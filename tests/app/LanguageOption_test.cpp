/*
 * Checks how ParseArguments reads the --language option. Each case gives an argument list and
 * either the language the returned CommandLine must carry or a refusal, which must be thrown as
 * std::invalid_argument. The cases cover the option left out, given before a verb, given after
 * --home, above 6, not a number, and with no value after it.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv {
namespace {

struct LanguageCase {
    const char* name;
    std::vector<std::string> argv;
    std::optional<int> language; // nullopt with `refused`: a bad command line
    bool refused;
};

// Names each case in gtest output by its name field rather than by the raw bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageOption : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageOption, PicksTheLanguageOfTheRun) {
    const LanguageCase& c = GetParam();
    // A refused command line gives no CommandLine to look at, so the case ends once the throw is
    // seen.
    if (c.refused) {
        EXPECT_THROW(ParseArguments(c.argv), std::invalid_argument);
        return;
    }
    const CommandLine line = ParseArguments(c.argv);
    // Comparing two optionals also checks that a line without --language leaves language empty
    // rather than set to 0.
    EXPECT_EQ(line.language, c.language);
}

INSTANTIATE_TEST_SUITE_P(
    Words, LanguageOption,
    ::testing::Values(LanguageCase{"NotGiven", {"render", "1"}, std::nullopt, false},
                      LanguageCase{"English", {"--language", "0", "1"}, 0, false},
                      LanguageCase{"BeforeAVerb", {"--language", "1", "render", "1"}, 1, false},
                      LanguageCase{"WithHome", {"--home", "/x", "--language", "6"}, 6, false},
                      LanguageCase{"OutOfRange", {"--language", "7"}, std::nullopt, true},
                      LanguageCase{"NotANumber", {"--language", "en"}, std::nullopt, true},
                      LanguageCase{"Missing", {"--language"}, std::nullopt, true}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

} // namespace
} // namespace tv
