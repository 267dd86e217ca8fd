#pragma once

#include "display/OffscreenTrendForm.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tv {

// Ends a command-line verb: the exit status and the one-line reason.
class VerbFailure : public std::runtime_error {
public:
    VerbFailure(int status, const std::string& reason)
        : std::runtime_error(reason), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// The installation a command-line verb works on, read as the viewer reads it
// at start-up: the configuration (VL_InitSys) and the acquisition settings.
// The installation is only read: no table is created, no event is written to
// the event log. Message boxes and recorded events are kept instead: a verb
// that fails prints one line of its own, one that goes through prints them.
class VerbSession {
public:
    // programPath: the running program; home: the installation folder, ""
    // for the program's folder. Throws VerbFailure when the installation has
    // no configuration file or no data log.
    VerbSession(const std::string& programPath, const std::string& home);
    ~VerbSession();
    VerbSession(const VerbSession&) = delete;
    VerbSession& operator=(const VerbSession&) = delete;

    // Prints the messages of the boxes shown meanwhile, one line each, for a
    // verb that went through: its output is good, and what the boxes said is
    // still told.
    void PrintMessages(std::ostream& err) const;

    // Refuses an output file that is one of the installation's databases:
    // writing it would destroy the data the verb only reads.
    static void CheckOutputFile(const std::string& output);

private:
    std::vector<std::string> messages_;
};

// What render and export open: a trend and its time window.
struct TrendRequest {
    std::int16_t code = 0;
    std::optional<double> start;       // default: eight hours before now
    std::optional<double> spanMinutes; // default: 480
};

// Opens the trend in an offscreen window of the given size and draws it,
// exactly as the viewer opens and draws a trend: the trend database, the
// trend definition, the time window, the data log. Returns the window's
// slot; throws VerbFailure with the reason when the trend cannot be shown.
std::int16_t OpenTrend(const TrendRequest& request, OffscreenTrendForms& forms);

// Runs a verb: prints the reason of a VerbFailure as one line on err and
// returns its status, or returns 0. `verb` names the verb in the line.
int RunVerb(const std::string& verb, std::ostream& err, const std::function<void()>& body);

} // namespace tv
