#pragma once

#include "platform/Database.h"
#include "platform/TableSchemas.h"
#include "plot/SampleBuffers.h"
#include "trenddata/TrendWindowState.h"

#include <array>

namespace tv {

// A date value cut to whole seconds, with a guard of 1/86400 of a second
// against floating-point error.
double RoundToSecond(double t);

// One row of the data log as unpacking reads it: the samples D01..D20 with
// NULL read as 0, and MissingValue for samples the table has no column for.
struct DataLogRow {
    double LogStart = 0;
    double LogEnd = 0;
    double ItemCode = 0;
    double Freq = 0; // I_FREQ, seconds
    double Used = 0; // I_USED
    std::array<double, SamplesPerRow> Samples{};
};

// Reads the current row of a data-log recordset by column position (LOG_START
// 1, LOG_END 2, I_COD 4, I_FREQ 5, I_USED 6, D01.. from 7); only the samples
// the row uses are read. False when LOG_START or LOG_END holds no date (NULL,
// or a text that is no date): such a row cannot be placed in time.
bool ReadDataLogRow(const Recordset& rows, DataLogRow& row);

// Unpacks the data-log rows of one time window, in LOG_START order, into the
// sample buffers: each pen's samples at LOG_START + (k - 1) * I_FREQ cut to
// whole seconds, and MissingValue entries where the pen has no sample — from
// the window start up to its first row, across holes between rows (at the
// period of the row before), and after its last row from the time of its last
// entry (repeated) up to 61 s before the window end, spaced by the pen's
// period (MinFreq before its first row). Rows no pen asks for, rows that end
// before they start and samples beyond the row's twenty are left out; a row
// whose I_FREQ is not a period of at least one second counts as sampled every
// MinFreq seconds.
//
// Times are counted in seconds from day 0 while unpacking: whole seconds and
// whole periods add up exactly there, where day numbers would drift by a
// rounding error at each step of a long gap and move its end by one entry.
class DataLogUnpacker {
public:
    // Empties the series of the pens 1..PenCount of the layout and
    // re-creates PenFreq.
    DataLogUnpacker(SampleBuffers& buffers, const TrendLayout& layout,
                    const std::array<PenSource, PenSlotCount>& sources, double minFreq);

    void AddRow(const DataLogRow& row);
    // Fills the trailing gaps (and the series of pens without a row).
    void Finish();

private:
    // Where a pen stands, in seconds from day 0.
    struct PenCursor {
        double period = 0; // the pen's sampling period
        double next = 0;   // where the next entry of the pen is expected
        double record = 0; // the next sample inside the current row
        double last = 0;   // the time of the pen's last entry (or its anchor)
    };

    int PenOf(double itemCode) const;
    // The first row of a pen: its series starts at the window start.
    void Anchor(int pen);
    void Append(int pen, double second, double value);

    SampleBuffers& buffers_;
    const TrendLayout& layout_;
    const std::array<PenSource, PenSlotCount>& sources_;
    int penCount_;
    double minFreq_;
    double anchor_;    // the window start, whole second
    double windowEnd_; // the window end, whole second
    std::array<PenCursor, PenSlotCount> pens_{};
};

} // namespace tv
