#include "display/PatternColumn.h"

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
      rows_(static_cast<std::size_t>((bottom_ - top_) / WordBits + 1), 0) {
    for (int phase = 0; phase < LinePatternLength; ++phase) {
        downMasks_.push_back(DownMask(phase));
        upMasks_.push_back(UpMask(phase));
    }
}

// Bit j is the pixel j rows below the word's first row, which a stroke going
// down meets `phase` steps after its start.
PatternColumn::Word PatternColumn::DownMask(int phase) const {
    Word mask = 0;
    for (int j = 0; j < WordBits; ++j)
        mask |= IsOn(phase + j) ? Word{1} << j : 0;
    return mask;
}

// For a stroke going up, each row further down is one step nearer its start.
PatternColumn::Word PatternColumn::UpMask(int phase) const {
    Word mask = 0;
    for (int j = 0; j < WordBits; ++j)
        mask |= IsOn(PatternPhase(phase - j)) ? Word{1} << j : 0;
    return mask;
}

void PatternColumn::Add(int x, int from, int to, RgbColor color) {
    if (empty_) {
        x_ = x;
        firstWord_ = (std::min(from, to) - top_) / WordBits;
        lastWord_ = firstWord_;
        empty_ = false;
    }
    Mark(from - top_, to - top_);
    NoteWarningRow(0, from, to, color);
    NoteWarningRow(1, from, to, color);
}

// Sets the bits of the pixels a stroke between the two rows (counted from
// top_) draws.
void PatternColumn::Mark(int from, int to) {
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    const bool down = to > from;
    const int first = low / WordBits;
    const int last = high / WordBits;
    for (int w = first; w <= last; ++w) {
        const int base = w * WordBits;
        Word mask =
            down ? downMasks_[PatternPhase(base - from)] : upMasks_[PatternPhase(from - base)];
        if (low > base)
            mask &= ~Word{0} << (low - base);
        if (high < base + WordBits - 1)
            mask &= ~Word{0} >> (base + WordBits - 1 - high);
        rows_[w] |= mask;
    }
    firstWord_ = std::min(firstWord_, first);
    lastWord_ = std::max(lastWord_, last);
}

void PatternColumn::NoteWarningRow(int index, int from, int to, RgbColor color) {
    const int row = index == 0 ? zones_.highRow : zones_.lowRow;
    if (row < std::min(from, to) || row > std::max(from, to))
        return;
    if (IsOn(row > from ? row - from : from - row))
        warningRowColor_[index] = color;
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
    surface_.SetDrawStyle(DrawStyle::Solid);
    const int limit = (lastWord_ + 1) * WordBits;
    for (int first = FindRow(firstWord_ * WordBits, true); first < limit;) {
        const int end = FindRow(first, false);
        DrawRun(first + top_, end - 1 + top_);
        first = FindRow(end, true);
    }
    std::fill(rows_.begin() + firstWord_, rows_.begin() + lastWord_ + 1, Word{0});
    empty_ = true;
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
