#pragma once

#include "plot/TrendLayout.h"
#include "trenddata/FixedText.h"

#include <array>
#include <cstdint>
#include <string>

namespace tv {

// ElabType of a pen source.
constexpr std::int16_t ElabLoggedCurve = 1;
constexpr std::int16_t ElabPhaseItem = 2;

// Where the samples of one pen come from and how the item is described.
struct PenSource {
    FixedText<30> PvName;
    FixedText<20> PvIndex;
    std::int16_t ItemCode = 0;
    std::int16_t Station = 0;
    std::int16_t AcqFreq = 0;
    std::int16_t ElabType = 0;
    FixedText<30> AreaName;
    FixedText<30> TypeName;
    FixedText<30> StationName;
};

// The record of one trend window slot.
struct TrendWindowState {
    std::int16_t TrendCode = 0;
    std::string TrendName;
    std::string TrendNote;
    bool InUse = false;
    std::int16_t CursorX1 = 0;
    std::int16_t CursorX2 = 0;
    double CursorPos1 = 0;
    double CursorPos2 = 0;
    std::int16_t CursorMode = 0;
    std::int16_t RulerX = 0;
    bool MouseDragging = false;
    bool SelectionShown = false;
    bool ReloadRequested = false;
    double LoadedStart = 0;
    double LoadedSpan = 0;
    double LoadedPlotWidth = 0;
    TrendLayout Layout;
    std::array<PenSource, PenSlotCount> Sources{};
};

} // namespace tv
