/*
 * Turns data-log rows into per-pen sample series. ReadDataLogRow copies one recordset row into a
 * DataLogRow. The unpacker is built once per window and clears the pens' series. AddRow then
 * places each row's samples and fills the gap before them with MissingValue, and Finish pads every
 * pen up to the window end. Each pen's PenCursor carries its period and next expected second from
 * one AddRow to the next, so a pen's rows must arrive in LOG_START order.
 */
#include "trenddata/DataLogUnpacker.h"

#include "platform/DayNumber.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tv {

namespace {

constexpr double SecondsPerDay = 86400;
// A date is cut to its whole second with a guard of 1/86400 of a second
// against floating-point error.
constexpr double Guard = 1.0 / SecondsPerDay;
// The trailing gap stops this many seconds before the window end.
constexpr double TrailingStop = 61;
constexpr int FirstSampleColumn = 7;

// The whole second of a date value, counted from day 0.
double WholeSecond(double t) {
    // The guard keeps a product that falls a hair below a whole second from being cut one second
    // short.
    return Int(t * SecondsPerDay + Guard);
}

// The number of samples a row carries: I_USED within 0..20.
int SamplesUsed(double used) {
    // NaN and values of 0 or less give 0, 3.7 gives 3, and anything above SamplesPerRow is capped
    // at it.
    if (!(used > 0))
        return 0;
    return static_cast<int>(std::min<double>(std::floor(used), SamplesPerRow));
}

// A date column's value as a day number; nullopt when it holds no date.
std::optional<double> DateOf(const Variant& value) {
    if (const auto* date = std::get_if<DateValue>(&value))
        return date->day;
    if (const auto* text = std::get_if<std::string>(&value))
        return TextToNumber(*text);
    if (const auto* number = std::get_if<double>(&value))
        return std::isfinite(*number) ? std::optional<double>(*number) : std::nullopt;
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*number);
    return std::nullopt;
}

} // namespace

double RoundToSecond(double t) {
    return WholeSecond(t) / SecondsPerDay;
}

bool ReadDataLogRow(const Recordset& rows, DataLogRow& row) {
    const std::optional<double> start = DateOf(rows.Value(1));
    const std::optional<double> end = DateOf(rows.Value(2));
    if (!start || !end)
        return false;
    row.LogStart = *start;
    row.LogEnd = *end;
    row.ItemCode = rows.NumberValue(4);
    row.Freq = rows.NumberValue(5);
    row.Used = rows.NumberValue(6);
    const int used = SamplesUsed(row.Used);
    // A table with fewer sample columns than the row uses gets the rest as MissingValue: with 17
    // columns and used 12, stored is 10 and samples 10 and 11 are missing.
    const int stored = std::clamp(rows.FieldCount() - FirstSampleColumn, 0, used);
    for (int k = 0; k < stored; ++k)
        row.Samples[k] = rows.NumberValue(FirstSampleColumn + k);
    std::fill(row.Samples.begin() + stored, row.Samples.begin() + used, MissingValue);
    return true;
}

DataLogUnpacker::DataLogUnpacker(SampleBuffers& buffers, const TrendLayout& layout,
                                 const std::array<PenSource, PenSlotCount>& sources, double minFreq)
    : buffers_(buffers), layout_(layout), sources_(sources),
      penCount_(std::clamp<int>(layout.PenCount, 0, MaxCurvePens)),
      minFreq_(std::max(minFreq, 1.0)), anchor_(WholeSecond(layout.StartTime)),
      windowEnd_(WholeSecond(layout.StartTime + layout.Span)) {
    // Index 0 is unused because pens count from 1.
    buffers_.PenFreq.assign(static_cast<std::size_t>(penCount_) + 1, 0.0);
    // Room for one entry per MinFreq across the window plus 64 spare, capped at EntryLimit. A
    // one-hour window with MinFreq 10 gives 3600/10 + 64 = 424; a non-finite estimate gives 0.
    const double expected = (windowEnd_ - anchor_) / minFreq_ + 64;
    const int room =
        std::isfinite(expected)
            ? static_cast<int>(std::clamp(expected, 0.0, double{SampleBuffers::EntryLimit}))
            : 0;
    for (int pen = 1; pen <= penCount_; ++pen)
        buffers_.ClearPen(pen, buffers_.LogTime[pen][0], room);
}

int DataLogUnpacker::PenOf(double itemCode) const {
    for (int pen = 1; pen <= penCount_; ++pen) {
        // The first matching pen wins, so an item shown on two pens only feeds the lower one.
        if (sources_[pen].ItemCode == itemCode)
            return pen;
    }
    return 0;
}

void DataLogUnpacker::Anchor(int pen) {
    PenCursor& cursor = pens_[pen];
    // The pen's entry 0 time is set to the window start, and its cursor starts there at the
    // MinFreq period.
    buffers_.LogTime[pen].Set(0, anchor_ / SecondsPerDay);
    cursor.period = minFreq_;
    cursor.next = anchor_;
    cursor.last = anchor_;
}

void DataLogUnpacker::Append(int pen, double second, double value) {
    buffers_.Append(pen, second / SecondsPerDay, value);
    pens_[pen].last = second;
}

void DataLogUnpacker::AddRow(const DataLogRow& row) {
    const int pen = PenOf(row.ItemCode);
    // The negated comparison also rejects a NaN start or end.
    if (pen == 0 || !(row.LogStart <= row.LogEnd))
        return;
    PenCursor& cursor = pens_[pen];
    if (buffers_.Count(pen) == 0)
        Anchor(pen);
    cursor.record = WholeSecond(row.LogStart);
    // This fills the gap before the row at the previous row's period. With next at 1000, period 10
    // and a row starting at 1035, it appends 1000, 1010, 1020 and 1030, then stops at 1040.
    while (std::floor(cursor.next + Guard) < std::floor(cursor.record + Guard) &&
           !buffers_.Full(pen)) {
        Append(pen, cursor.next, MissingValue);
        cursor.next += cursor.period;
    }
    // An I_FREQ below 1, or NaN, falls back to MinFreq and also becomes the pen's PenFreq.
    const double freq = row.Freq >= 1 ? row.Freq : minFreq_;
    buffers_.PenFreq[static_cast<std::size_t>(pen)] = freq;
    cursor.period = freq;
    const int used = SamplesUsed(row.Used);
    for (int k = 0; k < used && !buffers_.Full(pen); ++k) {
        // Each sample time is cut to a whole second, but record keeps any fraction, so a 1.5 s
        // period gives 0, 1, 3, 4 from a row start of 0.
        Append(pen, std::floor(cursor.record + Guard), row.Samples[k]);
        cursor.record += cursor.period;
    }
    // The next row's gap starts right after this row's last sample.
    cursor.next = cursor.record;
}

void DataLogUnpacker::Finish() {
    for (int pen = 1; pen <= penCount_; ++pen) {
        PenCursor& cursor = pens_[pen];
        if (buffers_.Count(pen) == 0)
            Anchor(pen);
        // Padding restarts at the last entry's own second, so that time appears twice. With
        // windowEnd 3600, last 3500 and period 10, it appends 3500 through 3530, and 3540 + 61
        // passes the end.
        cursor.next = cursor.last;
        while (std::floor(cursor.next + TrailingStop) <= windowEnd_ && !buffers_.Full(pen)) {
            Append(pen, cursor.next, MissingValue);
            cursor.next += cursor.period;
        }
    }
}

} // namespace tv
