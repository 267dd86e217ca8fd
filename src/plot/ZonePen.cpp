#include "plot/ZonePen.h"

#include "plot/PlotScale.h"

#include <algorithm>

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

// A stretch split where it crosses a warning row.
void ZonePen::ContinueAcross(CurvePoint point) {
    const CurvePoint from = last_;
    const CrossedRows crossed = zones_.Crossed(from.y, point.y);
    for (int i = 0; i < crossed.count; ++i) {
        const int row = crossed.rows[static_cast<std::size_t>(i)];
        Stroke({IntersectX(from.x, from.y, point.x, point.y, row), row});
    }
    Stroke(point);
}

// One straight stretch from the last point, in the colour of the zone its
// middle lies in; a stretch of no length draws nothing. Vertical stretches
// of a solid pen in one column and one colour that follow each other cover
// exactly the rows between their lowest and highest end, so they are drawn
// as one line. (A patterned pen's vertical stretches go to its pattern
// column whole, split there.)
void ZonePen::Stroke(CurvePoint to) {
    if (to == last_)
        return;
    const RgbColor color = zones_.ColorAt((last_.y + to.y) / 2.0);
    pieceShown_ = true;
    if (to.x != last_.x || pattern_) {
        DrawColumn();
        surface_.LineTo(to.x, to.y, color);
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
