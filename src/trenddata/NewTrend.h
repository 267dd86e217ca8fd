#pragma once

#include <cstdint>
#include <string>

namespace tv {

// How opening a trend ended.
struct NewTrendResult {
    enum class Outcome {
        Opened,    // the window of `slot` shows the trend
        NotListed, // the table list names no database for TRENDH
        NotFound,  // TRENDH has no trend with that code
        Failed,    // the error box was shown; errorNumber and description say why
    };
    Outcome outcome = Outcome::Failed;
    std::int16_t slot = 0;
    int errorNumber = 0;
    std::string description;
};

// Opens trend `code` in a new window: reads its definition into a free slot
// of the window table, sets the last eight hours as its time window and shows
// its window (created through the table's CreateForm). A trend the database
// does not have opens nothing and says nothing; any failure shows the error
// box and opens nothing.
NewTrendResult NewTrend(std::int16_t code);

// The start of the initial time window for the time `now`: eight hours
// before it, cut to whole seconds.
double InitialStartTime(double now);

} // namespace tv
