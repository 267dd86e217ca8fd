#pragma once

#include "platform/Database.h"
#include "platform/Surface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv {

// One phase of a legend: its colour (none when the row has no colour) and
// its description.
struct PhaseLegendEntry {
    std::optional<RgbColor> color;
    std::string description;
};

// The statement that lists the phases of a phase item as a trend (view)
// colours them.
std::string PhaseLegendQuery(std::int16_t itemCode, std::int16_t trendCode);

// The phases of the item for the trend, in the order of the colour table.
// Raises DbError.
std::vector<PhaseLegendEntry> ReadPhaseLegend(Database& database, std::int16_t itemCode,
                                              std::int16_t trendCode);

} // namespace tv
