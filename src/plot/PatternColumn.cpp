#include "plot/PatternColumn.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace tv {

namespace {

int PatternPhase(int step) {
    const int phase = step % LinePatternLength;
    return phase < 0 ? phase + LinePatternLength : phase;
}

} // namespace

PatternColumn::PatternColumn(Surface& surface, DrawStyle style, int top, int bottom,
                             const WarningZones& zones)
    : surface_(surface), style_(style), pattern_(LinePattern(style)), top_(top),
      bottom_(std::max(bottom, top)), zones_(zones),
      rows_(static_cast<std::size_t>((bottom_ - top_) / WordBits + 1), 0),
      solidLength_(std::countr_one(pattern_)) {
    for (int start = 0; start < LinePatternLength; ++start)
        for (int place = 0; place < WordCycle; ++place) {
            const int wordStart = place * WordBits;
            downMasks_[start][place] = Mask(PatternPhase(wordStart - start), true);
            upMasks_[start][place] = Mask(PatternPhase(start - wordStart), false);
        }
}

// The pixels of a word drawn by a stroke that meets the word's first row at
// step `phase` of its pattern: bit j is the row j below that one, `phase` + j
// steps from the start of a stroke going down, `phase` - j of one going up.
PatternColumn::Word PatternColumn::Mask(int phase, bool down) const {
    Word mask = 0;
    for (int j = 0; j < WordBits; ++j)
        mask |= IsOn(PatternPhase(down ? phase + j : phase - j)) ? Word{1} << j : 0;
    return mask;
}

void PatternColumn::Begin(int x) {
    x_ = x;
    empty_ = false;
    firstWord_ = static_cast<int>(rows_.size());
    lastWord_ = -1;
}

// A stroke that meets a warning row is split where it crosses one, and the
// colour of the pieces on the warning rows is noted.
void PatternColumn::AddAcrossWarningRows(int from, int to) {
    MarkRun();
    const CrossedRows crossed = zones_.Crossed(from, to);
    int start = from;
    for (int i = 0; i < crossed.count; ++i) {
        const int row = crossed.rows[static_cast<std::size_t>(i)];
        AddPiece(start, row);
        start = row;
    }
    AddPiece(start, to);
}

// A piece of a stroke within one zone; one of no length draws nothing.
void PatternColumn::AddPiece(int from, int to) {
    if (from == to)
        return;
    Mark(from - top_, to - top_);
    const RgbColor color = zones_.ColorAt((from + to) / 2.0);
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    const std::array<int, 2> warningRows{zones_.highRow, zones_.lowRow};
    for (std::size_t i = 0; i < warningRows.size(); ++i) {
        const int row = warningRows[i];
        if (row >= low && row <= high && IsOn(row > from ? row - from : from - row))
            warningRowColor_[i] = color;
    }
}

// Sets the bits of the pixels a stroke between the two rows (counted from
// top_) draws.
void PatternColumn::Mark(int from, int to) {
    const MaskTable& masks = to > from ? downMasks_ : upMasks_;
    Set(std::min(from, to), std::max(from, to),
        masks[static_cast<std::size_t>(from % LinePatternLength)]);
}

// Sets the rows of the series of short strokes.
void PatternColumn::MarkRun() {
    if (runLow_ > runHigh_)
        return;
    static constexpr std::array<Word, WordCycle> all{~Word{0}, ~Word{0}, ~Word{0}};
    Set(runLow_ - top_, runHigh_ - top_, all);
    runLow_ = std::numeric_limits<int>::max();
    runHigh_ = std::numeric_limits<int>::min();
    runEnd_ = std::numeric_limits<int>::min();
}

// Sets those of rows low..high (from top_) whose bits are set in the words
// of the cycle, unless all of them are set already.
void PatternColumn::Set(int low, int high, const std::array<Word, WordCycle>& cycle) {
    if (low >= fullFrom_ && high <= fullTo_)
        return;
    const int first = low / WordBits;
    const int last = high / WordBits;
    int place = first % WordCycle;
    for (int w = first; w <= last; ++w) {
        Word mask = cycle[static_cast<std::size_t>(place)];
        if (++place == WordCycle)
            place = 0;
        const int base = w * WordBits;
        if (low > base)
            mask &= ~Word{0} << (low - base);
        if (high < base + WordBits - 1)
            mask &= ~Word{0} >> (base + WordBits - 1 - high);
        rows_[static_cast<std::size_t>(w)] |= mask;
    }
    firstWord_ = std::min(firstWord_, first);
    lastWord_ = std::max(lastWord_, last);
    GrowFull(low, high);
}

// When every row low..high is set, the full rows become the run of set rows
// around them, if that is longer than the one known.
void PatternColumn::GrowFull(int low, int high) {
    if (!IsSet(low))
        return;
    const int end = FindRow(low, false);
    if (end <= high)
        return;
    const int begin = RunStart(low);
    if (end - begin > fullTo_ + 1 - fullFrom_) {
        fullFrom_ = begin;
        fullTo_ = end - 1;
    }
}

// The first row of the run of set rows that ends at the set row `row`.
int PatternColumn::RunStart(int row) const {
    int w = row / WordBits;
    const int bit = row % WordBits;
    const int ones = std::countl_one(rows_[static_cast<std::size_t>(w)] << (WordBits - 1 - bit));
    if (ones <= bit)
        return row - ones + 1;
    while (--w >= 0) {
        const Word word = rows_[static_cast<std::size_t>(w)];
        if (word != ~Word{0})
            return w * WordBits + WordBits - std::countl_one(word);
    }
    return 0;
}

RgbColor PatternColumn::RowColor(int row) const {
    if (row == zones_.highRow)
        return warningRowColor_[0];
    if (row == zones_.lowRow)
        return warningRowColor_[1];
    return zones_.ColorAt(row);
}

// The next row after `row` whose colour may differ from the row before it:
// each warning row and the row after it.
int PatternColumn::NextColorChange(int row) const {
    int next = std::numeric_limits<int>::max();
    for (const int warning : {zones_.highRow, zones_.lowRow})
        for (const int change : {warning, warning + 1})
            if (change > row)
                next = std::min(next, change);
    return next;
}

// The first row at or after `from` (counted from top_) whose bit is `set`,
// or the end of the words in use.
int PatternColumn::FindRow(int from, bool set) const {
    const int limit = (lastWord_ + 1) * WordBits;
    while (from < limit) {
        const int w = from / WordBits;
        const Word word = (set ? rows_[w] : ~rows_[w]) >> (from % WordBits);
        if (word != 0)
            return from + std::countr_zero(word);
        from = (w + 1) * WordBits;
    }
    return limit;
}

void PatternColumn::Draw() {
    if (empty_)
        return;
    MarkRun();
    surface_.SetDrawStyle(DrawStyle::Solid);
    const int limit = (lastWord_ + 1) * WordBits;
    for (int first = FindRow(firstWord_ * WordBits, true); first < limit;) {
        const int end = FindRow(first, false);
        DrawRun(first + top_, end - 1 + top_);
        first = FindRow(end, true);
    }
    if (firstWord_ <= lastWord_)
        std::fill(rows_.begin() + firstWord_, rows_.begin() + lastWord_ + 1, Word{0});
    empty_ = true;
    fullFrom_ = 0;
    fullTo_ = -1;
    surface_.SetDrawStyle(style_);
}

// Rows first..last, all drawn, as one line per colour.
void PatternColumn::DrawRun(int first, int last) {
    int start = first;
    RgbColor color = RowColor(first);
    for (int row = first;;) {
        const int next = NextColorChange(row);
        if (next > last)
            break;
        const RgbColor nextColor = RowColor(next);
        if (nextColor != color) {
            Line(start, next - 1, color);
            start = next;
            color = nextColor;
        }
        row = next;
    }
    Line(start, last, color);
}

void PatternColumn::Line(int first, int last, RgbColor color) {
    surface_.MoveTo(x_, first);
    surface_.LineTo(x_, last, color);
}

} // namespace tv
