#include "display/ZonePen.h"

#include "display/PlotScale.h"

#include <algorithm>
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
    EndPiece();
    surface_.MoveTo(point.x, point.y);
    last_ = point;
    pieceStart_ = point;
    pieceShown_ = false;
}

void ZonePen::Restart(CurvePoint point) {
    EndPiece();
    Dot(point);
    last_ = point;
    pieceStart_ = point;
    pieceShown_ = true;
}

// A piece whose points all fell on its first pixel has drawn nothing; it
// ends as a dot, so that every sample shows.
void ZonePen::EndPiece() {
    Flush();
    if (pieceStart_ && !pieceShown_)
        Dot(*pieceStart_);
    pieceStart_.reset();
}

void ZonePen::Finish() {
    EndPiece();
}

void ZonePen::Dot(CurvePoint point) {
    surface_.MoveTo(point.x, point.y);
    surface_.LineTo(point.x, point.y, ColorAt(point.y));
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
// middle lies in; a stretch of no length draws nothing. Vertical stretches
// in one column and one colour that follow each other cover exactly the rows
// between their lowest and highest end, so they are drawn as one line.
void ZonePen::Stroke(CurvePoint to) {
    if (to == last_)
        return;
    const RgbColor color = ColorAt((last_.y + to.y) / 2.0);
    pieceShown_ = true;
    if (to.x != last_.x) {
        Flush();
        surface_.LineTo(to.x, to.y, color);
    } else if (pending_ && pendingColor_ == color) {
        pendingTop_ = std::min(pendingTop_, to.y);
        pendingBottom_ = std::max(pendingBottom_, to.y);
    } else {
        Flush();
        pending_ = true;
        pendingColor_ = color;
        pendingTop_ = std::min(last_.y, to.y);
        pendingBottom_ = std::max(last_.y, to.y);
    }
    last_ = to;
}

void ZonePen::Flush() {
    if (!pending_)
        return;
    pending_ = false;
    surface_.MoveTo(last_.x, pendingTop_);
    surface_.LineTo(last_.x, pendingBottom_, pendingColor_);
    surface_.MoveTo(last_.x, last_.y);
}

} // namespace tv
