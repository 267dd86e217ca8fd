/*
 * Every message goes through Dispatch, which builds one EventRecord, writes it to the channels the
 * Options bits select, then shows the box or returns 0. While an EventRecorder is installed
 * nothing is written. A message without a box but with some log bit goes to the recorder instead,
 * and a boxed message goes only to the box. ReportError and RecordError give errors one text and
 * logInfo shape.
 */
#include "shell/MsgBox.h"

#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "shell/Environment.h"
#include "shell/EventLog.h"
#include "shell/Translate.h"
#include "shell/frmVLMsgBox.h"

#include <iostream>

namespace tv {

namespace {

// Empty until InstallEventRecorder fills it; an empty std::function tests false, which is how
// Dispatch tells the two modes apart.
EventRecorder& Recorder() {
    static EventRecorder recorder;
    return recorder;
}

void WriteEventLog(const EventRecord& record, int Options, const std::string& LogFile) {
    // Failures of the text files are not returned; only a DbError from the log table is caught,
    // and it is told on standard error.
    if (Options & LogToText)
        AppendTextLog(TextLogPath(LogFile, ".LOG"), record, TextLogDetached);
    if (Options & LogToErrors)
        AppendTextLog(TextLogPath(LogFile, ".ERR"), record, ErrorLogDetached);
    if (Options & (LogInfoRecord | LogErrorRecord)) {
        try {
            AppendLogTable(record, Options & LogInfoRecord, Options & LogErrorRecord);
        } catch (const DbError& error) {
            std::cerr << "trendview: log table not written: " << error.what() << "\n";
        }
    }
}

// A failure to record the event must not keep the user from seeing it, so
// each channel traps its own failure and the next one still runs.
int Dispatch(const std::string& Msg, int Buttons, const std::optional<std::string>& Title,
             int Options, const std::string& LogFile, const std::string& LogInfo, bool asking) {
    Environment& env = Env();
    EventRecord record;
    record.when = Now();
    record.user = env.Users.CurrentUserName;
    // No title means the program name, both in the log and on the box.
    record.title = Title.value_or(env.Startup.ProgramName);
    record.logInfo = LogInfo;
    record.msg = Msg;
    // The record is written before the box opens, so the response is logged as 0, not the button
    // pressed.
    if (asking && (Options & ShowBox)) {
        record.askValue = Buttons;
        record.respValue = 0;
    }
    const EventRecorder& recorder = Recorder();
    if (!recorder)
        WriteEventLog(record, Options, LogFile);
    if (!(Options & ShowBox)) {
        if (recorder && (Options & (LogToText | LogToErrors | LogInfoRecord | LogErrorRecord)))
            recorder(record.title, Msg);
        return 0;
    }
    return frmVLMsgBox::Show(Msg, Buttons, record.title);
}

} // namespace

void InstallEventRecorder(EventRecorder recorder) {
    Recorder() = std::move(recorder);
}

void VL_FMsgBox(const std::string& Msg, int Buttons, std::optional<std::string> Title, int Options,
                const std::string& LogFile, const std::string& LogInfo) {
    Dispatch(Msg, Buttons, Title, Options, LogFile, LogInfo, false);
}

std::int16_t VL_FMsgBoxAsk(const std::string& Msg, int Buttons, std::optional<std::string> Title,
                           int Options, const std::string& LogFile, const std::string& LogInfo) {
    // The box's result is narrowed to int16; without a box Dispatch gives 0.
    return static_cast<std::int16_t>(
        Dispatch(Msg, Buttons, Title, Options, LogFile, LogInfo, true));
}

namespace {

void ErrorReport(int options, int number, const std::string& description,
                 const std::string& areaTitle, const std::string& module,
                 const std::string& procedure) {
    const std::string msg = Translate("Errore") + " <" + std::to_string(number) + "> - " +
                            description + "\n" + Translate("Contattare assistenza");
    VL_FMsgBox(msg, 48, Env().Config.AppTitle + " - " + Translate(areaTitle), options, "",
               module + " - " + procedure + "()");
}

} // namespace

void ReportError(int number, const std::string& description, const std::string& areaTitle,
                 const std::string& module, const std::string& procedure) {
    ErrorReport(LogToErrors | ShowBox | LogErrorRecord, number, description, areaTitle, module,
                procedure);
}

void RecordError(int number, const std::string& description, const std::string& areaTitle,
                 const std::string& module, const std::string& procedure) {
    // Without ShowBox, Dispatch returns before any box, so the user sees nothing.
    ErrorReport(LogToErrors | LogErrorRecord, number, description, areaTitle, module, procedure);
}

} // namespace tv
