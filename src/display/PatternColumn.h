#pragma once

#include "display/WarningZones.h"
#include "platform/Surface.h"

#include <cstdint>
#include <vector>

namespace tv {

// Gathers the vertical strokes of a one-pixel patterned pen in one pixel
// column and draws the picture they make in the copy mode, however many
// there are, with a few solid lines. Each stroke starts its pattern afresh at
// its first row, so the strokes of many samples in one column leave a set of
// pixels that no shorter list of points gives; the set is kept as one bit a
// row. The colour of a pixel is that of the last stroke drawing it, and a
// stroke lies within one warning zone (the zone pen splits it at the warning
// rows), so only a pixel on a warning row can be drawn in two colours: its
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
    // A stroke in column x from row `from` to row `to` in the colour; every
    // stroke until the next Draw lies in the same column.
    void Add(int x, int from, int to, RgbColor color);
    // Draws the gathered strokes with the solid pen and forgets them; the
    // draw style is given back and the current position is left anywhere.
    void Draw();

private:
    using Word = std::uint64_t;
    static constexpr int WordBits = 64;

    bool IsOn(int step) const { return (pattern_ >> (step % LinePatternLength) & 1) != 0; }
    Word DownMask(int phase) const;
    Word UpMask(int phase) const;
    void Mark(int from, int to);
    void NoteWarningRow(int index, int from, int to, RgbColor color);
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
    // Mask of the pattern seen from a word's first row, per phase of the
    // pattern at that row: for strokes going down and for strokes going up.
    std::vector<Word> downMasks_;
    std::vector<Word> upMasks_;
    bool empty_ = true;
    int x_ = 0;
    int firstWord_ = 0;
    int lastWord_ = 0;
    // The colour of the last stroke drawing a pixel on the WarnHigh and on the
    // WarnLow row.
    RgbColor warningRowColor_[2] = {0, 0};
};

} // namespace tv
