#pragma once

#include "platform/Variant.h"

#include <optional>
#include <string>
#include <vector>

namespace tv {

// The days for which the data log holds rows, as its engine lists them.
constexpr const char* DayListQuery = "select distinct Format ([LOG_START], 'yyyy/mm/dd') as "
                                     "DataAcq  from DOREVOZ where LOG_START is not null";

// One value of DataAcq as the date list shows it, "dd/mm/yyyy"; nullopt for
// a value that names no day.
std::optional<std::string> DayListEntry(const Variant& value);

// The days of the data log named "Dorevoz" in the table list, "dd/mm/yyyy",
// in the order the engine returns them. A data log that cannot be read gives
// the days read before the failure, and the failure is recorded in the event
// log without a message box: the time window can be set without the list.
std::vector<std::string> ReadDayList();

} // namespace tv
