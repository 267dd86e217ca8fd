#pragma once

#include "platform/Surface.h"
#include "plot/CurveTrace.h"
#include "plot/PatternColumn.h"
#include "plot/WarningZones.h"

#include <optional>

namespace tv {

// Whether every stroke of a line of that width and style shows in the
// picture, so that its points cannot be thinned out: true for a one-pixel
// line with gaps in its pattern.
bool ShowsEveryStroke(int width, DrawStyle style);

// Draws the points of a curve on a surface as one polyline, each stretch in
// the colour of the warning zone it lies in: a line that crosses a warning
// row is split where it meets the row. The pen draws with the surface's
// width and style as they are when it is made, in the copy mode; its points
// lie between rows top and bottom. Call Finish after the last point.
class ZonePen final : public CurveSink {
public:
    ZonePen(Surface& surface, const WarningZones& zones, int top, int bottom);

    void Start(CurvePoint point) override;
    void Restart(CurvePoint point) override;
    // The vertical stretches of a patterned pen, most of a dense curve, go
    // straight to its pattern column.
    void Continue(CurvePoint point) override {
        if (point == last_)
            return;
        if (pattern_ && point.x == last_.x && pattern_->Holds(last_.y, point.y)) {
            pattern_->Add(point.x, last_.y, point.y);
            pieceShown_ = true;
            last_ = point;
            return;
        }
        ContinueAcross(point);
    }
    void Finish();

private:
    void ContinueAcross(CurvePoint point);
    void EndPiece();
    void Dot(CurvePoint point);
    void Stroke(CurvePoint to);
    void DrawColumn();

    Surface& surface_;
    WarningZones zones_;
    CurvePoint last_;
    // The first point of the piece being drawn, and whether anything of the
    // piece is on the picture yet.
    std::optional<CurvePoint> pieceStart_;
    bool pieceShown_ = false;
    // Vertical strokes not drawn yet, in column last_.x: those of a patterned
    // pen, or a stretch of one colour of a solid pen.
    std::optional<PatternColumn> pattern_;
    bool pending_ = false;
    RgbColor pendingColor_ = 0;
    int pendingTop_ = 0;
    int pendingBottom_ = 0;
};

} // namespace tv
