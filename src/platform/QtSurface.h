#pragma once

#include "platform/Surface.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <QFontMetricsF>
#include <QLine>
#include <QList>
#include <QStaticText>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace tv {

QColor ToQColor(RgbColor color);
RgbColor FromQColor(const QColor& color);
// Lets the font "Arial" be drawn with the metric-compatible font of the
// system; done once, before the first font is made.
void RegisterFontSubstitutes();

// A Surface on a QImage, the persistent picture of a plot. Lines are drawn
// without anti-aliasing so that exclusive-or drawing can be undone by drawing
// the same figure again, and text without anti-aliasing so that a picture in
// two colours stays in two colours.
class QtSurface : public Surface {
public:
    QtSurface(int width, int height);
    ~QtSurface() override;

    // The picture with everything drawn so far.
    const QImage& Image();

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void Clear(RgbColor background) override;

    double CurrentX() const override { return currentX_; }
    double CurrentY() const override { return currentY_; }
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y, RgbColor color) override;
    void Box(double x1, double y1, double x2, double y2, RgbColor color) override;
    void FilledBox(double x1, double y1, double x2, double y2) override;

    void Text(std::string_view text) override;
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;

    void SetDrawWidth(int pixels) override;
    int DrawWidth() const override { return drawWidth_; }
    void SetDrawStyle(DrawStyle style) override;
    DrawStyle GetDrawStyle() const override { return drawStyle_; }
    void SetDrawMode(DrawMode mode) override;
    DrawMode GetDrawMode() const override { return drawMode_; }
    void SetForeColor(RgbColor color) override { foreColor_ = color; }
    RgbColor ForeColor() const override { return foreColor_; }
    void SetFillColor(RgbColor color) override { fillColor_ = color; }
    RgbColor FillColor() const override { return fillColor_; }
    void SetFont(const FontSpec& font) override;
    const FontSpec& Font() const override { return font_; }

    const std::string& Tag() const override { return tag_; }
    void SetTag(std::string tag) override { tag_ = std::move(tag); }

private:
    // What a line is drawn with; lines drawn with the same settings one after
    // the other are handed to the painter together.
    struct LineSettings {
        RgbColor color = 0;
        int width = 1;
        DrawStyle style = DrawStyle::Solid;
        DrawMode mode = DrawMode::Copy;
        bool operator==(const LineSettings&) const = default;
    };

    struct PreparedText {
        QStaticText text;
        double width = 0;
    };

    const PreparedText& Prepare(std::string_view text) const;
    QPainter& Painter();
    void End();
    void FlushLines();
    void ApplyLineSettings(const LineSettings& settings);
    LineSettings CurrentLineSettings(RgbColor color) const;

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    double currentX_ = 0;
    double currentY_ = 0;
    int drawWidth_ = 1;
    DrawStyle drawStyle_ = DrawStyle::Solid;
    DrawMode drawMode_ = DrawMode::Copy;
    RgbColor foreColor_ = ColorBlack;
    RgbColor fillColor_ = ColorBlack;
    FontSpec font_;
    QFont qfont_;
    std::optional<QFontMetricsF> metrics_;
    mutable std::unordered_map<std::string, PreparedText> prepared_;
    std::string tag_;
    QList<QLine> pendingLines_;
    LineSettings pendingSettings_;
    std::optional<LineSettings> appliedSettings_;
};

} // namespace tv
