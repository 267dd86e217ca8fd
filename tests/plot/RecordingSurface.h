/*
 * Records what is drawn on it, for the drawing tests. It keeps one DrawCall per Clear, LineTo,
 * Box, FilledBox or Text, in call order, in the public calls vector, and Calls filters them by
 * kind. Each record snapshots the draw width, style and mode in force when it is made. The pen
 * position, colours, font and tag live in private fields that the setters change and later draws
 * read. Text is measured at a fixed 7 pixels per character and 12 pixels high.
 */
#pragma once

#include "platform/Surface.h"

#include <string>
#include <vector>

namespace tv::testing {

// One drawing call seen by a RecordingSurface, with the pen settings in force.
struct DrawCall {
    // Line, Box and FilledBox keep their two corners, Text keeps the box it covers, and Clear
    // keeps the whole surface. The text field is filled only for Text calls.
    enum Kind { Clear, Line, Box, FilledBox, Text } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    RgbColor color = 0;
    std::string text;
    int width = 1;
    DrawStyle style = DrawStyle::Solid;
    DrawMode mode = DrawMode::Copy;
};

// A Surface that records what is drawn on it. Text is measured as 7 pixels a
// character and 12 pixels high, so that layouts can be computed by hand.
class RecordingSurface : public Surface {
public:
    // Fixed metrics let the expected label positions be worked out by hand: 10 characters take 70
    // pixels.
    static constexpr double CharWidth = 7;
    static constexpr double LineHeight = 12;

    RecordingSurface(int width, int height) : width_(width), height_(height) {}

    // Public so tests can inspect or clear the records directly.
    std::vector<DrawCall> calls;

    // Returns copies of the records of one kind, in drawing order.
    std::vector<DrawCall> Calls(DrawCall::Kind kind) const {
        std::vector<DrawCall> found;
        for (const DrawCall& call : calls)
            if (call.kind == kind)
                found.push_back(call);
        return found;
    }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Clear(RgbColor background) override {
        // A Clear is recorded as covering 0,0 to width,height in the background colour, and it
        // resets the pen position to the origin.
        Record(DrawCall::Clear, 0, 0, width_, height_, background);
        x_ = y_ = 0;
    }
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void MoveTo(double x, double y) override { x_ = x, y_ = y; }
    void LineTo(double x, double y, RgbColor color) override {
        // The line starts at the current pen position, which then moves to the line's end, so
        // consecutive LineTo calls chain.
        Record(DrawCall::Line, x_, y_, x, y, color);
        x_ = x, y_ = y;
    }
    void Box(double x1, double y1, double x2, double y2, RgbColor color) override {
        Record(DrawCall::Box, x1, y1, x2, y2, color);
        // The pen position is left at the second corner.
        x_ = x2, y_ = y2;
    }
    void FilledBox(double x1, double y1, double x2, double y2) override {
        // The colour recorded is the current fill colour, since FilledBox takes none.
        Record(DrawCall::FilledBox, x1, y1, x2, y2, fill_);
        x_ = x2, y_ = y2;
    }
    void Text(std::string_view text) override {
        // The record spans TextWidth by LineHeight from the pen position, in the fore colour. The
        // text itself is attached to the record afterwards, because Record does not take it.
        Record(DrawCall::Text, x_, y_, x_ + TextWidth(text), y_ + LineHeight, fore_);
        calls.back().text = std::string(text);
        // Only x advances, so consecutive Text calls run on along one line.
        x_ += TextWidth(text);
    }
    // Width counts bytes, so each byte of a multi-byte UTF-8 character adds 7 pixels.
    double TextWidth(std::string_view text) const override { return CharWidth * text.size(); }
    double TextHeight(std::string_view) const override { return LineHeight; }
    void SetDrawWidth(int pixels) override { drawWidth_ = pixels; }
    int DrawWidth() const override { return drawWidth_; }
    void SetDrawStyle(DrawStyle style) override { style_ = style; }
    DrawStyle GetDrawStyle() const override { return style_; }
    void SetDrawMode(DrawMode mode) override { mode_ = mode; }
    DrawMode GetDrawMode() const override { return mode_; }
    void SetForeColor(RgbColor color) override { fore_ = color; }
    RgbColor ForeColor() const override { return fore_; }
    void SetFillColor(RgbColor color) override { fill_ = color; }
    RgbColor FillColor() const override { return fill_; }
    void SetFont(const FontSpec& font) override { font_ = font; }
    const FontSpec& Font() const override { return font_; }
    const std::string& Tag() const override { return tag_; }
    void SetTag(std::string tag) override { tag_ = std::move(tag); }

private:
    // Snapshots width, style and mode at call time; changing them later does not alter records
    // already made.
    void Record(DrawCall::Kind kind, double x1, double y1, double x2, double y2, RgbColor color) {
        calls.push_back({kind, x1, y1, x2, y2, color, {}, drawWidth_, style_, mode_});
    }

    int width_;
    int height_;
    double x_ = 0;
    double y_ = 0;
    int drawWidth_ = 1;
    DrawStyle style_ = DrawStyle::Solid;
    DrawMode mode_ = DrawMode::Copy;
    RgbColor fore_ = 0;
    RgbColor fill_ = 0;
    FontSpec font_;
    std::string tag_;
};

} // namespace tv::testing
