#pragma once

#include "plot/PlotScale.h"
#include "plot/TrendLayout.h"

#include <algorithm>
#include <limits>

namespace tv {

// Maps the times and values of one pen to pixels of the plot rectangle.
class CurveScale {
public:
    CurveScale(const TrendLayout& layout, const PenStyle& pen);

    // False when the window or the plot cannot hold a curve.
    bool Usable() const { return usable_; }
    // The column of a time relative to PlotLeft, Int(x + 0.5) of its exact
    // position x; -1 for a time outside the plot (or one that cannot be
    // placed). Only values already known to be in range are converted, so the
    // conversion's truncation is the rounding down.
    int Column(double time) const {
        const double position = (time - start_) / span_ * width_ + 0.5;
        if (!(position >= 0 && position < width_ + 1.0))
            return -1;
        return static_cast<int>(position);
    }
    // Values outside the pen's range lie on the plot's edge; a pen whose
    // range is empty lies on the middle row.
    int Row(double logged) const {
        // Most items are logged as they are; a division by one changes nothing
        // and is left out.
        const double value = divisor_ == 1 ? logged : logged / divisor_;
        const double fraction =
            emptyRange_ ? 0.5 : std::clamp((value - rangeMin_) / range_, 0.0, 1.0);
        return FractionRow(fraction, bottom_, height_);
    }
    int Left() const { return left_; }
    // The time at which column c begins (its exact position is c).
    double ColumnEdge(int column) const { return start_ + (column - 0.5) / width_ * span_; }
    // Columns per day.
    double ColumnsPerDay() const { return width_ / span_; }

private:
    // The pen's RangeMin and RangeMax - RangeMin, as ValueFraction uses them.
    double rangeMin_;
    double range_;
    double start_;
    double span_;
    int left_;
    int width_;
    int height_;
    int bottom_;
    double divisor_;
    bool emptyRange_;
    bool usable_;
};

// Finds the columns of times one after the other. A time well inside the
// column of the time before lies in that column; only near a column's edge
// is the exact position computed, so a month of samples costs two
// comparisons each.
class ColumnFinder {
public:
    explicit ColumnFinder(const CurveScale& scale)
        : scale_(scale), useMargin_(Margin * scale.ColumnsPerDay() >= 1.0e-9) {}

    int Column(double time) {
        if (time >= safeFrom_ && time <= safeTo_)
            return column_;
        column_ = scale_.Column(time);
        safeFrom_ = std::numeric_limits<double>::infinity();
        safeTo_ = -safeFrom_;
        if (column_ >= 0 && useMargin_) {
            safeFrom_ = scale_.ColumnEdge(column_) + Margin;
            safeTo_ = scale_.ColumnEdge(column_ + 1) - Margin;
        }
        return column_;
    }

private:
    // A hundred-millionth of a day (under a millisecond): far beyond the
    // rounding errors of day numbers, far below any sampling period.
    static constexpr double Margin = 1.0e-8;

    const CurveScale& scale_;
    bool useMargin_;
    int column_ = -1;
    double safeFrom_ = std::numeric_limits<double>::infinity();
    double safeTo_ = -std::numeric_limits<double>::infinity();
};

} // namespace tv
