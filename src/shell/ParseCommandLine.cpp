/*
 * Reads the configuration source from the command line's words, upper-cased and split on single
 * blanks. In a run of INI_FILE and WIN_REG words, the last one decides.
 */
#include "shell/ParseCommandLine.h"

#include "platform/Text.h"

namespace tv {

std::int16_t ParseCommandLine(const std::string& commandLine) {
    std::int16_t source = 0;
    const std::string line = UpperCase(Trim(commandLine));
    if (line.empty())
        return source;
    size_t start = 0;
    while (true) {
        const size_t blank = line.find(' ', start);
        // Two blanks in a row give an empty word, which is not a known word and so ends the scan.
        const std::string_view word = Trim(std::string_view(line).substr(
            start, blank == std::string::npos ? std::string::npos : blank - start));
        if (word == "INI_FILE")
            source = 0;
        else if (word == "WIN_REG")
            source = 1;
        else
            return source;
        if (blank == std::string::npos)
            return source;
        start = blank + 1;
    }
}

} // namespace tv
