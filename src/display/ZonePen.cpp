#include "display/ZonePen.h"

#include "display/PlotScale.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tv {

bool ShowsEveryStroke(int width, DrawStyle style) {
    const LinePatternBits pattern = LinePattern(style);
    return width <= 1 && pattern != SolidPattern && pattern != 0;
}

ZonePen::ZonePen(Surface& surface, const WarningZones& zones, int top, int bottom)
    : surface_(surface), zones_(zones) {
    if (ShowsEveryStroke(surface.DrawWidth(), surface.GetDrawStyle()))
        pattern_.emplace(surface, surface.GetDrawStyle(), top, bottom, zones);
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
    DrawColumn();
    if (pieceStart_ && !pieceShown_)
        Dot(*pieceStart_);
    pieceStart_.reset();
}

void ZonePen::Finish() {
    EndPiece();
}

void ZonePen::Dot(CurvePoint point) {
    surface_.MoveTo(point.x, point.y);
    surface_.LineTo(point.x, point.y, zones_.ColorAt(point.y));
}

void ZonePen::Continue(CurvePoint point) {
    if (point == last_)
        return;
    const CurvePoint from = last_;
    std::array<int, 2> crossed{};
    int crossings = 0;
    if ((from.y < zones_.highRow) != (point.y < zones_.highRow))
        crossed[crossings++] = zones_.highRow;
    if ((from.y > zones_.lowRow) != (point.y > zones_.lowRow))
        crossed[crossings++] = zones_.lowRow;
    if (crossings == 2 && std::abs(crossed[1] - from.y) < std::abs(crossed[0] - from.y))
        std::swap(crossed[0], crossed[1]);
    for (int i = 0; i < crossings; ++i)
        Stroke({IntersectX(from.x, from.y, point.x, point.y, crossed[i]), crossed[i]});
    Stroke(point);
}

// One straight stretch from the last point, in the colour of the zone its
// middle lies in; a stretch of no length draws nothing. Vertical stretches
// in one column are gathered and drawn together: those of a patterned pen by
// the pattern column, those of a solid pen that follow each other in one
// colour as one line, since they cover exactly the rows between their lowest
// and highest end.
void ZonePen::Stroke(CurvePoint to) {
    if (to == last_)
        return;
    const RgbColor color = zones_.ColorAt((last_.y + to.y) / 2.0);
    pieceShown_ = true;
    if (to.x != last_.x || (pattern_ && !pattern_->Holds(last_.y, to.y))) {
        DrawColumn();
        surface_.LineTo(to.x, to.y, color);
    } else if (pattern_) {
        pattern_->Add(to.x, last_.y, to.y, color);
    } else if (pending_ && pendingColor_ == color) {
        pendingTop_ = std::min(pendingTop_, to.y);
        pendingBottom_ = std::max(pendingBottom_, to.y);
    } else {
        DrawColumn();
        pending_ = true;
        pendingColor_ = color;
        pendingTop_ = std::min(last_.y, to.y);
        pendingBottom_ = std::max(last_.y, to.y);
    }
    last_ = to;
}

void ZonePen::DrawColumn() {
    if (pattern_ && !pattern_->Empty()) {
        pattern_->Draw();
        surface_.MoveTo(last_.x, last_.y);
    }
    if (!pending_)
        return;
    pending_ = false;
    surface_.MoveTo(last_.x, pendingTop_);
    surface_.LineTo(last_.x, pendingBottom_, pendingColor_);
    surface_.MoveTo(last_.x, last_.y);
}

} // namespace tv
