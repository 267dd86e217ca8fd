/*
 * Builds the value readouts shown for a trend slot at a given time. ItemValueText binary-searches
 * one pen's series in the shared sample buffers for a sample within one sampling period of t and
 * formats it. RefreshItemValues first calls HoldSlotSamples, which redraws the slot's trend when
 * the buffers hold another window. It then writes each pen's text into the form's item labels.
 */
#include "trenddata/ItemValues.h"

#include "plot/PlotScale.h"
#include "shell/Environment.h"
#include "shell/RegionalSettings.h"
#include "trenddata/LoadTrendData.h"

#include <algorithm>

namespace tv {

namespace {

constexpr double SecondsPerDay = 86400;

} // namespace

std::optional<std::string> ItemValueText(const SampleBuffers& buffers, int pen,
                                         const PenSource& source, const PenStyle& style, double t,
                                         const FormatSettings& settings) {
    if (source.ElabType != ElabLoggedCurve)
        return std::nullopt;
    const int count = buffers.Count(pen);
    if (count == 0)
        return std::nullopt;
    // AcqFreq is in seconds and sample times are day numbers, so AcqFreq 60 gives a tolerance of
    // 60/86400, about 0.000694 day.
    const double tolerance = source.AcqFreq / SecondsPerDay;
    const SampleTimes& times = buffers.LogTime[pen];
    // The samples run in time order: the first one within the period is the
    // first one not before t - tolerance.
    std::size_t low = 1;
    // Entries run from 1 to count because entry 0 holds the count, so the search covers the
    // half-open range [1, count + 1). Ending at count + 1 means every sample lies before t -
    // tolerance.
    std::size_t high = static_cast<std::size_t>(count) + 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (times[middle] < t - tolerance)
            low = middle + 1;
        else
            high = middle;
    }
    // The found sample is the first at or after t - tolerance. It is rejected when it lies more
    // than tolerance after t, so only samples in [t - tolerance, t + tolerance] are read.
    if (low > static_cast<std::size_t>(count) || times[low] - t > tolerance)
        return std::nullopt;
    const double value = buffers.LogValue[pen][low];
    if (value == MissingValue)
        return "n/a";
    return Format(value / SampleDivisor(style), style.ValueFormat, settings);
}

void HoldSlotSamples(std::int16_t slot) {
    Environment& env = Env();
    TrendForm* form = TrendFormOf(env.Trends, slot);
    if (form == nullptr)
        return;
    // When the buffers already hold this slot's time window nothing is read again. Otherwise the
    // trend is drawn on picTrend and PictureDrawn follows.
    if (BuffersHoldWindow(slot))
        return;
    LoadTrendData(slot, form->picTrend());
    form->PictureDrawn();
}

void RefreshItemValues(std::int16_t slot, double t) {
    Environment& env = Env();
    TrendForm* form = TrendFormOf(env.Trends, slot);
    if (form == nullptr)
        return;
    HoldSlotSamples(slot);
    const TrendWindowState& state = env.Trends.TrendWindows[static_cast<std::size_t>(slot)];
    const FormatSettings settings = SystemFormatSettings();
    // The clamp keeps a bad PenCount from indexing past the pen arrays.
    const int penCount = std::clamp<int>(state.Layout.PenCount, 0, MaxCurvePens);
    for (int pen = 1; pen <= penCount; ++pen) {
        const std::optional<std::string> text = ItemValueText(env.Buffers, pen, state.Sources[pen],
                                                              state.Layout.Pens[pen], t, settings);
        if (text)
            form->SetItemLabel(pen + 7, *text);
    }
}

} // namespace tv
