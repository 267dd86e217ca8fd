/*
 * Builds a pen's scale from the layout's time window and plot rectangle and the pen's value range.
 */
#include "plot/CurveScale.h"

#include <cmath>

namespace tv {

// The negated test makes emptyRange_ true for a zero, infinite or NaN range; usable_ is false for
// a zero width, a negative height or a non-finite window.
CurveScale::CurveScale(const TrendLayout& layout, const PenStyle& pen)
    : rangeMin_(pen.RangeMin), range_(pen.RangeMax - pen.RangeMin), start_(layout.StartTime),
      span_(layout.Span), left_(layout.PlotLeft), width_(layout.PlotWidth),
      height_(layout.PlotHeight), bottom_(layout.PlotTop + layout.PlotHeight),
      divisor_(SampleDivisor(pen)), emptyRange_(!(range_ != 0 && std::isfinite(range_))),
      usable_(width_ > 0 && height_ >= 0 && span_ > 0 && std::isfinite(span_) &&
              std::isfinite(start_)) {}

} // namespace tv
