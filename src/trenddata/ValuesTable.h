#pragma once

#include "platform/Format.h"
#include "plot/SampleBuffers.h"
#include "trenddata/TrendWindowState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// The part of a trend window the values table lists, as offsets in days from
// StartTime: the zoom band when one is shown (whichever way it was dragged),
// else the whole window.
struct ValuesRange {
    double from = 0;
    double to = 0;
};
ValuesRange ValuesTableRange(const TrendWindowState& state);

// The values table of a trend window: one row per MinFreq seconds of the
// range, one column per pen, each cell the first sample of the pen at or
// after the row's time. Only sample indexes are kept (four bytes a cell);
// the texts are made when a cell is shown, so a month of rows opens at once.
class ValuesTable {
public:
    ValuesTable(const TrendWindowState& state, const SampleBuffers& buffers, double minFreqSeconds,
                FormatSettings settings);

    int RowCount() const { return rowCount_; }
    int PenCount() const { return penCount_; }
    // The time of row `row` (0-based).
    double RowTime(int row) const;
    // The row's time as date and time ("Data / Ora" column).
    std::string TimeText(int row) const;
    // The text of pen `pen` (1..PenCount) in row `row`: its value scaled and
    // written with the pen's format, or "n/a" for no sample and for the
    // missing markers -9999 and 9999.
    std::string CellText(int row, int pen) const;
    // "Data / Ora" for column 0, the pen's name in capitals for column p.
    std::string Caption(int column) const;

private:
    void Build(double from, double to);

    const TrendWindowState& state_;
    const SampleBuffers& buffers_;
    FormatSettings settings_;
    double start_ = 0;
    double step_ = 0;
    int penCount_ = 0;
    int rowCount_ = 0;
    // Row-major: cells_[row * penCount_ + pen - 1] is the sample index, or
    // -1 for none.
    std::vector<std::int32_t> cells_;
};

} // namespace tv
