/*
 * Builds the list of acquisition days from the data log. ReadDayList opens the data log's
 * database, runs DayListQuery as a read-only recordset and turns each DataAcq value into a
 * "dd/mm/yyyy" entry through DayListEntry, skipping values that give no valid day number. A
 * missing entry or a database error goes to RecordError and leaves the list empty or short.
 */
#include "sidewindows/DayList.h"

#include "platform/DayNumber.h"
#include "platform/DbErrorNumbers.h"
#include "platform/Format.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/RegionalSettings.h"
#include "shell/TableDatabase.h"
#include "shell/TableList.h"

#include <algorithm>

namespace tv {
namespace {

void RecordFailure(int number, const std::string& description) {
    RecordError(number, description, "Gestione Visualizzazione Trend", "frmViewInfo", "Form_Load");
}

std::optional<double> DayNumberOf(const Variant& value) {
    // A date, a number or a whole number is taken as the day number as it is.
    if (const auto* date = std::get_if<DateValue>(&value))
        return date->day;
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        return double(*whole);
    if (const auto* text = std::get_if<std::string>(&value)) {
        // "yyyy/mm/dd" is the storage form of a date with another separator.
        std::string iso = *text;
        // Example: "yyyy/mm/dd hh:nn" becomes "yyyy-mm-dd hh:nn" before it is parsed.
        std::replace(iso.begin(), iso.end(), '/', '-');
        return ParseIsoDateTime(iso);
    }
    // Any other kind of value gives no day.
    return std::nullopt;
}

} // namespace

std::optional<std::string> DayListEntry(const Variant& value) {
    const std::optional<double> day = DayNumberOf(value);
    // Values outside the valid day numbers are dropped, not listed as wrong dates.
    if (!day || !IsValidDayNumber(*day))
        return std::nullopt;
    return Format(*day, "dd/mm/yyyy", SystemFormatSettings());
}

std::vector<std::string> ReadDayList() {
    std::vector<std::string> days;
    const TableEntry* dataLog = DataLogEntry();
    if (!dataLog) {
        // Without a data log entry nothing is opened and the list is empty.
        RecordFailure(dberr::NoSuchTable, "The table list names no data log (Dorevoz)");
        return days;
    }
    try {
        const TableEntry entry = *dataLog;
        std::unique_ptr<Database> db = OpenTableDatabase(entry, true);
        std::unique_ptr<Recordset> rows = db->OpenRecordset(DayListQuery, RecordsetType::ReadOnly);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            if (std::optional<std::string> day = DayListEntry(rows->Value("DataAcq")))
                days.push_back(std::move(*day));
        }
        db->Close();
    } catch (const DbError& error) {
        // Days read before the failure stay in the list; when Close is skipped, the database is
        // released by its unique_ptr.
        RecordFailure(error.number(), error.what());
    }
    return days;
}

} // namespace tv
