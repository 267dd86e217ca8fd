/*
 * Runs a command-line verb on an installation the way the viewer starts up. The constructor sends
 * message boxes and recorded events into messages_, marks the start-up read-only, checks the
 * configuration file, then runs translation, VL_InitSys and the acquisition settings. The
 * destructor undoes these steps. OpenTrend opens the trend database, resets the trend table with
 * the offscreen form factory, opens the trend and applies the requested window before loading the
 * data log. RunVerb turns a VerbFailure or DbError from a verb body into one line on err and an
 * exit status.
 */
#include "app/VerbSession.h"

#include "app/CommandLine.h"
#include "platform/Database.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "shell/AcquisitionSettings.h"
#include "shell/Environment.h"
#include "shell/InitSys.h"
#include "shell/MsgBox.h"
#include "shell/ProcessTranslator.h"
#include "shell/TableDatabase.h"
#include "shell/TrendDb.h"
#include "shell/frmVLMsgBox.h"
#include "trenddata/LoadTrendData.h"
#include "trenddata/NewTrend.h"

#include <filesystem>
#include <functional>

namespace tv {

namespace {

// A message box's text on one line.
std::string OneLine(const std::string& title, const std::string& text) {
    // Carriage returns and line feeds both become spaces, so "A\r\nB" turns into "A  B" with two
    // spaces.
    std::string line = title + ": ";
    for (const char c : text)
        line += c == '\n' ? ' ' : c == '\r' ? ' ' : c;
    return line;
}

std::string TrendName(std::int16_t code) {
    return "trend " + std::to_string(code);
}

// Only a missing data-log table and a failed read end the verb; any other result returns, and the
// trend is shown with what was loaded.
void ThrowLoadFailure(const LoadStatus& status, std::int16_t code) {
    switch (status.result) {
    case LoadResult::NoDataLogTable:
        throw VerbFailure(ExitFailure, "the configuration lists no data-log table (Dorevoz)");
    case LoadResult::ReadFailed:
        throw VerbFailure(ExitFailure,
                          "the data log of " + TrendName(code) + " cannot be read: error " +
                              std::to_string(status.errorNumber) + " - " + status.error);
    default:
        return;
    }
}

} // namespace

VerbSession::VerbSession(const std::string& programPath, const std::string& home) {
    // Each box is recorded and answered with the value of the first button ButtonsFor gives for
    // its buttons, so a verb never waits for an operator.
    frmVLMsgBox::InstallAnswerer(
        [this](const std::string& text, int buttons, const std::string& title) {
            messages_.push_back(OneLine(title, text));
            return ButtonsFor(buttons).front().value;
        });
    InstallEventRecorder([this](const std::string& title, const std::string& text) {
        messages_.push_back(OneLine(title, text));
    });
    // ReadOnly is set before the configuration is read, and the destructor clears it again.
    StartupState& startup = Env().Startup;
    startup.ReadOnly = true;
    const std::filesystem::path program(programPath);
    startup.ProgramName = program.stem().string();
    // An empty home means the program's own folder: "/opt/tv/trendview" gives the name "trendview"
    // and the folder "/opt/tv".
    startup.ProgramFolder = home.empty() ? program.parent_path().string() : home;
    const std::string iniFile = ResolvePath(ProgramIniFile());
    // The file is checked before translation and VL_InitSys run, so a missing installation gives
    // one reason line.
    if (!std::filesystem::is_regular_file(iniFile))
        throw VerbFailure(ExitFailure, "no configuration file " + iniFile +
                                           " (trendview make-demo DIR writes an installation)");
    StartTranslation(false);
    VL_InitSys();
    if (!ReadAcquisitionSettings())
        throw VerbFailure(ExitFailure, "the configuration lists no data-log table (Dorevoz)");
}

VerbSession::~VerbSession() {
    // The answerer and the recorder are removed here because their lambdas capture this, so they
    // must not reach messages_ after the session is gone.
    EndTranslation();
    frmVLMsgBox::InstallAnswerer(nullptr);
    InstallEventRecorder(nullptr);
    Env().Startup.ReadOnly = false;
}

void VerbSession::CheckOutputFile(const std::string& output) {
    // "-" means standard output and is never checked.
    if (output != "-" && IsTableDatabaseFile(output))
        throw VerbFailure(ExitBadArguments,
                          output + " is a database of the installation: name another file");
}

void VerbSession::PrintMessages(std::ostream& err) const {
    for (const std::string& message : messages_)
        err << "trendview: " << message << "\n";
}

std::int16_t OpenTrend(const TrendRequest& request, OffscreenTrendForms& forms) {
    Environment& env = Env();
    std::string entryName;
    std::string reason;
    if (const std::int16_t error = OpenTrendDb(entryName, &reason))
        throw VerbFailure(ExitFailure, "the trend database <" + entryName +
                                           "> cannot be opened: error " + std::to_string(error) +
                                           " - " + reason);
    // The trend table is emptied, and CreateForm is set, before NewTrend so that the new window
    // comes from the offscreen forms.
    env.Trends = TrendWindowTable{};
    env.Trends.CreateForm = forms.Factory();
    const NewTrendResult opened = NewTrend(request.code);
    switch (opened.outcome) {
    case NewTrendResult::Outcome::NotListed:
        throw VerbFailure(ExitFailure, "the configuration lists no trend table (TRENDH)");
    case NewTrendResult::Outcome::NotFound:
        throw VerbFailure(ExitFailure, TrendName(request.code) + " does not exist");
    case NewTrendResult::Outcome::Failed:
        throw VerbFailure(ExitFailure, TrendName(request.code) + " cannot be opened: error " +
                                           std::to_string(opened.errorNumber) + " - " +
                                           opened.description);
    case NewTrendResult::Outcome::Opened:
        break;
    }
    // The slot from NewTrend indexes TrendWindows.
    TrendLayout& layout = env.Trends.TrendWindows[static_cast<std::size_t>(opened.slot)].Layout;
    if (request.start)
        layout.StartTime = *request.start;
    // Minutes become days: 480 minutes / 1440 = 0.333 day.
    if (request.spanMinutes)
        layout.Span = *request.spanMinutes / 1440.0;
    // The start and span are set before RefreshTrend, so the refresh uses the requested window.
    ThrowLoadFailure(RefreshTrend(opened.slot, true), request.code);
    return opened.slot;
}

int RunVerb(const std::string& verb, std::ostream& err, const std::function<void()>& body) {
    try {
        body();
        return ExitOk;
    } catch (const VerbFailure& failure) {
        err << "trendview: " << verb << ": " << failure.what() << "\n";
        return failure.status();
    } catch (const DbError& error) {
        err << "trendview: " << verb << ": database error " << error.number() << " - "
            << error.what() << "\n";
        return ExitFailure;
    }
}

} // namespace tv
