#pragma once

#include "platform/Surface.h"

#include <array>
#include <cstdint>
#include <string>

namespace tv {

// Index 0 of the pen arrays is the phase item, 1..8 the curve pens.
constexpr int PenSlotCount = 9;
constexpr int MaxCurvePens = 8;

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

// Per pen slot: whether the pen is a logged curve, the only pens that get
// value labels and warning-limit lines.
using CurvePens = std::array<bool, PenSlotCount>;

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

} // namespace tv
