#pragma once

#include "shell/EventLogRecord.h"

#include <cstdint>
#include <string>

namespace tv {

constexpr std::uintmax_t MaxTextLogBytes = 4194304;
constexpr long MaxLogTableRecords = 10000;

// Appends the record to a text log unless that channel is detached; when the
// file grows past MaxTextLogBytes a last record says so and the channel is
// detached. Returns false when the file could not be written.
bool AppendTextLog(const std::string& path, const EventRecord& record, std::int16_t detachBit);

// Appends an "I" and/or "E" record to the log table of the first table-list
// entry unless the table is detached; at MaxLogTableRecords only a detach
// record is added. Throws DbError when the table cannot be written.
void AppendLogTable(const EventRecord& record, bool info, bool error);

// The ".LOG" / ".ERR" file of a LogFile argument ("" = the program's own).
std::string TextLogPath(const std::string& logFile, const std::string& extension);

} // namespace tv
