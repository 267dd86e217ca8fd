/*
 * Builds the text block appended to the log files. A header line with date, time and user always
 * comes first, then one indented line per non-empty text field or present value, each ended by
 * "\r\n".
 */
#include "shell/EventLogRecord.h"

#include "platform/Format.h"

namespace tv {

namespace {

// The log files are read on the plant's Windows machines too.
constexpr const char* LineEnd = "\r\n";

} // namespace

std::string FormatTextLogRecord(const EventRecord& record) {
    std::string text = " - Date : " + Format(record.when, "dd/mm/yyyy") +
                       " - Time : " + Format(record.when, "hh:mm:ss") +
                       " - User : " + (record.user.empty() ? "Unknown" : record.user) + LineEnd;
    if (!record.title.empty())
        text += "   Title : " + record.title + LineEnd;
    if (!record.logInfo.empty())
        text += "   LogInfo : " + record.logInfo + LineEnd;
    if (!record.msg.empty())
        text += "   Msg. : " + record.msg + LineEnd;
    if (record.askValue)
        text += "   Ask. Value : " + std::to_string(*record.askValue) + LineEnd;
    if (record.respValue)
        text += "   Resp. Value : " + std::to_string(*record.respValue) + LineEnd;
    // The extra line end leaves a blank line between records.
    return text + LineEnd;
}

} // namespace tv
