#include "display/ZonePen.h"

#include "display/PlotScale.h"

#include <array>
#include <cstdlib>

namespace tv {

RgbColor ZonePen::ColorAt(double row) const {
    if (row < highRow_)
        return colors_.high;
    if (row > lowRow_)
        return colors_.low;
    return colors_.normal;
}

void ZonePen::Start(CurvePoint point) {
    surface_.MoveTo(point.x, point.y);
    last_ = point;
}

void ZonePen::Restart(CurvePoint point) {
    surface_.MoveTo(point.x, point.y);
    surface_.LineTo(point.x, point.y, ColorAt(point.y));
    last_ = point;
}

void ZonePen::Continue(CurvePoint point) {
    if (point == last_)
        return;
    const CurvePoint from = last_;
    std::array<int, 2> crossed{};
    int crossings = 0;
    if ((from.y < highRow_) != (point.y < highRow_))
        crossed[crossings++] = highRow_;
    if ((from.y > lowRow_) != (point.y > lowRow_))
        crossed[crossings++] = lowRow_;
    if (crossings == 2 && std::abs(crossed[1] - from.y) < std::abs(crossed[0] - from.y))
        std::swap(crossed[0], crossed[1]);
    for (int i = 0; i < crossings; ++i)
        Stroke({IntersectX(from.x, from.y, point.x, point.y, crossed[i]), crossed[i]});
    Stroke(point);
}

// One straight stretch from the last point, in the colour of the zone its
// middle lies in; a stretch of no length draws nothing.
void ZonePen::Stroke(CurvePoint to) {
    if (to == last_)
        return;
    surface_.LineTo(to.x, to.y, ColorAt((last_.y + to.y) / 2.0));
    last_ = to;
}

} // namespace tv
