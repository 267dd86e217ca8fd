/*
 * Turns one pen's samples into curve points. An anonymous CurveScale maps time to a column and
 * value to a row. TraceCurve walks entries 1..Count, skips entries outside the plot, marks missing
 * samples and joins over skipped ones. ColumnReducer gathers the rows of one column into pieces
 * and, on Flush, passes on only the rows that widen the range.
 */
#include "display/CurveTrace.h"

#include "display/PlotScale.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Marks a sample the acquisition could not take but wants joined over.
constexpr double SkippedValue = 9999.0;

// Maps times and values of one pen to pixels.
class CurveScale {
public:
    CurveScale(const TrendLayout& layout, const PenStyle& pen)
        : layout_(layout), pen_(pen), bottom_(layout.PlotTop + layout.PlotHeight),
          emptyRange_(
              !(pen.RangeMax != pen.RangeMin && std::isfinite(pen.RangeMax - pen.RangeMin))) {}

    bool Usable() const {
        return layout_.PlotWidth > 0 && layout_.PlotHeight >= 0 && layout_.Span > 0 &&
               std::isfinite(layout_.Span) && std::isfinite(layout_.StartTime);
    }

    // The column of a time relative to PlotLeft; NaN when it cannot be placed.
    double Column(double time) const {
        // With start 0, span 1 and width 100, time 0.254 gives floor(25.4 + 0.5) = 25.
        return std::floor((time - layout_.StartTime) / layout_.Span * layout_.PlotWidth + 0.5);
    }

    // Both edges are inclusive, so column PlotWidth is still drawn.
    bool InsidePlot(double column) const { return column >= 0 && column <= layout_.PlotWidth; }

    int Row(double logged) const {
        const double fraction =
            emptyRange_ ? 0.5
                        : std::clamp(ValueFraction(SampleValue(logged, pen_), pen_), 0.0, 1.0);
        return FractionRow(fraction, bottom_, layout_.PlotHeight);
    }

    int Left() const { return layout_.PlotLeft; }

private:
    const TrendLayout& layout_;
    const PenStyle& pen_;
    int bottom_;
    bool emptyRange_;
};

} // namespace

void TraceCurve(const TrendLayout& layout, int pen, const SampleBuffers& buffers, CurveSink& sink) {
    if (pen < 0 || pen >= PenSlotCount)
        return;
    const CurveScale scale(layout, layout.Pens[pen]);
    if (!scale.Usable())
        return;
    const std::vector<double>& times = buffers.LogTime[pen];
    const std::vector<double>& values = buffers.LogValue[pen];
    const int count = buffers.Count(pen);
    bool started = false;
    bool afterMissing = false;
    // The buffers are indexed from 1 to Count.
    for (int i = 1; i <= count; ++i) {
        const double column = scale.Column(times[i]);
        if (!scale.InsidePlot(column))
            continue;
        const double logged = values[i];
        if (logged == MissingValue || std::isnan(logged)) {
            afterMissing = true;
            continue;
        }
        // A skipped value clears afterMissing, so the next point joins the last drawn one even
        // after a missing one.
        if (logged == SkippedValue) {
            afterMissing = false;
            continue;
        }
        const CurvePoint point{scale.Left() + static_cast<int>(column), scale.Row(logged)};
        if (!started)
            sink.Start(point);
        else if (afterMissing)
            sink.Restart(point);
        else
            sink.Continue(point);
        started = true;
        afterMissing = false;
    }
}

void ColumnReducer::EnterColumn(int x) {
    // Entering a new column first flushes the pieces of the previous one.
    if (haveColumn_ && x == column_)
        return;
    Flush();
    haveColumn_ = true;
    column_ = x;
}

void ColumnReducer::Begin(Kind kind, CurvePoint point) {
    EnterColumn(point.x);
    pieces_.push_back({kind, rows_.size()});
    rows_.push_back(point.y);
}

void ColumnReducer::Continue(CurvePoint point) {
    EnterColumn(point.x);
    // A Continue into a column that has no pieces opens a Continue piece there.
    if (pieces_.empty())
        pieces_.push_back({Kind::Continue, rows_.size()});
    rows_.push_back(point.y);
}

void ColumnReducer::Flush() {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        // Each piece ends where the next one begins, and the last piece ends at rows_.size().
        const std::size_t end = i + 1 < pieces_.size() ? pieces_[i + 1].first : rows_.size();
        FlushPiece(pieces_[i].kind, pieces_[i].first, end);
    }
    pieces_.clear();
    rows_.clear();
}

// Seen from the last point backwards, the line covers a growing range of
// rows, and each row keeps the colour of the last stroke over it; only the
// points that widen that range decide the picture.
void ColumnReducer::FlushPiece(Kind kind, std::size_t first, std::size_t end) {
    const CurvePoint start{column_, rows_[first]};
    if (kind == Kind::Start)
        out_.Start(start);
    else if (kind == Kind::Restart)
        out_.Restart(start);
    else
        out_.Continue(start);
    if (end - first < 2)
        return;
    const std::size_t last = end - 1;
    int lowest = rows_[last];
    int highest = rows_[last];
    turns_.clear();
    // For rows 5,4,9,3,7,6, last is 6. Going back, 7, 3 and 9 widen the range and 4 does not, so
    // 5,9,3,7,6 are emitted.
    for (std::size_t i = last - 1; i > first; --i) {
        if (rows_[i] > highest || rows_[i] < lowest) {
            highest = std::max(highest, rows_[i]);
            lowest = std::min(lowest, rows_[i]);
            turns_.push_back(i);
        }
    }
    // The turns were found backwards, so they are replayed in reverse to keep drawing order.
    for (auto turn = turns_.rbegin(); turn != turns_.rend(); ++turn)
        out_.Continue({column_, rows_[*turn]});
    out_.Continue({column_, rows_[last]});
}

} // namespace tv
