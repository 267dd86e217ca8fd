#pragma once

#include "platform/Surface.h"
#include "trenddata/TrendWindowState.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tv {

// The statement that reads the data-log rows of a time window: the rows of
// the station that lie wholly inside the window, of the trend's pens (of
// every item when the trend has none), in LOG_START order.
std::string DataLogQuery(const TrendLayout& layout,
                         const std::array<PenSource, PenSlotCount>& sources, std::int16_t station,
                         std::int16_t dataDbType);
// The same for the rows of the given items only (of every item when empty).
std::string DataLogQuery(const TrendLayout& layout, const std::vector<std::int16_t>& items,
                         std::int16_t station, std::int16_t dataDbType);
// The items the statement of a trend asks for: those of its curve pens, in
// pen order.
std::vector<std::int16_t> DataLogItems(const TrendLayout& layout,
                                       const std::array<PenSource, PenSlotCount>& sources);

// How a load of a trend window ended. The window's picture shows the frame of
// the plot in every case; the curves only after a read or from the buffers.
enum class LoadResult {
    FromBuffers,    // the buffers held the window's data: no read
    Read,           // the data log was read and drawn
    Empty,          // the data log has no row in the time window
    NoDataLogTable, // the table list names no data log
    ReadFailed,     // the data log could not be read (recorded in the event log)
    Deferred,       // asked while another load ran: done when that one ends
    LabelsOnly,     // RefreshTrend without reload: nothing drawn
    NoSuchSlot,
};

// A load's result, and for a failed read the error recorded in the event log.
struct LoadStatus {
    LoadStatus(LoadResult result = LoadResult::FromBuffers, int errorNumber = 0,
               std::string error = {})
        : result(result), errorNumber(errorNumber), error(std::move(error)) {}

    LoadResult result;
    int errorNumber;
    std::string error;
};

// Draws the whole trend of a slot on a surface: the frame of the plot, the
// curves of its pens from the shared sample buffers (read again from the data
// log unless they hold this slot's time window already), its phase bands and
// the selection band. Failures are recorded in the event log, not shown.
LoadStatus LoadTrendData(std::int16_t slot, Surface& surface);

// Whether the shared sample buffers hold the samples of the slot's time
// window, as its last drawing read them.
bool BuffersHoldWindow(std::int16_t slot);

// After a change of the time window of a slot: sets the window's time labels
// and clears its ruler readout; with reload, forgets the selection and draws
// the trend again on the window's picTrend.
LoadStatus RefreshTrend(std::int16_t slot, bool reload);

} // namespace tv
