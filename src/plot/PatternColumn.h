#pragma once

#include "platform/Surface.h"
#include "plot/WarningZones.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace tv {

// Gathers the vertical strokes of a one-pixel patterned pen in one pixel
// column and draws the picture they make in the copy mode, however many
// there are, with a few solid lines. Each stroke starts its pattern afresh at
// its first row, so the strokes of many samples in one column leave a set of
// pixels that no shorter list of points gives; the set is kept as one bit a
// row. The colour of a pixel is that of the last stroke drawing it, and a
// stroke is split where it crosses a warning row, each piece in its zone's
// colour, so only a pixel on a warning row can be drawn in two colours: its
// colour is kept apart, every other row has the colour of its zone.
class PatternColumn {
public:
    // Strokes lie between rows top and bottom; zones colours the rows.
    PatternColumn(Surface& surface, DrawStyle style, int top, int bottom,
                  const WarningZones& zones);

    bool Empty() const { return empty_; }
    // Whether a stroke between the rows can be gathered.
    bool Holds(int from, int to) const {
        return from >= top_ && to >= top_ && from <= bottom_ && to <= bottom_;
    }
    // A stroke in column x from row `from` to another row `to`; every stroke
    // until the next Draw lies in the same column.
    void Add(int x, int from, int to) {
        if (empty_)
            Begin(x);
        const int low = std::min(from, to);
        const int high = std::max(from, to);
        if (MeetsWarningRow(low, high)) {
            AddAcrossWarningRows(from, to);
        } else if (high - low < solidLength_) {
            if (from != runEnd_)
                MarkRun();
            runLow_ = std::min(runLow_, low);
            runHigh_ = std::max(runHigh_, high);
            runEnd_ = to;
        } else {
            MarkRun();
            Mark(from - top_, to - top_);
        }
    }
    // Draws the gathered strokes with the solid pen and forgets them; the
    // draw style is given back and the current position is left anywhere.
    void Draw();

private:
    using Word = std::uint64_t;
    static constexpr int WordBits = 64;
    // Words repeat the pattern every three: 64 rows are 16 more than two
    // periods of 24, and three words are eight periods.
    static constexpr int WordCycle = 3;
    using MaskTable = std::array<std::array<Word, WordCycle>, LinePatternLength>;

    bool IsOn(int step) const { return (pattern_ >> (step % LinePatternLength) & 1) != 0; }
    bool IsSet(int row) const {
        return (rows_[static_cast<std::size_t>(row / WordBits)] >> (row % WordBits) & 1) != 0;
    }
    bool MeetsWarningRow(int low, int high) const {
        return (low <= zones_.highRow && zones_.highRow <= high) ||
               (low <= zones_.lowRow && zones_.lowRow <= high);
    }
    Word Mask(int phase, bool down) const;
    void Begin(int x);
    void AddAcrossWarningRows(int from, int to);
    void AddPiece(int from, int to);
    void Mark(int from, int to);
    void MarkRun();
    void Set(int low, int high, const std::array<Word, WordCycle>& cycle);
    void GrowFull(int low, int high);
    int RunStart(int row) const;
    RgbColor RowColor(int row) const;
    int NextColorChange(int row) const;
    int FindRow(int from, bool set) const;
    void DrawRun(int first, int last);
    void Line(int first, int last, RgbColor color);

    Surface& surface_;
    DrawStyle style_;
    LinePatternBits pattern_;
    int top_;
    int bottom_;
    WarningZones zones_;
    // Rows top_ + i, one bit each; words firstWord_..lastWord_ may be set.
    std::vector<Word> rows_;
    // The pixels a stroke draws in a word, by the stroke's first row modulo
    // the pattern length and the word's place in the cycle of three: for
    // strokes going down and for strokes going up.
    MaskTable downMasks_{};
    MaskTable upMasks_{};
    bool empty_ = true;
    int x_ = 0;
    int firstWord_ = 0;
    int lastWord_ = 0;
    // Short strokes draw every row they pass (the pattern begins with a dash
    // of solidLength_ rows), so a series of them, each starting where the one
    // before ended at runEnd_, draws the rows runLow_..runHigh_; they are set
    // when another stroke comes.
    int solidLength_ = 0;
    int runLow_ = std::numeric_limits<int>::max();
    int runHigh_ = std::numeric_limits<int>::min();
    int runEnd_ = std::numeric_limits<int>::min();
    // Rows fullFrom_..fullTo_ (from top_) are all set: a stroke within them
    // changes no bit. After a few dozen strokes of a dense curve most of a
    // column is full, and most strokes are passed over.
    int fullFrom_ = 0;
    int fullTo_ = -1;
    // The colour of the last stroke drawing a pixel on the WarnHigh and on the
    // WarnLow row.
    std::array<RgbColor, 2> warningRowColor_{};
};

} // namespace tv
