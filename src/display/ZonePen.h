#pragma once

#include "display/CurveTrace.h"
#include "platform/Surface.h"

#include <optional>

namespace tv {

// The colours of a pen above its WarnHigh row, between the rows and below its
// WarnLow row.
struct ZoneColors {
    RgbColor high = 0;
    RgbColor normal = 0;
    RgbColor low = 0;
};

// Draws the points of a curve on a surface as one polyline, each stretch in
// the colour of the warning zone it lies in: a line that crosses a warning
// row is split where it meets the row. Call Finish after the last point.
class ZonePen : public CurveSink {
public:
    ZonePen(Surface& surface, int highRow, int lowRow, ZoneColors colors)
        : surface_(surface), highRow_(highRow), lowRow_(lowRow), colors_(colors) {}

    void Start(CurvePoint point) override;
    void Restart(CurvePoint point) override;
    void Continue(CurvePoint point) override;
    void Finish();

private:
    RgbColor ColorAt(double row) const;
    void EndPiece();
    void Dot(CurvePoint point);
    void Stroke(CurvePoint to);
    void Flush();

    Surface& surface_;
    int highRow_;
    int lowRow_;
    ZoneColors colors_;
    CurvePoint last_;
    // The first point of the piece being drawn, and whether anything of the
    // piece is on the picture yet.
    std::optional<CurvePoint> pieceStart_;
    bool pieceShown_ = false;
    // Vertical stretches not drawn yet, in column last_.x.
    bool pending_ = false;
    RgbColor pendingColor_ = 0;
    int pendingTop_ = 0;
    int pendingBottom_ = 0;
};

} // namespace tv
