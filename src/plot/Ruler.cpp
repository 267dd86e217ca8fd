#include "plot/Ruler.h"

#include "plot/ColorMode.h"
#include "plot/PlotScale.h"

namespace tv {

namespace {

constexpr RgbColor RulerColor = Rgb(255, 255, 0);
constexpr RgbColor RulerTextColor = Rgb(255, 0, 0);
constexpr int RulerWidth = 2;
constexpr int TextLeftOfLine = 30;
constexpr int TextAbovePlot = 15;

} // namespace

std::optional<double> RulerTime(const TrendLayout& layout, double x) {
    if (x < layout.PlotLeft || x > layout.PlotLeft + layout.PlotWidth || layout.PlotWidth <= 0)
        return std::nullopt;
    return layout.StartTime + (x - layout.PlotLeft) * layout.Span / layout.PlotWidth;
}

RulerMark PlaceRuler(const TrendLayout& layout, double x, const FormatSettings& settings) {
    RulerMark mark;
    mark.x = ToInt16(x);
    mark.textX = ToInt16(mark.x - TextLeftOfLine);
    mark.textY = ToInt16(layout.PlotTop - TextAbovePlot);
    mark.text = Format(RulerTime(layout, x).value_or(layout.StartTime), "dd/mm  hh:mm", settings);
    return mark;
}

// The text is combined with the picture like the line, so that it goes away
// without a trace; its colour is chosen so that it reads light red on the
// background, which is where it mostly stands.
void DrawRulerMark(Surface& surface, const TrendLayout& layout, const RulerMark& mark) {
    const RgbColor background = BackgroundColor(ColorModeOf(surface), layout.BackColor);
    surface.SetDrawMode(DrawMode::ExclusiveOr);
    surface.SetDrawWidth(RulerWidth);
    surface.SetDrawStyle(DrawStyle::Solid);
    surface.MoveTo(mark.x, layout.PlotTop + layout.PlotHeight);
    surface.LineTo(mark.x, layout.PlotTop, RulerColor);
    const RgbColor foreColor = surface.ForeColor();
    surface.SetForeColor(RulerTextColor ^ background);
    surface.MoveTo(mark.textX, mark.textY);
    surface.Text(mark.text);
    surface.SetForeColor(foreColor);
    surface.SetDrawMode(DrawMode::Copy);
    surface.SetDrawWidth(1);
}

} // namespace tv
