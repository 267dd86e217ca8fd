#include "app/CommandLine.h"

#include <cstdlib>
#include <stdexcept>

namespace tv {

namespace {

bool IsVerb(const std::string& word) {
    return word == "list" || word == "render" || word == "export" || word == "make-demo";
}

} // namespace

CommandLine ParseArguments(const std::vector<std::string>& argv) {
    CommandLine line;
    if (const char* env = std::getenv("TRENDVIEW_HOME"))
        line.home = env;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& word = argv[i];
        if (!line.verb.empty() || (!line.args.empty() && !IsVerb(word))) {
            line.args.push_back(word);
        } else if (word == "--help" || word == "-h") {
            line.verb = "help";
        } else if (word == "--version") {
            line.verb = "version";
        } else if (word == "--home") {
            if (i + 1 >= argv.size())
                throw std::invalid_argument("--home needs a folder");
            line.home = argv[++i];
        } else if (IsVerb(word)) {
            line.verb = word;
        } else {
            line.args.push_back(word);
        }
    }
    return line;
}

std::string HelpText() {
    return "Usage:\n"
           "  trendview [--home DIR] [INI_FILE|WIN_REG] [CODE]   open the viewer (CODE opens that "
           "trend)\n"
           "  trendview make-demo DIR [--force]                  write a demo installation into "
           "DIR\n"
           "  trendview --help                                   this text\n"
           "  trendview --version                                the program's version\n"
           "\n"
           "DIR is the installation folder (default: the executable's folder, or "
           "TRENDVIEW_HOME).\n";
}

} // namespace tv
