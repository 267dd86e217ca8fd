/*
 * Turns the raw argument list into a CommandLine. Global options (--home, --language, --help,
 * --version) are read until a verb or the first plain word appears. After that, words are kept as
 * arguments for the verb or for the viewer. TRENDVIEW_HOME gives the home folder unless --home
 * replaces it, and the folder is then made absolute. HelpText returns the fixed usage text, whose
 * exit statuses match ExitOk, ExitFailure and ExitBadArguments.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tv {

namespace {

bool IsVerb(const std::string& word) {
    return word == "list" || word == "render" || word == "export" || word == "print" ||
           word == "query" || word == "make-demo";
}

// `at` is the index of the value, which is past the end when --language is the last word. The code
// is then empty and fails the check. Only one digit from '0' to '6' passes, so "3" gives 3, while
// "07" and "10" are refused.
int LanguageCode(const std::vector<std::string>& argv, size_t at) {
    const std::string code = at < argv.size() ? argv[at] : "";
    if (code.size() != 1 || code[0] < '0' || code[0] > '6')
        throw std::invalid_argument(
            "--language needs a language code 0..6 (0 English, 1 Italiano)");
    return code[0] - '0';
}

} // namespace

bool IsOption(const std::string& word) {
    // "-" is too short and "-5" has a digit second, so both can be option values; "-o" and
    // "--span" are options.
    return word.size() >= 2 && word[0] == '-' && !std::isdigit(static_cast<unsigned char>(word[1]));
}

CommandLine ParseArguments(const std::vector<std::string>& argv) {
    CommandLine line;
    // The variable is read before the loop, so a --home found later replaces it.
    if (const char* env = std::getenv("TRENDVIEW_HOME"))
        line.home = env;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& word = argv[i];
        // Once a verb is set, every word goes to args, options included. Before a verb, once a
        // plain word has been taken, later words also go to args unless they are a verb. For
        // example, "conf.ini list" keeps "conf.ini" in args and sets the verb to list.
        if (!line.verb.empty() || (!line.args.empty() && !IsVerb(word))) {
            line.args.push_back(word);
        } else if (word == "--help" || word == "-h") {
            line.verb = "help";
        } else if (word == "--version") {
            line.verb = "version";
        } else if (word == "--home") {
            // The value must exist and must not look like an option, so "--home --language 1" is
            // refused instead of taking "--language" as the folder.
            if (i + 1 >= argv.size() || IsOption(argv[i + 1]))
                throw std::invalid_argument("--home needs a folder");
            line.home = argv[++i];
        } else if (word == "--language") {
            // i is advanced past the value even when it is missing; LanguageCode does the bounds
            // check.
            line.language = LanguageCode(argv, ++i);
        } else if (IsVerb(word)) {
            line.verb = word;
        } else if (word.starts_with("--")) {
            throw std::invalid_argument("unknown option " + word);
        } else {
            line.args.push_back(word);
        }
    }
    // The configuration's own relative folders are taken from the
    // installation folder: a relative one must not be taken twice.
    if (!line.home.empty())
        line.home = std::filesystem::absolute(line.home).string();
    return line;
}

std::string HelpText() {
    return "Usage:\n"
           "  trendview [--home DIR] [INI_FILE|WIN_REG] [CODE]   open the viewer (CODE opens that "
           "trend)\n"
           "  --language N before any command shows the program in language N for one run\n"
           "            (0 English, 1 Italiano, 2 Francaise, 3 Deutsch, 4 Espanol, 5 Romana, 6 "
           "other)\n"
           "  trendview [--home DIR] list                        the trends: code;name;note\n"
           "  trendview [--home DIR] render CODE [OPTIONS] [--size WxH] [--mode color|nobg|mono]\n"
           "            [--layout] [--ruler \"dd/mm/yyyy hh:nn[:ss]\"] -o FILE.png|.pdf|.svg\n"
           "                                                     draw a trend into a picture\n"
           "  trendview [--home DIR] export CODE [OPTIONS] -o FILE|- --format FORMAT\n"
           "                                                     write the data of a trend:\n"
           "      samples  one line a sample: pen;index;dd/mm/yyyy hh:nn:ss.fff;value\n"
           "      csv      the clipboard's text copy: one line a second, engineering units\n"
           "      values   the values table: the captions, then one line a row, cells by ;\n"
           "      xlsx     the workbook of \"Copia su Excel\" (-o FILE.xlsx)\n"
           "  trendview [--home DIR] print CODE [OPTIONS] --graph|--table [--color] [--nobg]\n"
           "            [--reverse] [--pens 1,3,5] -o FILE.pdf\n"
           "                                                     print a trend's graph page or "
           "numeric table\n"
           "                                                     into a PDF file\n"
           "  trendview [--home DIR] query DATABASE \"SQL\"         run a statement of the Jet "
           "dialect, read-only,\n"
           "                                                     on the database holding a "
           "table of the table list,\n"
           "                                                     or on a database file; the "
           "rows as CSV\n"
           "  trendview make-demo DIR [--days N] [--force]       write a demo installation into "
           "DIR\n"
           "                                                     with N days of data (default "
           "30)\n"
           "  trendview --help                                   this text\n"
           "  trendview --version                                the program's version\n"
           "\n"
           "OPTIONS of render, export and print:\n"
           "  --start \"dd/mm/yyyy hh:nn[:ss]\"   start of the time window (default: eight hours "
           "ago)\n"
           "  --span MINUTES                   length of the time window (default: 480)\n"
           "  --archives NAME[,NAME...]        (render, export) read the historical archives of "
           "the archive\n"
           "                                   folder named instead of the current data\n"
           "  --layout                         print the plot rectangle: PlotLeft=... PlotTop=... "
           "PlotWidth=...\n"
           "                                   PlotHeight=... XDivisions=...\n"
           "  --ruler \"dd/mm/yyyy hh:nn[:ss]\"   (render) put the ruler at that time of the "
           "window, "
           "as a click there,\n"
           "                                   and print ruler;TIME, then pen;VALUE for each pen "
           "in pen order\n"
           "\n"
           "DIR is the installation folder (default: the executable's folder, or "
           "TRENDVIEW_HOME).\n"
           "Exit status: 0 done, 2 bad arguments, 1 any other failure (one line on standard "
           "error).\n";
}

} // namespace tv
