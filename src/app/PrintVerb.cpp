/*
 * Implements the print verb, which writes a trend's graph page or numeric table into a PDF. The
 * print's own flags are taken out of the arguments first, and what remains is parsed as for every
 * verb. The trend is then opened in an offscreen window of the viewer's size. The request is
 * turned into PrintChoices, checked against the trend's logged pens, and ComposeDocument fills a
 * PrintEngine whose document WritePdf saves.
 */
#include "app/CommandLine.h"
#include "app/VerbOptions.h"
#include "app/Verbs.h"
#include "platform/Text.h"
#include "platform/print/PagePainter.h"
#include "platform/print/PrintEngine.h"
#include "shell/Environment.h"
#include "trenddata/ComposePrint.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace tv {

namespace {

// The trend window the print is composed from, as the viewer opens it.
constexpr int PrintWindowWidth = 1024;
constexpr int PrintWindowHeight = 768;

// The boxes of the print window that the command line ticks.
struct PrintRequest {
    std::optional<bool> graph;
    bool color = false;
    bool noBackground = false;
    bool reverse = false;
    std::optional<std::vector<int>> pens;
};

void ChooseForm(PrintRequest& request, bool graph) {
    // Repeating the same form, as in "--graph --graph", is accepted; only a mix of the two is
    // refused.
    if (request.graph && *request.graph != graph)
        BadArgument("print takes one of --graph and --table");
    request.graph = graph;
}

int PenNumber(const std::string& text) {
    // Exactly one digit from 1 to 8 is accepted, so "10", "0" and " 3" are refused.
    if (text.size() != 1 || text[0] < '1' || text[0] > '8')
        BadArgument("--pens takes pen numbers 1 to 8 separated by commas, not '" + text + "'");
    return text[0] - '0';
}

// "1,3,5": the pen numbers in the order written.
std::vector<int> PenList(const std::string& list) {
    std::vector<int> pens;
    // Duplicates and order are kept, as in "3,1,3". An empty item, as in "1,,3", is refused by
    // PenNumber because it has size 0.
    for (std::string_view pen : SplitText(list, ','))
        pens.push_back(PenNumber(std::string(pen)));
    return pens;
}

// Takes the print's own options out of the arguments; the rest are those
// of every verb.
PrintRequest TakePrintOptions(std::vector<std::string>& args) {
    PrintRequest request;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--graph" || word == "--table")
            ChooseForm(request, word == "--graph");
        else if (word == "--color")
            request.color = true;
        else if (word == "--nobg")
            request.noBackground = true;
        else if (word == "--reverse")
            request.reverse = true;
        else if (word == "--pens") {
            // A following word that looks like an option, as in "--pens --color", counts as a
            // missing value.
            if (i + 1 >= args.size() || IsOption(args[i + 1]))
                BadArgument("--pens needs the pen numbers, as in --pens 1,3,5");
            request.pens = PenList(args[++i]);
        } else
            rest.push_back(word);
    }
    if (!request.graph)
        BadArgument("print needs --graph (the graph page) or --table (the numeric table)");
    // Only the words left over reach ParseVerbOptions. Print's flags would otherwise be refused
    // there as unknown options.
    args = rest;
    return request;
}

// The pens named, each of them a logged curve of the trend.
std::array<bool, MaxCurvePens> NamedPens(const std::vector<int>& named,
                                         const TrendWindowState& state) {
    std::array<bool, MaxCurvePens> pens{};
    const std::array<bool, MaxCurvePens> logged = LoggedPens(state);
    for (int pen : named) {
        // A pen must be a logged curve of the opened trend. For example, "--pens 4" on a trend
        // that does not log pen 4 fails with bad arguments.
        if (!logged[static_cast<std::size_t>(pen - 1)])
            BadArgument("pen " + std::to_string(pen) + " is not a logged curve of trend " +
                        std::to_string(state.TrendCode));
        pens[static_cast<std::size_t>(pen - 1)] = true;
    }
    return pens;
}

PrintChoices Choices(const PrintRequest& request, const TrendWindowState& state) {
    PrintChoices choices;
    choices.graph = *request.graph;
    choices.color = request.color;
    choices.noBackground = request.noBackground;
    choices.reverse = request.reverse;
    // Without --pens, every logged pen of the trend is printed.
    choices.pens = request.pens ? NamedPens(*request.pens, state) : LoggedPens(state);
    return choices;
}

void CheckExtension(const std::string& output) {
    // The extension is upper-cased, so ".Pdf" also passes.
    if (UpperCase(std::filesystem::path(output).extension().string()) != ".PDF")
        BadArgument("the print is written as a PDF file: -o FILE.pdf, not '" + output + "'");
}

} // namespace

int RunPrintVerb(const std::string& programPath, const std::string& home,
                 const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
    return RunVerb("print", err, [&] {
        std::vector<std::string> rest = args;
        const PrintRequest request = TakePrintOptions(rest);
        const VerbOptions options = ParseVerbOptions(rest, {.picture = false, .format = false});
        CheckExtension(options.output);
        VerbSession session(programPath, home);
        VerbSession::CheckOutputFile(options.output);
        OffscreenTrendForms forms(PrintWindowWidth, PrintWindowHeight);
        const std::int16_t slot = OpenTrend(options.trend, forms);
        // Read after OpenTrend, which fills the window state of this slot; Choices needs it for
        // the logged pens.
        const TrendWindowState& state = Env().Trends.TrendWindows[static_cast<std::size_t>(slot)];
        PrintEngine engine;
        ComposeDocument(engine, slot, Choices(request, state));
        const std::string reason = WritePdf(engine.Document(), options.output);
        if (!reason.empty())
            throw VerbFailure(ExitFailure, "cannot write " + options.output + ": " + reason);
        session.PrintMessages(err);
    });
}

} // namespace tv
