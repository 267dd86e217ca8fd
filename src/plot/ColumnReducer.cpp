#include "plot/ColumnReducer.h"

#include <algorithm>

namespace tv {

void ColumnReducer::Begin(Kind kind, int x, double logged, int index) {
    Flush();
    haveRun_ = true;
    column_ = x;
    kind_ = kind;
    first_ = logged;
    lowest_ = logged;
    highest_ = logged;
    beforeLast_ = logged;
    last_ = logged;
    firstIndex_ = index;
    lastIndex_ = index;
    count_ = 1;
}

void ColumnReducer::ContinueSpan(int x, int first, int last) {
    if (!haveRun_ || x != column_) {
        Begin(Kind::Continue, x, values_[first], first);
        ++first;
    }
    if (first > last)
        return;
    double lowest = lowest_;
    double highest = highest_;
    for (int i = first; i <= last; ++i) {
        lowest = std::min(lowest, values_[i]);
        highest = std::max(highest, values_[i]);
    }
    lowest_ = lowest;
    highest_ = highest;
    beforeLast_ = last > first ? values_[last - 1] : last_;
    last_ = values_[last];
    lastIndex_ = last;
    count_ += last - first + 1;
}

// The row the last stroke of the run comes from. Entries whose rows equal
// the last one draw nothing, so the stroke that counts starts at the latest
// entry on another row; it is looked for backwards only when the last two
// entries share their row. Rows follow the values in order, so every value
// between two values of the last row lies on that row too: the search keeps
// that band of values and works out rows only for values outside it, and
// does not search at all when the whole run lies on one row.
int ColumnReducer::LastStrokeStart(int lastRow) const {
    const int row = scale_.Row(beforeLast_);
    if (row != lastRow)
        return row;
    if (scale_.Row(lowest_) == lastRow && scale_.Row(highest_) == lastRow)
        return lastRow;
    double bandLow = std::min(last_, beforeLast_);
    double bandHigh = std::max(last_, beforeLast_);
    for (int i = lastIndex_ - 1; i > firstIndex_; --i) {
        const double value = values_[i];
        if ((value >= bandLow && value <= bandHigh) || !IsDrawn(value) ||
            scale_.Column(times_[i]) < 0)
            continue;
        const int earlier = scale_.Row(value);
        if (earlier != lastRow)
            return earlier;
        bandLow = std::min(bandLow, value);
        bandHigh = std::max(bandHigh, value);
    }
    return scale_.Row(first_);
}

void ColumnReducer::Flush() {
    if (!haveRun_)
        return;
    haveRun_ = false;
    const CurvePoint start{column_, scale_.Row(first_)};
    if (kind_ == Kind::Start)
        out_.Start(start);
    else if (kind_ == Kind::Restart)
        out_.Restart(start);
    else
        out_.Continue(start);
    if (count_ < 2)
        return;
    const int lastRow = scale_.Row(last_);
    if (count_ >= 3) {
        Emit(scale_.Row(lowest_));
        Emit(scale_.Row(highest_));
        Emit(LastStrokeStart(lastRow));
    }
    Emit(lastRow);
}

} // namespace tv
