#pragma once

#include "plot/CurveScale.h"
#include "plot/CurveTrace.h"
#include "plot/SampleBuffers.h"

#include <algorithm>

namespace tv {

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
// values and only the points passed on are turned into rows. This holds for
// solid lines of any width (wider lines are solid whatever their style); a
// thin patterned line shows every stroke and is not reduced. Call Flush
// after the last entry.
class ColumnReducer {
public:
    ColumnReducer(CurveSink& out, const CurveScale& scale, const SampleBuffers& buffers, int pen)
        : out_(out), scale_(scale), times_(buffers.LogTime[pen]),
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
    const SampleTimes& times_;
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
