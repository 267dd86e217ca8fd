#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tv {

// Where a message goes (the Options bit set).
enum MsgBoxOptions : int {
    LogToText = 1,
    LogToErrors = 2,
    ShowBox = 4,
    LogInfoRecord = 8,
    LogErrorRecord = 16,
};

// Tells the user and records the event, as the Options ask.
void VL_FMsgBox(const std::string& Msg, int Buttons = 0,
                std::optional<std::string> Title = std::nullopt, int Options = ShowBox,
                const std::string& LogFile = "", const std::string& LogInfo = "");

// The asking variant: logs the buttons offered and returns the button pressed
// (1..7) when the box is shown, 0 otherwise.
std::int16_t VL_FMsgBoxAsk(const std::string& Msg, int Buttons = 0,
                           std::optional<std::string> Title = std::nullopt, int Options = ShowBox,
                           const std::string& LogFile = "", const std::string& LogInfo = "");

// Takes the events in place of the event log while it is installed: a
// command-line verb only reads the installation, so its events are told on
// standard error rather than written to the log files or the log table.
// Events shown in a box still go to the box (or to its answerer).
using EventRecorder = std::function<void(const std::string& title, const std::string& msg)>;
void InstallEventRecorder(EventRecorder recorder);

// The one shape of an error report: "Errore <n> - description" and
// "Contattare assistenza", warning icon, title AppTitle - area, error log,
// box and error record, logInfo "module - procedure()".
void ReportError(int number, const std::string& description, const std::string& areaTitle,
                 const std::string& module, const std::string& procedure);

// The same report recorded in the error log and the log table only, for
// failures the user is not told of by a box (a repaint that cannot read).
void RecordError(int number, const std::string& description, const std::string& areaTitle,
                 const std::string& module, const std::string& procedure);

} // namespace tv
