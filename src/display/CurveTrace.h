#pragma once

#include "trenddata/SampleBuffers.h"
#include "trenddata/TrendWindowState.h"

#include <cstddef>
#include <vector>

namespace tv {

// A point of a curve in pixels of the surface.
struct CurvePoint {
    int x = 0;
    int y = 0;
    bool operator==(const CurvePoint&) const = default;
};

// Receives the points of a curve in drawing order.
class CurveSink {
public:
    virtual ~CurveSink() = default;
    // The first point of the curve: it only sets the position.
    virtual void Start(CurvePoint point) = 0;
    // The first point after a missing sample: a new piece that begins with a
    // dot at the point.
    virtual void Restart(CurvePoint point) = 0;
    // A point joined to the last point.
    virtual void Continue(CurvePoint point) = 0;
};

// Maps the entries of one pen to points of the plot rectangle of the layout
// and hands them to the sink. Entries outside the time window are left out;
// a MissingValue (or NaN) entry is not drawn and makes the next point start a
// new piece; a +9999 entry is not drawn and the next point is joined to the
// last one drawn. Values outside the pen's range lie on the plot's edge; a
// pen whose range is empty is drawn on the middle row.
void TraceCurve(const TrendLayout& layout, int pen, const SampleBuffers& buffers, CurveSink& sink);

// Passes on, for each pixel column, only the points that decide the picture
// in that column: the first point of each piece, the last point, and between
// them the points that reach a new highest or lowest row seen from the end.
// Every other point lies on rows the line covers again later, so drawing it
// changes nothing. Call Flush after the last point.
class ColumnReducer : public CurveSink {
public:
    explicit ColumnReducer(CurveSink& out) : out_(out) {}

    void Start(CurvePoint point) override { Begin(Kind::Start, point); }
    void Restart(CurvePoint point) override { Begin(Kind::Restart, point); }
    void Continue(CurvePoint point) override;
    void Flush();

private:
    enum class Kind { Start, Restart, Continue };
    struct Piece {
        Kind kind;
        std::size_t first; // index of its first row in rows_
    };

    void Begin(Kind kind, CurvePoint point);
    void EnterColumn(int x);
    void FlushPiece(Kind kind, std::size_t first, std::size_t end);

    CurveSink& out_;
    bool haveColumn_ = false;
    int column_ = 0;
    std::vector<Piece> pieces_;
    std::vector<int> rows_;
    std::vector<std::size_t> turns_;
};

} // namespace tv
