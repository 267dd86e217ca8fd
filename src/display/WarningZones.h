#pragma once

#include "platform/Surface.h"

namespace tv {

// The colours of a pen above its WarnHigh row, between the rows and below its
// WarnLow row.
struct ZoneColors {
    RgbColor high = 0;
    RgbColor normal = 0;
    RgbColor low = 0;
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
};

} // namespace tv
