#include "trenddata/LoadTrendData.h"

#include "platform/DbErrorNumbers.h"
#include "platform/Format.h"
#include "platform/PendingEvents.h"
#include "platform/RunTimeError.h"
#include "plot/DrawSystem.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/RegionalSettings.h"
#include "shell/TableDatabase.h"
#include "shell/TableList.h"
#include "trenddata/DataLogRead.h"
#include "trenddata/DataLogUnpacker.h"
#include "trenddata/DrawPhases.h"
#include "trenddata/DrawSlot.h"
#include "trenddata/SqlLiteral.h"

#include <new>
#include <optional>

namespace tv {

namespace {

TrendWindowState& Window(std::int16_t slot) {
    return Env().Trends.TrendWindows[static_cast<std::size_t>(slot)];
}

// Draws the frame of the plot on a copy of the layout and keeps what the
// drawing computes: the plot rectangle and the time divisions. The time
// window itself is not copied back, so a change made by an event handled
// meanwhile stays.
void DrawFrame(std::int16_t slot, Surface& surface) {
    Environment& env = Env();
    TrendLayout scratch = Window(slot).Layout;
    DrawSystem(surface, scratch, slot, env.Trends, SystemFormatSettings());
    ProcessPendingEvents();
    CopyPlotFrame(scratch, Window(slot).Layout);
}

// The curves of the slot from the buffers, then its phase bands: the same
// picture after a read and on a repaint from the buffers.
void DrawPens(std::int16_t slot, Surface& surface) {
    Environment& env = Env();
    const TrendWindowState& state = Window(slot);
    for (std::int16_t pen = 1; pen <= state.Layout.PenCount && pen <= MaxCurvePens; ++pen) {
        if (state.Sources[pen].ElabType == ElabLoggedCurve)
            DrawCurve(slot, surface, pen, env.Trends, env.Buffers);
    }
    if (state.Sources[0].ElabType == ElabPhaseItem)
        DrawPhases(slot, surface, 0);
    ProcessPendingEvents();
}

LoadStatus ReadDataLog(std::int16_t slot, Surface& surface) {
    Environment& env = Env();
    const TableEntry* dataLog = DataLogEntry();
    if (!dataLog)
        return {LoadResult::NoDataLogTable};
    const TableEntry entry = *dataLog;
    const TrendWindowState& state = Window(slot);
    DataLogUnpacker unpacker(env.Buffers, state.Layout, state.Sources, env.App.MinFreq);
    std::optional<DataLogRead> read;
    try {
        read.emplace(entry, state, env.App.CurrentStation, env.App.DataDbType,
                     env.App.RecordsetOptions);
    } catch (const DbError& error) {
        return RecordReadFailure(error.number(), error.what());
    }
    if (read->Empty())
        return {LoadResult::Empty};
    const LoadStatus status = read->Unpack(unpacker);
    read.reset();
    unpacker.Finish();
    DrawPens(slot, surface);
    return status;
}

// The selection band goes back on the new picture, the ruler is gone, and
// after a good draw the buffers are known to hold this time window.
void FinishDrawing(std::int16_t slot, Surface& surface, bool drawn) {
    Environment& env = Env();
    TrendWindowState& state = Window(slot);
    if (state.SelectionShown)
        DrawSelection(surface, state);
    if (drawn) {
        state.LoadedSpan = state.Layout.Span;
        state.LoadedStart = state.Layout.StartTime;
        state.LoadedPlotWidth = state.Layout.PlotWidth;
    }
    surface.SetDrawMode(DrawMode::Copy);
    env.Trends.RulerDrawn[static_cast<std::size_t>(slot)] = false;
}

// Reads the data log unless the buffers hold the slot's time window.
LoadStatus DrawTrend(std::int16_t slot, Surface& surface) {
    DrawFrame(slot, surface);
    if (!BuffersHoldWindow(slot)) {
        Env().Buffers.BufferWindow = slot;
        return ReadDataLog(slot, surface);
    }
    DrawPens(slot, surface);
    return {LoadResult::FromBuffers};
}

// After anything but a good draw the buffers hold no known time window, so
// the next load reads again.
LoadStatus LoadOnce(std::int16_t slot, Surface& surface) {
    HourglassPointer hourglass;
    LoadStatus status;
    try {
        status = DrawTrend(slot, surface);
    } catch (const RunTimeError& error) {
        status = RecordReadFailure(error.number(), error.what());
    } catch (const std::bad_alloc& error) {
        status = RecordReadFailure(dberr::OutOfMemory, error.what());
    }
    const bool drawn =
        status.result == LoadResult::Read || status.result == LoadResult::FromBuffers;
    if (!drawn)
        Env().Buffers.BufferWindow = 0;
    FinishDrawing(slot, surface, drawn);
    return status;
}

bool ValidSlot(std::int16_t slot) {
    const TrendWindowTable& table = Env().Trends;
    return slot >= 1 && static_cast<std::size_t>(slot) < table.TrendWindows.size() &&
           static_cast<std::size_t>(slot) < table.RulerDrawn.size();
}

// A load asked for while another runs (from an event handled during it) is
// done when that one ends; the last one asked wins.
struct LoadQueue {
    bool running = false;
    std::optional<std::pair<std::int16_t, Surface*>> pending;
};

LoadQueue& Queue() {
    static LoadQueue queue;
    return queue;
}

} // namespace

std::vector<std::int16_t> DataLogItems(const TrendLayout& layout,
                                       const std::array<PenSource, PenSlotCount>& sources) {
    std::vector<std::int16_t> items;
    for (int pen = 1; pen <= layout.PenCount && pen <= MaxCurvePens; ++pen)
        items.push_back(sources[pen].ItemCode);
    return items;
}

std::string DataLogQuery(const TrendLayout& layout, const std::vector<std::int16_t>& items,
                         std::int16_t station, std::int16_t dataDbType) {
    std::string sql =
        "SELECT * FROM Dorevoz WHERE (LOG_START >= " + SqlLiteral(layout.StartTime, 8, dataDbType) +
        " AND LOG_END <= " + SqlLiteral(layout.StartTime + layout.Span, 8, dataDbType) +
        " AND LOG_STAZ = " + std::to_string(station);
    for (std::size_t i = 0; i < items.size(); ++i)
        sql += (i == 0 ? " ) AND (" : " OR ") + std::string("I_COD = ") + std::to_string(items[i]);
    return sql + " ) ORDER BY LOG_START";
}

std::string DataLogQuery(const TrendLayout& layout,
                         const std::array<PenSource, PenSlotCount>& sources, std::int16_t station,
                         std::int16_t dataDbType) {
    return DataLogQuery(layout, DataLogItems(layout, sources), station, dataDbType);
}

LoadStatus LoadTrendData(std::int16_t slot, Surface& surface) {
    if (!ValidSlot(slot))
        return {LoadResult::NoSuchSlot};
    LoadQueue& queue = Queue();
    if (queue.running) {
        queue.pending = {slot, &surface};
        return {LoadResult::Deferred};
    }
    queue.running = true;
    const LoadStatus status = LoadOnce(slot, surface);
    while (queue.pending) {
        const auto [next, nextSurface] = *queue.pending;
        queue.pending.reset();
        if (ValidSlot(next))
            LoadOnce(next, *nextSurface);
    }
    queue.running = false;
    return status;
}

bool BuffersHoldWindow(std::int16_t slot) {
    if (!ValidSlot(slot))
        return false;
    const TrendWindowState& state = Window(slot);
    return Env().Buffers.BufferWindow == slot && state.Layout.Span == state.LoadedSpan &&
           state.Layout.StartTime == state.LoadedStart;
}

LoadStatus RefreshTrend(std::int16_t slot, bool reload) {
    if (!ValidSlot(slot))
        return {LoadResult::NoSuchSlot};
    TrendForm* form = TrendFormOf(Env().Trends, slot);
    if (!form)
        return {LoadResult::NoSuchSlot};
    const TrendLayout& layout = Window(slot).Layout;
    const FormatSettings settings = SystemFormatSettings();
    auto label = [&](double time) {
        return Format(time, "hh:mm:ss", settings) + "  " + Format(time, "dd/mm/yyyy", settings);
    };
    form->SetTimeLabel(0, label(layout.StartTime));
    form->SetTimeLabel(1, label(layout.StartTime + layout.Span));
    for (int index = 8; index <= 15; ++index)
        form->SetItemLabel(index, "");
    if (!reload)
        return {LoadResult::LabelsOnly};
    TrendWindowState& state = Window(slot);
    state.SelectionShown = false;
    state.ReloadRequested = true;
    const LoadStatus status = LoadTrendData(slot, form->picTrend());
    form->PictureDrawn();
    return status;
}

} // namespace tv
