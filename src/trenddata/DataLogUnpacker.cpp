#include "trenddata/DataLogUnpacker.h"

#include "platform/DayNumber.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

constexpr double SecondsPerDay = 86400;
constexpr double Guard = 1.0 / SecondsPerDay;
constexpr int FirstSampleColumn = 7;

// The whole second of a date value, with the guard against floating-point
// error.
double WholeSecond(double t) {
    return Int(t * SecondsPerDay + Guard);
}

// The number of samples a row carries: I_USED within 0..20.
int SamplesUsed(double used) {
    if (!(used > 0))
        return 0;
    return static_cast<int>(std::min<double>(std::floor(used), SamplesPerRow));
}

} // namespace

double RoundToSecond(double t) {
    return WholeSecond(t) / SecondsPerDay;
}

void ReadDataLogRow(const Recordset& rows, DataLogRow& row) {
    row.LogStart = ToNumber(rows.Value(1));
    row.LogEnd = ToNumber(rows.Value(2));
    row.ItemCode = ToNumber(rows.Value(4));
    row.Freq = ToNumber(rows.Value(5));
    row.Used = ToNumber(rows.Value(6));
    const int used = std::min(SamplesUsed(row.Used), rows.FieldCount() - FirstSampleColumn);
    for (int k = 0; k < used; ++k)
        row.Samples[k] = ToNumber(rows.Value(FirstSampleColumn + k));
}

DataLogUnpacker::DataLogUnpacker(SampleBuffers& buffers, const TrendLayout& layout,
                                 const std::array<PenSource, PenSlotCount>& sources, double minFreq)
    : buffers_(buffers), layout_(layout), sources_(sources),
      penCount_(std::clamp<int>(layout.PenCount, 0, MaxCurvePens)),
      minPeriod_(std::max(minFreq, 1.0) / SecondsPerDay), minFreq_(std::max(minFreq, 1.0)) {
    buffers_.PenFreq.assign(static_cast<std::size_t>(penCount_) + 1, 0.0);
    const double span = layout.Span * SecondsPerDay / minFreq_;
    const int expected =
        std::isfinite(span)
            ? static_cast<int>(std::clamp(span + 64, 0.0, double{SampleBuffers::EntryLimit}))
            : 0;
    for (int pen = 1; pen <= penCount_; ++pen)
        buffers_.ClearPen(pen, buffers_.LogTime[pen][0], expected);
}

int DataLogUnpacker::PenOf(double itemCode) const {
    for (int pen = 1; pen <= penCount_; ++pen) {
        if (sources_[pen].ItemCode == itemCode)
            return pen;
    }
    return 0;
}

void DataLogUnpacker::Start(int pen) {
    PenCursor& cursor = pens_[pen];
    buffers_.LogTime[pen][0] = RoundToSecond(layout_.StartTime);
    cursor.period = minPeriod_;
    cursor.nextTime = buffers_.LogTime[pen][0];
}

// Missing entries from the expected time of the pen's next entry on, while
// its whole second lies before the one of `until`.
void DataLogUnpacker::AppendMissingUpTo(int pen, double until) {
    PenCursor& cursor = pens_[pen];
    const double last = WholeSecond(until);
    while (WholeSecond(cursor.nextTime) < last && !buffers_.Full(pen)) {
        buffers_.Append(pen, cursor.nextTime, MissingValue);
        cursor.nextTime += cursor.period;
    }
}

void DataLogUnpacker::AddRow(const DataLogRow& row) {
    const int pen = PenOf(row.ItemCode);
    if (pen == 0 || !(row.LogStart <= row.LogEnd))
        return;
    PenCursor& cursor = pens_[pen];
    if (buffers_.Count(pen) == 0)
        Start(pen);
    cursor.recordTime = RoundToSecond(row.LogStart);
    AppendMissingUpTo(pen, cursor.recordTime);
    const double freq = row.Freq >= 1 ? row.Freq : minFreq_;
    buffers_.PenFreq[static_cast<std::size_t>(pen)] = freq;
    cursor.period = freq / SecondsPerDay;
    const int used = SamplesUsed(row.Used);
    for (int k = 0; k < used && !buffers_.Full(pen); ++k) {
        buffers_.Append(pen, RoundToSecond(cursor.recordTime), row.Samples[k]);
        cursor.recordTime += cursor.period;
    }
    cursor.nextTime = cursor.recordTime;
}

// The trailing gap begins at the time of the pen's last entry (so its first
// missing entry repeats that time) and stops 61 seconds before the window
// end.
void DataLogUnpacker::Finish() {
    const double windowEnd = WholeSecond(RoundToSecond(layout_.StartTime + layout_.Span));
    for (int pen = 1; pen <= penCount_; ++pen) {
        PenCursor& cursor = pens_[pen];
        if (buffers_.Count(pen) == 0) {
            buffers_.LogTime[pen][0] = RoundToSecond(layout_.StartTime);
            cursor.period = minPeriod_;
        }
        cursor.nextTime = buffers_.LogTime[pen][static_cast<std::size_t>(buffers_.Count(pen))];
        while (Int((cursor.nextTime + 61.0 / SecondsPerDay) * SecondsPerDay) <= windowEnd &&
               !buffers_.Full(pen)) {
            buffers_.Append(pen, cursor.nextTime, MissingValue);
            cursor.nextTime += cursor.period;
        }
    }
}

} // namespace tv
