#pragma once

#include "platform/Surface.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace tv {

// The colours of a pen above its WarnHigh row, between the rows and below its
// WarnLow row.
struct ZoneColors {
    RgbColor high = 0;
    RgbColor normal = 0;
    RgbColor low = 0;
};

// The warning rows a stretch crosses, in the order it meets them.
struct CrossedRows {
    std::array<int, 2> rows{};
    int count = 0;
};

// The pixel rows of a pen's warning lines and the colours of the zones they
// bound. A row on a warning line belongs to the normal zone.
struct WarningZones {
    int highRow = 0;
    int lowRow = 0;
    ZoneColors colors;

    RgbColor ColorAt(double row) const {
        if (row < highRow)
            return colors.high;
        if (row > lowRow)
            return colors.low;
        return colors.normal;
    }

    // The warning rows where a stretch from row `from` to row `to` passes
    // from one zone into another (an end on a row counts), nearest to `from`
    // first: the stretch is split there, each piece in its zone's colour.
    CrossedRows Crossed(int from, int to) const {
        CrossedRows crossed;
        if ((from < highRow) != (to < highRow))
            crossed.rows[crossed.count++] = highRow;
        if ((from > lowRow) != (to > lowRow))
            crossed.rows[crossed.count++] = lowRow;
        if (crossed.count == 2 &&
            std::abs(crossed.rows[1] - from) < std::abs(crossed.rows[0] - from))
            std::swap(crossed.rows[0], crossed.rows[1]);
        return crossed;
    }
};

} // namespace tv
