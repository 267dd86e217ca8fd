#include "plot/DrawSystem.h"

#include "platform/DayNumber.h"
#include "plot/ColorMode.h"
#include "plot/DrawCurve.h"
#include "plot/PlotScale.h"
#include "plot/TimeAxis.h"
#include "plot/ValueLabel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace tv {

namespace {

constexpr int TickLength = 10;
constexpr int LimitMarkLength = 20;
// Limit values stand this far beyond the column of the value labels.
constexpr int LimitLabelGap = 10;
// The column of the value labels on either side takes at most this share of
// the surface's width, so that the plot keeps three fifths of it whatever
// the ranges of the pens.
constexpr double LabelColumnShare = 0.1;
// The smallest label font that can still be read, in points.
constexpr double SmallestPlotFont = 8;

// A warning limit of one pen placed on a pixel row.
struct LimitMark {
    int row;
    bool left;
    int pen;
    double value;
};

class SystemDrawing {
public:
    SystemDrawing(Surface& surface, TrendLayout& layout, const CurvePens& curves,
                  const FormatSettings& settings)
        : surface_(surface), layout_(layout), curves_(curves), settings_(settings),
          mode_(ColorModeOf(surface)),
          penCount_(std::clamp<int>(layout.PenCount, 0, MaxCurvePens)) {}

    void Draw() {
        MeasureLabels();
        ComputeGeometry();
        surface_.Clear(BackgroundColor(mode_, layout_.BackColor));
        surface_.SetDrawMode(DrawMode::Copy);
        ComputeTimeDivisions();
        DrawTimeGrid();
        DrawValueGrid();
        DrawTicks();
        DrawTimeLabels();
        DrawValueLabels();
        DrawWarningLimits();
        DrawAxis();
    }

private:
    bool IsCurve(int pen) const { return curves_[pen]; }
    RgbColor Ink(RgbColor color) const { return InkColor(mode_, color); }
    int Bottom() const { return top_ + height_; }
    double ValueRowY(int k) const { return top_ + k * valueStep_; }
    double DivisionX(const TimeDivision& division) const { return left_ + division.x; }

    void Line(double x1, double y1, double x2, double y2, RgbColor color) {
        surface_.MoveTo(x1, y1);
        surface_.LineTo(x2, y2, color);
    }

    void TextAt(double x, double y, const std::string& text, RgbColor color) {
        surface_.SetForeColor(color);
        surface_.MoveTo(x, y);
        surface_.Text(text);
    }

    // A value wider than the label column is written in the short form.
    std::string ValueText(double value, const PenStyle& style) const {
        return ValueLabel(surface_, value, style.ValueFormat, labelRoom_, settings_);
    }

    // The widest value label decides the side margins; the time labels need
    // at least half their width beside the plot. Neither takes more than the
    // label column's share of the surface.
    void MeasureLabels() {
        FontSpec font;
        font.name = "Arial";
        // The labels follow the surface's width but stay readable in
        // narrow tiles.
        font.points = std::max(Int(surface_.Width() / 120.0), SmallestPlotFont);
        surface_.SetFont(font);
        labelRoom_ = surface_.Width() * LabelColumnShare;
        labelWidth_ = 0;
        for (int pen = 1; pen <= penCount_; ++pen) {
            const PenStyle& style = layout_.Pens[pen];
            const double scale = style.Scale != 0 ? style.Scale : 1.0;
            for (const double value : {style.RangeMin / scale, style.RangeMax / scale}) {
                const double width = surface_.TextWidth(ValueText(value, style));
                labelWidth_ = std::max<double>(labelWidth_, ToInt16(width));
            }
        }
        const double end = layout_.StartTime + layout_.Span;
        const std::string endLabel = IsLongSpan(layout_.Span)
                                         ? WidestLongLabel(end, layout_.TimeFormat, settings_)
                                         : Format(end, layout_.TimeFormat, settings_);
        labelWidth_ = std::max(labelWidth_, surface_.TextWidth(endLabel) / 2);
        labelWidth_ = std::min(labelWidth_, labelRoom_);
        labelHeight_ = surface_.TextHeight(endLabel);
    }

    void ComputeGeometry() {
        width_ = std::max<int>(ToInt16(surface_.Width() - 4 * labelWidth_ - 40), 0);
        height_ = std::max<int>(ToInt16(surface_.Height() - 4 * labelHeight_ - 40), 0);
        left_ = ToInt16(2 * (labelWidth_ + 10));
        top_ = ToInt16(2 * labelHeight_ + 15);
        // At least one value division, so that the range shows; at most one a
        // pixel, so that a wrong setting cannot stall the drawing.
        yDivisions_ = std::clamp<int>(layout_.YDivisions, 1, std::max(height_, 1));
        valueStep_ = static_cast<double>(height_) / yDivisions_;
        layout_.PlotLeft = static_cast<std::int16_t>(left_);
        layout_.PlotTop = static_cast<std::int16_t>(top_);
        layout_.PlotWidth = static_cast<std::int16_t>(width_);
        layout_.PlotHeight = static_cast<std::int16_t>(height_);
    }

    void ComputeTimeDivisions() {
        timeAxis_ =
            LayTimeAxis(layout_.StartTime, layout_.Span, width_, layout_.TimeFormat, settings_,
                        [this](const std::string& text) { return surface_.TextWidth(text); });
        layout_.XDivisions = timeAxis_.xDivisions;
    }

    const std::vector<TimeDivision>& Divisions() const { return timeAxis_.divisions; }

    void DrawTimeGrid() {
        if (!(layout_.ShowGrid & ShowGridVertical))
            return;
        surface_.SetDrawWidth(1);
        surface_.SetDrawStyle(ToDrawStyle(layout_.GridXStyle));
        for (const TimeDivision& division : Divisions())
            Line(DivisionX(division), top_, DivisionX(division), Bottom(), Ink(layout_.GridXColor));
    }

    void DrawValueGrid() {
        if (!(layout_.ShowGrid & ShowGridHorizontal))
            return;
        surface_.SetDrawWidth(1);
        surface_.SetDrawStyle(ToDrawStyle(layout_.GridYStyle));
        for (int k = 0; k <= yDivisions_; ++k)
            Line(left_, ValueRowY(k), left_ + width_, ValueRowY(k), Ink(layout_.GridYColor));
    }

    // Time ticks alternate between short and long so that neighbouring time
    // labels sit on two rows.
    void DrawTicks() {
        surface_.SetDrawWidth(1);
        surface_.SetDrawStyle(DrawStyle::Solid);
        const RgbColor color = Ink(layout_.AxisColor);
        for (int k = 0; k <= yDivisions_; ++k)
            Line(left_ - TickLength, ValueRowY(k), left_, ValueRowY(k), color);
        for (std::size_t k = 0; k < Divisions().size(); ++k) {
            const double x = DivisionX(Divisions()[k]);
            Line(x, Bottom(), x, Bottom() + TickLength * (1 + k % 2), color);
        }
    }

    void DrawTimeLabels() {
        const RgbColor color = Ink(layout_.AxisColor);
        for (std::size_t k = 0; k < Divisions().size(); ++k) {
            const TimeDivision& division = Divisions()[k];
            TextAt(DivisionX(division) - surface_.TextWidth(division.label) / 2,
                   Bottom() + TickLength * (1 + k % 2), division.label, color);
        }
    }

    // Odd pens label the left side, even pens the right; the labels of pens
    // 1-2, 3-4, 5-6 and 7-8 are stacked in that order around each division.
    void DrawValueLabels() {
        const int pairs = (penCount_ + 1) / 2;
        for (int pen = 1; pen <= penCount_; ++pen) {
            if (!IsCurve(pen))
                continue;
            const PenStyle& style = layout_.Pens[pen];
            const double offset = -(pairs / 2.0) * labelHeight_ + (pen - 1) / 2 * labelHeight_;
            for (int k = 0; k <= yDivisions_; ++k) {
                const double value =
                    style.RangeMax + (style.RangeMin - style.RangeMax) * k / yDivisions_;
                const std::string text = ValueText(value, style);
                TextAt(SideLabelX(pen % 2 == 1, surface_.TextWidth(text), TickLength),
                       ValueRowY(k) + offset, text, Ink(style.Color));
            }
        }
    }

    // x of a label beside the plot: right-aligned `gap` pixels left of it, or
    // starting `gap` pixels right of it.
    double SideLabelX(bool left, double textWidth, double gap) const {
        if (left)
            return left_ - gap - textWidth;
        return left_ + width_ + gap;
    }

    std::vector<LimitMark> CollectLimits() const {
        std::vector<LimitMark> marks;
        for (int pen = 1; pen <= penCount_; ++pen) {
            if (!IsCurve(pen))
                continue;
            const PenStyle& style = layout_.Pens[pen];
            const WarningRows rows = PenWarningRows(layout_, style);
            for (const auto& [row, value] :
                 {std::pair{rows.high, style.WarnHigh}, std::pair{rows.low, style.WarnLow}})
                if (row >= top_ && row <= Bottom())
                    marks.push_back({row, pen % 2 == 1, pen, value});
        }
        std::stable_sort(marks.begin(), marks.end(), [](const LimitMark& a, const LimitMark& b) {
            return std::tie(a.row, a.left) < std::tie(b.row, b.left);
        });
        return marks;
    }

    // Merging the limit lines into the picture lets grid lines show through
    // them; on a white background merging would leave nothing, so there they
    // are drawn over it.
    void DrawWarningLimits() {
        if (!(layout_.ShowGrid & ShowGridWarningLimits))
            return;
        surface_.SetDrawWidth(1);
        surface_.SetDrawStyle(DrawStyle::DashDotDot);
        surface_.SetDrawMode(mode_ == ColorMode::Normal ? DrawMode::Merge : DrawMode::Copy);
        const std::vector<LimitMark> marks = CollectLimits();
        for (std::size_t first = 0; first < marks.size();) {
            std::size_t end = first;
            while (end < marks.size() && marks[end].row == marks[first].row &&
                   marks[end].left == marks[first].left)
                ++end;
            for (std::size_t i = first; i < end; ++i)
                DrawLimit(marks[i], (static_cast<double>(i - first) - (end - first) / 2.0));
            first = end;
        }
    }

    void DrawLimit(const LimitMark& mark, double stackOffset) {
        const PenStyle& style = layout_.Pens[mark.pen];
        const RgbColor color = Ink(style.Color);
        Line(left_ - LimitMarkLength, mark.row, left_ + width_ + LimitMarkLength, mark.row, color);
        const std::string text = ValueText(mark.value, style);
        TextAt(SideLabelX(mark.left, surface_.TextWidth(text),
                          TickLength + labelWidth_ + LimitLabelGap),
               mark.row + stackOffset * labelHeight_, text, color);
    }

    void DrawAxis() {
        surface_.SetDrawMode(DrawMode::Copy);
        surface_.SetDrawWidth(std::max<int>(layout_.AxisWidth, 1));
        surface_.SetDrawStyle(DrawStyle::Solid);
        Line(left_, Bottom(), left_ + width_, Bottom(), Ink(layout_.AxisColor));
    }

    Surface& surface_;
    TrendLayout& layout_;
    const CurvePens& curves_;
    const FormatSettings& settings_;
    ColorMode mode_;
    int penCount_;
    double labelRoom_ = 0;
    double labelWidth_ = 0;
    double labelHeight_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    int yDivisions_ = 1;
    double valueStep_ = 0;
    TimeAxisLayout timeAxis_;
};

} // namespace

void DrawSystem(Surface& surface, TrendLayout& layout, const CurvePens& curves,
                const FormatSettings& settings) {
    SystemDrawing(surface, layout, curves, settings).Draw();
}

void CopyPlotFrame(const TrendLayout& from, TrendLayout& to) {
    to.PlotLeft = from.PlotLeft;
    to.PlotTop = from.PlotTop;
    to.PlotWidth = from.PlotWidth;
    to.PlotHeight = from.PlotHeight;
    to.XDivisions = from.XDivisions;
}

} // namespace tv
