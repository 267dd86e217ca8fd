/*
 * Writes event records to the ".LOG"/".ERR" text files and to the log table of the first
 * table-list entry. Both channels share Env().LogDetached. Once a file passes MaxTextLogBytes or
 * the table reaches MaxLogTableRecords, one last record says so and the channel's bit is set, so
 * later calls for that channel write nothing.
 */
#include "shell/EventLog.h"

#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "platform/Paths.h"
#include "shell/ChangeExtension.h"
#include "shell/Environment.h"
#include "shell/TableDatabase.h"
#include "shell/TableList.h"

#include <filesystem>
#include <fstream>

namespace tv {

namespace {

constexpr const char* DetachTitle = "REZOROZ2 - VL_FMsgBox";

std::string Cut60(const std::string& text) {
    return text.substr(0, 60);
}

// Binary append mode sends the "\r\n" line ends out unchanged; a file that cannot be opened or
// written leaves the stream failed and gives false.
bool AppendToFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::app);
    file << text;
    file.flush();
    return static_cast<bool>(file);
}

// Column 1 keeps only the whole day of the day number and column 2 the time of day. An absent
// asked or answered value is stored as 0, and an empty user as "Unknown".
void AddTableRecord(Recordset& table, const char* kind, const EventRecord& record,
                    const std::string& title, const std::string& logInfo, const std::string& msg) {
    table.AddNew();
    table.SetValue(0, std::string(kind));
    table.SetValue(1, DateValue{Int(record.when)});
    table.SetValue(2, Format(record.when, "hh:mm:ss"));
    table.SetValue(3, Cut60(title));
    table.SetValue(4, Cut60(logInfo));
    table.SetValue(5, msg);
    table.SetValue(6, std::int64_t{record.askValue.value_or(0)});
    table.SetValue(7, std::int64_t{record.respValue.value_or(0)});
    table.SetValue(8, std::int64_t{0});
    table.SetValue(9, std::string());
    table.SetValue(10, std::int64_t{0});
    table.SetValue(11, record.user.empty() ? std::string("Unknown") : record.user);
    table.Update();
}

} // namespace

std::string TextLogPath(const std::string& logFile, const std::string& extension) {
    if (!logFile.empty())
        return ResolvePath(ChangeExtension(logFile, extension));
    const StartupState& startup = Env().Startup;
    return ResolvePath(
        JoinPath(startup.ProgramFolder, ChangeExtension(startup.ProgramName, extension)));
}

bool AppendTextLog(const std::string& path, const EventRecord& record, std::int16_t detachBit) {
    Environment& env = Env();
    // A detached channel counts as written, so the caller sees no failure.
    if (env.LogDetached & detachBit)
        return true;
    if (!AppendToFile(path, FormatTextLogRecord(record)))
        return false;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A size that cannot be read is not treated as over the limit.
    if (error || size <= MaxTextLogBytes)
        return true;
    EventRecord detach = record;
    detach.title = DetachTitle;
    detach.logInfo = std::to_string(size);
    detach.msg = " File too long : log detached";
    detach.askValue.reset();
    detach.respValue.reset();
    // The bit is set before the detach record goes straight to the file, so that record is the
    // channel's last.
    env.LogDetached |= detachBit;
    return AppendToFile(path, FormatTextLogRecord(detach));
}

void AppendLogTable(const EventRecord& record, bool info, bool error) {
    Environment& env = Env();
    // Both table bits are tested and set together, so one detach silences info and error rows
    // alike.
    const std::int16_t detachBits = TableInfoDetached | TableErrorDetached;
    if ((env.LogDetached & detachBits) || env.TableList.empty())
        return;
    const TableEntry& entry = env.TableList[0];
    if (entry.DbType >= 20)
        return;
    auto db = OpenTableDatabase(entry, false);
    auto table = db->OpenRecordset(entry.TblName, RecordsetType::Dynaset);
    if (!table->IsEOF())
        table->MoveLast();
    const long count = table->RecordCount();
    // At the limit the incoming record is not added, only the detach row with the count as its
    // logInfo. When both info and error are asked, two rows are added.
    if (count >= MaxLogTableRecords) {
        AddTableRecord(*table, "E", record, DetachTitle, std::to_string(count),
                       record.msg + " table too big : log detached");
        env.LogDetached |= detachBits;
    } else {
        if (info)
            AddTableRecord(*table, "I", record, record.title, record.logInfo, record.msg);
        if (error)
            AddTableRecord(*table, "E", record, record.title, record.logInfo, record.msg);
    }
    table->Close();
    db->Close();
}

} // namespace tv
