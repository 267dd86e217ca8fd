#pragma once

#include "platform/Surface.h"
#include "trenddata/FixedText.h"

#include <array>
#include <cstdint>
#include <string>

namespace tv {

// Index 0 of the pen arrays is the phase item, 1..8 the curve pens.
constexpr int PenSlotCount = 9;
constexpr int MaxCurvePens = 8;

// ElabType of a pen source.
constexpr std::int16_t ElabLoggedCurve = 1;
constexpr std::int16_t ElabPhaseItem = 2;

// Bits of ShowGrid.
constexpr std::int16_t ShowGridVertical = 1;
constexpr std::int16_t ShowGridHorizontal = 2;
constexpr std::int16_t ShowGridWarningLimits = 4;

// How one pen is drawn and scaled.
struct PenStyle {
    std::int16_t Decimals = 0;
    double Scale = 0;
    double RangeMin = 0;
    double RangeMax = 0;
    std::string ValueFormat;
    RgbColor Color = 0;
    RgbColor ColorLow = 0;
    RgbColor ColorHigh = 0;
    std::int16_t LineStyle = 0;
    std::int16_t LineWidth = 0;
    double WarnLow = 0;
    double WarnHigh = 0;
    std::int16_t PlcMin = 0;
    std::int16_t PlcMax = 0;
    std::int16_t DataType = 0;
};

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

// Everything the drawing routines need for one trend; the plot rectangle and
// XDivisions are written by each drawing.
struct TrendLayout {
    RgbColor BackColor = 0;
    RgbColor AxisColor = 0;
    std::int16_t AxisWidth = 0;
    std::int16_t XDivisions = 0;
    std::int16_t YDivisions = 0;
    RgbColor GridXColor = 0;
    RgbColor GridYColor = 0;
    std::int16_t GridXStyle = 0;
    std::int16_t GridYStyle = 0;
    std::int16_t ShowGrid = 0;
    double StartTime = 0;
    double Span = 0;
    std::string TimeFormat;
    std::int16_t PenCount = 0;
    std::array<PenStyle, PenSlotCount> Pens{};
    std::int16_t PlotLeft = 0;
    std::int16_t PlotTop = 0;
    std::int16_t PlotWidth = 0;
    std::int16_t PlotHeight = 0;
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
