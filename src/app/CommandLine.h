#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv {

// Exit statuses of the command-line verbs.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitBadArguments = 2;

struct CommandLine {
    std::string home;              // --home DIR or TRENDVIEW_HOME; empty: the executable's folder
    std::optional<int> language;   // --language N: 0 English, 1 Italiano ... 6; nullopt: the INI's
    std::string verb;              // "", "help", "version", or a command: "list", "render", ...
    std::vector<std::string> args; // what follows the verb (or the viewer's own words)
};

// A word that starts with '-' and a letter names an option, so it cannot be
// the value of the option before it; "-" (standard output) and "-5" can.
bool IsOption(const std::string& word);

// Splits argv into the global options, the verb and its arguments. Throws
// std::invalid_argument with a one-line reason on a malformed command line.
CommandLine ParseArguments(const std::vector<std::string>& argv);

std::string HelpText();

} // namespace tv
