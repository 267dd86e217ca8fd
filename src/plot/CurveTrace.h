#pragma once

#include "plot/CurveScale.h"
#include "plot/SampleBuffers.h"

#include <cmath>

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
    // The first point of the curve when no missing sample came before it: it
    // sets the position, and shows as a dot only when its piece ends without
    // a line.
    virtual void Start(CurvePoint point) = 0;
    // The first point after a missing sample: a new piece that begins with a
    // dot at the point.
    virtual void Restart(CurvePoint point) = 0;
    // A point joined to the last point.
    virtual void Continue(CurvePoint point) = 0;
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
// the first entry drawn, Restart for an entry after a missing one, Continue
// for an entry joined to the one before, and ContinueSpan for a stretch of
// entries first..last of one column, all plain values joined to the one
// before. Entries outside the time window are left out. A MissingValue (or
// NaN) entry is not drawn and makes the next entry start a new piece with a
// dot, also when nothing was drawn before it, so that a lone sample after a
// hole shows. A +9999 entry is not drawn and the next entry is joined to the
// last one drawn, unless a missing entry came since that one: a line is
// never drawn across missing data. A month of samples passes through here on
// every repaint, so the sink is a template parameter and its calls are
// inlined.
template <class Sink>
void TraceCurve(const CurveScale& scale, const SampleBuffers& buffers, int pen, Sink& sink) {
    if (pen < 0 || pen >= PenSlotCount || !scale.Usable())
        return;
    const SampleTimes& times = buffers.LogTime[pen];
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
            state = State::AfterMissing;
            continue;
        }
        if (logged == SkippedValue)
            continue;
        if (state == State::Waiting)
            sink.Start(x, logged, i);
        else if (state == State::AfterMissing)
            sink.Restart(x, logged, i);
        else
            sink.Continue(x, logged, i);
        state = State::Joined;
    }
}

// Hands every entry that TraceCurve places to a curve sink as a point, for a
// pen whose every stroke shows in the picture.
template <class Pen> class EveryEntry {
public:
    EveryEntry(Pen& pen, const CurveScale& scale, const SampleBuffers& buffers, int index)
        : pen_(pen), scale_(scale), values_(buffers.LogValue[index].data()) {}

    void Start(int x, double logged, int) { pen_.Start({x, scale_.Row(logged)}); }
    void Restart(int x, double logged, int) { pen_.Restart({x, scale_.Row(logged)}); }
    void Continue(int x, double logged, int) { pen_.Continue({x, scale_.Row(logged)}); }
    void ContinueSpan(int x, int first, int last) {
        for (int i = first; i <= last; ++i)
            pen_.Continue({x, scale_.Row(values_[i])});
    }

private:
    Pen& pen_;
    const CurveScale& scale_;
    const double* values_;
};

} // namespace tv
