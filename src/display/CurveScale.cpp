/*
 * Caches the window and pen values the scale needs. The range is empty when max equals min or
 * their difference is not finite, and the scale is usable only with a positive width and a
 * positive finite span.
 */
#include "display/CurveScale.h"

#include <cmath>

namespace tv {

CurveScale::CurveScale(const TrendLayout& layout, const PenStyle& pen)
    : pen_(pen), start_(layout.StartTime), span_(layout.Span), left_(layout.PlotLeft),
      width_(layout.PlotWidth), height_(layout.PlotHeight),
      bottom_(layout.PlotTop + layout.PlotHeight), divisor_(SampleDivisor(pen)),
      emptyRange_(!(pen.RangeMax != pen.RangeMin && std::isfinite(pen.RangeMax - pen.RangeMin))),
      usable_(width_ > 0 && height_ >= 0 && span_ > 0 && std::isfinite(span_) &&
              std::isfinite(start_)) {}

} // namespace tv
