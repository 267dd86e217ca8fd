#pragma once

#include <optional>
#include <string>

namespace tv {

// One call's worth of event-log content.
struct EventRecord {
    double when = 0;  // day number
    std::string user; // "" when nobody is logged in
    std::string title;
    std::string logInfo;
    std::string msg;
    std::optional<int> askValue; // the asking variant, when it shows a box
    std::optional<int> respValue;
};

// The record as it is appended to the ".LOG" and ".ERR" files.
std::string FormatTextLogRecord(const EventRecord& record);

} // namespace tv
