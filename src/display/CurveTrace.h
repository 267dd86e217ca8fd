#pragma once

#include "display/PlotScale.h"
#include "trenddata/SampleBuffers.h"
#include "trenddata/TrendWindowState.h"

#include <cmath>
#include <cstddef>
#include <limits>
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

// Maps the times and values of one pen to pixels of the plot rectangle.
class CurveScale {
public:
    CurveScale(const TrendLayout& layout, const PenStyle& pen);

    // False when the window or the plot cannot hold a curve.
    bool Usable() const { return usable_; }
    // The column of a time relative to PlotLeft, Int(x + 0.5) of its exact
    // position x; -1 for a time outside the plot (or one that cannot be
    // placed). Only values already known to be in range are converted, so the
    // conversion's truncation is the rounding down.
    int Column(double time) const {
        const double position = (time - start_) / span_ * width_ + 0.5;
        if (!(position >= 0 && position < width_ + 1.0))
            return -1;
        return static_cast<int>(position);
    }
    // Values outside the pen's range lie on the plot's edge; a pen whose
    // range is empty lies on the middle row.
    int Row(double logged) const {
        const double value = logged / divisor_;
        const double fraction =
            emptyRange_ ? 0.5 : std::clamp(ValueFraction(value, pen_), 0.0, 1.0);
        return FractionRow(fraction, bottom_, height_);
    }
    int Left() const { return left_; }
    // The time at which column c begins (its exact position is c).
    double ColumnEdge(int column) const { return start_ + (column - 0.5) / width_ * span_; }
    // Columns per day.
    double ColumnsPerDay() const { return width_ / span_; }

private:
    const PenStyle& pen_;
    double start_;
    double span_;
    int left_;
    int width_;
    int height_;
    int bottom_;
    double divisor_;
    bool emptyRange_;
    bool usable_;
};

// Finds the columns of times one after the other. A time well inside the
// column of the time before lies in that column; only near a column's edge
// is the exact position computed, so a month of samples costs two
// comparisons each.
class ColumnFinder {
public:
    explicit ColumnFinder(const CurveScale& scale)
        : scale_(scale), useMargin_(Margin * scale.ColumnsPerDay() >= 1.0e-9) {}

    int Column(double time) {
        if (time >= safeFrom_ && time <= safeTo_)
            return column_;
        column_ = scale_.Column(time);
        safeFrom_ = std::numeric_limits<double>::infinity();
        safeTo_ = -safeFrom_;
        if (column_ >= 0 && useMargin_) {
            safeFrom_ = scale_.ColumnEdge(column_) + Margin;
            safeTo_ = scale_.ColumnEdge(column_ + 1) - Margin;
        }
        return column_;
    }

private:
    // A hundred-millionth of a day (under a millisecond): far beyond the
    // rounding errors of day numbers, far below any sampling period.
    static constexpr double Margin = 1.0e-8;

    const CurveScale& scale_;
    bool useMargin_;
    int column_ = -1;
    double safeFrom_ = std::numeric_limits<double>::infinity();
    double safeTo_ = -std::numeric_limits<double>::infinity();
};

// Marks a sample that is not drawn but joined over.
constexpr double SkippedValue = 9999.0;

// Whether an entry's value is drawn: missing, NaN and skipped values are not.
inline bool IsDrawn(double logged) {
    return logged != MissingValue && logged != SkippedValue && !std::isnan(logged);
}

// Whether a value is an ordinary sample, no marker and no NaN: most are.
inline bool IsPlain(double logged) {
    return logged > MissingValue && logged < SkippedValue;
}

// Places the entries of one pen in the pixel columns of the scale and hands
// them, with their logged values and their indices, to the sink: Start for
// the first entry drawn, Restart for the first entry after a missing one,
// Continue for an entry joined to the one before, and ContinueSpan for a
// stretch of entries first..last of one column, all plain values joined to
// the one before. Entries outside the time window are left out; a
// MissingValue (or NaN) entry is not drawn and makes the next entry start a
// new piece; a +9999 entry is not drawn and the next entry is joined to the
// last one drawn. A month of samples passes through here on every repaint,
// so the sink is a template parameter and its calls are inlined.
template <class Sink>
void TraceCurve(const CurveScale& scale, const SampleBuffers& buffers, int pen, Sink& sink) {
    if (pen < 0 || pen >= PenSlotCount || !scale.Usable())
        return;
    const double* __restrict times = buffers.LogTime[pen].data();
    const double* __restrict values = buffers.LogValue[pen].data();
    const int count = buffers.Count(pen);
    ColumnFinder columns(scale);
    enum class State { Waiting, Joined, AfterMissing } state = State::Waiting;
    for (int i = 1; i <= count; ++i) {
        const int column = columns.Column(times[i]);
        if (column < 0)
            continue;
        const double logged = values[i];
        const int x = scale.Left() + column;
        if (state == State::Joined && IsPlain(logged)) {
            int last = i;
            while (last < count && IsPlain(values[last + 1]) &&
                   columns.Column(times[last + 1]) == column)
                ++last;
            sink.ContinueSpan(x, i, last);
            i = last;
            continue;
        }
        if (logged == MissingValue || std::isnan(logged)) {
            if (state != State::Waiting)
                state = State::AfterMissing;
            continue;
        }
        if (logged == SkippedValue) {
            if (state != State::Waiting)
                state = State::Joined;
            continue;
        }
        if (state == State::Waiting)
            sink.Start(x, logged, i);
        else if (state == State::AfterMissing)
            sink.Restart(x, logged, i);
        else
            sink.Continue(x, logged, i);
        state = State::Joined;
    }
}

// Passes on to a curve sink, for each pixel column, only the points that
// decide the picture in that column. Within one column all points share x,
// so a piece of the line there is a run of vertical strokes. Seen from its
// last point backwards, such a run covers a range of rows that only grows,
// and each row keeps the colour of the last stroke over it: the stroke that
// first reaches it going backwards. That colour depends only on the zone the
// growing range reaches the row from, so any run with the same first point,
// the same last stroke and the same lowest and highest rows gives the same
// picture. A run is therefore passed on as its first point, its lowest and
// highest points, the start of its last stroke and its last point. Rows grow
// or shrink with the value, so the extremes are found among the logged
// values and only the points passed on are turned into rows. Call Flush
// after the last entry.
class ColumnReducer {
public:
    ColumnReducer(CurveSink& out, const CurveScale& scale, const SampleBuffers& buffers, int pen)
        : out_(out), scale_(scale), times_(buffers.LogTime[pen].data()),
          values_(buffers.LogValue[pen].data()) {}

    void Start(int x, double logged, int index) { Begin(Kind::Start, x, logged, index); }
    void Restart(int x, double logged, int index) { Begin(Kind::Restart, x, logged, index); }
    void Continue(int x, double logged, int index) {
        if (haveRun_ && x == column_)
            Add(logged, index);
        else
            Begin(Kind::Continue, x, logged, index);
    }
    void ContinueSpan(int x, int first, int last);
    void Flush();

private:
    enum class Kind { Start, Restart, Continue };

    void Begin(Kind kind, int x, double logged, int index);
    void Add(double logged, int index) {
        lowest_ = std::min(lowest_, logged);
        highest_ = std::max(highest_, logged);
        beforeLast_ = last_;
        last_ = logged;
        lastIndex_ = index;
        ++count_;
    }
    int LastStrokeStart(int lastRow) const;
    void Emit(int row) { out_.Continue({column_, row}); }

    CurveSink& out_;
    const CurveScale& scale_;
    const double* times_;
    const double* values_;
    bool haveRun_ = false;
    int column_ = 0;
    Kind kind_ = Kind::Start;
    // The run: its first value, its lowest and highest values, its last two
    // values, where in the buffers it begins and ends, and its length.
    double first_ = 0;
    double lowest_ = 0;
    double highest_ = 0;
    double beforeLast_ = 0;
    double last_ = 0;
    int firstIndex_ = 0;
    int lastIndex_ = 0;
    long count_ = 0;
};

} // namespace tv
