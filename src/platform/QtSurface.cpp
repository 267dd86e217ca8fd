#include "platform/QtSurface.h"

#include "platform/PixelLines.h"

#include <QFontMetricsF>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace tv {

namespace {

// Pictures are laid out for a 96 dpi screen: a font of 12 points is 16 pixels.
constexpr int DotsPerMeter96Dpi = 3780;

// Line coordinates are whole pixels; values far outside any picture are kept
// far outside without overflowing.
int Pixel(double value) {
    if (!(value == value))
        return 0;
    return static_cast<int>(std::lround(std::clamp(value, -1.0e6, 1.0e6)));
}

// The rectangle of whole pixels with the two corners included.
QRect PixelRect(double x1, double y1, double x2, double y2) {
    const int left = std::min(Pixel(x1), Pixel(x2));
    const int top = std::min(Pixel(y1), Pixel(y2));
    return QRect(QPoint(left, top),
                 QPoint(std::max(Pixel(x1), Pixel(x2)), std::max(Pixel(y1), Pixel(y2))));
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The dashes and gaps of a one-pixel pen in pixels, for the painter: the
// runs of the style's pattern.
QList<qreal> DashPattern(DrawStyle style) {
    const LinePatternBits bits = LinePattern(style);
    if (bits == SolidPattern || bits == 0)
        return {};
    QList<qreal> lengths;
    bool on = true;
    int length = 0;
    for (int k = 0; k < LinePatternLength; ++k) {
        if ((bits >> k & 1) != static_cast<LinePatternBits>(on)) {
            lengths.append(length);
            on = !on;
            length = 0;
        }
        ++length;
    }
    lengths.append(length);
    return lengths;
}

// The picture's rows are padded to an odd number of 64-byte cache lines. A
// curve is mostly short vertical lines; with rows a power-of-two multiple of
// cache lines apart, the pixels of one column all compete for a handful of
// cache sets, and drawing a month of samples runs at half the speed.
QImage PaddedImage(int width, int height) {
    constexpr qsizetype cacheLine = 64;
    qsizetype bytesPerLine = (width * qsizetype{4} + cacheLine - 1) / cacheLine * cacheLine;
    if (bytesPerLine / cacheLine % 2 == 0)
        bytesPerLine += cacheLine;
    auto* bits = static_cast<uchar*>(std::malloc(static_cast<std::size_t>(bytesPerLine * height)));
    if (bits == nullptr)
        throw std::bad_alloc();
    return QImage(bits, width, height, bytesPerLine, QImage::Format_RGB32, std::free, bits);
}

} // namespace

// "Arial" is the font the plots are laid out with; Liberation Sans has the
// same metrics.
void RegisterFontSubstitutes() {
    static const bool registered = [] {
        QFont::insertSubstitution("Arial", "Liberation Sans");
        return true;
    }();
    (void)registered;
}

QColor ToQColor(RgbColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

RgbColor FromQColor(const QColor& color) {
    return Rgb(color.red(), color.green(), color.blue());
}

QtSurface::QtSurface(int width, int height)
    : image_(PaddedImage(std::max(width, 1), std::max(height, 1))) {
    RegisterFontSubstitutes();
    image_.setDotsPerMeterX(DotsPerMeter96Dpi);
    image_.setDotsPerMeterY(DotsPerMeter96Dpi);
    image_.fill(Qt::white);
    SetFont(font_);
}

QtSurface::~QtSurface() {
    End();
}

const QImage& QtSurface::Image() {
    End();
    return image_;
}

QPainter& QtSurface::Painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing, false);
        painter_->setRenderHint(QPainter::TextAntialiasing, false);
        appliedSettings_.reset();
    }
    return *painter_;
}

void QtSurface::End() {
    FlushLines();
    if (painter_)
        painter_->end();
    painter_.reset();
}

void QtSurface::Clear(RgbColor background) {
    End();
    image_.fill(ToQColor(background));
    currentX_ = 0;
    currentY_ = 0;
}

void QtSurface::MoveTo(double x, double y) {
    currentX_ = x;
    currentY_ = y;
}

QtSurface::LineSettings QtSurface::CurrentLineSettings(RgbColor color) const {
    return {color, drawWidth_, drawStyle_, drawMode_};
}

// Styles other than solid apply to one-pixel lines only; wider lines are
// drawn solid, as the screens the trends were designed on draw them.
void QtSurface::ApplyLineSettings(const LineSettings& settings) {
    QPainter& painter = Painter();
    if (appliedSettings_ == settings)
        return;
    switch (settings.mode) {
    case DrawMode::ExclusiveOr:
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case DrawMode::Merge:
        painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    case DrawMode::Copy:
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
    QPen pen(ToQColor(settings.color));
    pen.setWidth(settings.width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    const QList<qreal> dashes = DashPattern(settings.style);
    if (settings.width <= 1 && !dashes.isEmpty()) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(dashes);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    appliedSettings_ = settings;
}

void QtSurface::FlushLines() {
    if (pendingLines_.isEmpty())
        return;
    ApplyLineSettings(pendingSettings_);
    painter_->drawLines(pendingLines_);
    pendingLines_.clear();
}

// A trend of a month is tens of thousands of short lines. One-pixel lines
// inside the picture are written straight into it; wider ones are collected
// while their settings stay the same and handed to the painter together,
// except in exclusive-or, where two overlapping lines must both show.
void QtSurface::LineTo(double x, double y, RgbColor color) {
    const QPoint from(Pixel(currentX_), Pixel(currentY_));
    const QPoint to(Pixel(x), Pixel(y));
    currentX_ = x;
    currentY_ = y;
    if (drawStyle_ == DrawStyle::Invisible)
        return;
    if (drawWidth_ <= 1 && image_.rect().contains(from) && image_.rect().contains(to)) {
        FlushLines();
        DrawPixelLine(image_, from, to, color, drawStyle_, drawMode_);
        return;
    }
    const LineSettings settings = CurrentLineSettings(color);
    if (!(settings == pendingSettings_) || from == to)
        FlushLines();
    if (from == to) {
        ApplyLineSettings(settings);
        painter_->drawPoint(to);
        return;
    }
    pendingSettings_ = settings;
    pendingLines_.append(QLine(from, to));
    if (settings.mode == DrawMode::ExclusiveOr)
        FlushLines();
}

void QtSurface::Box(double x1, double y1, double x2, double y2, RgbColor color) {
    FlushLines();
    currentX_ = x2;
    currentY_ = y2;
    if (drawStyle_ == DrawStyle::Invisible)
        return;
    ApplyLineSettings(CurrentLineSettings(color));
    painter_->drawRect(PixelRect(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
}

void QtSurface::FilledBox(double x1, double y1, double x2, double y2) {
    FlushLines();
    ApplyLineSettings(CurrentLineSettings(fillColor_));
    painter_->fillRect(PixelRect(x1, y1, x2, y2), ToQColor(fillColor_));
    currentX_ = x2;
    currentY_ = y2;
}

// Text is drawn over the picture, or in exclusive-or mode combined with it
// like a line, so that writing it twice restores the picture.
void QtSurface::Text(std::string_view text) {
    FlushLines();
    QPainter& painter = Painter();
    painter.setCompositionMode(drawMode_ == DrawMode::ExclusiveOr
                                   ? QPainter::RasterOp_SourceXorDestination
                                   : QPainter::CompositionMode_SourceOver);
    painter.setPen(ToQColor(foreColor_));
    painter.setFont(qfont_);
    appliedSettings_.reset();
    const PreparedText& prepared = Prepare(text);
    painter.drawStaticText(QPointF(Pixel(currentX_), Pixel(currentY_)), prepared.text);
    currentX_ += prepared.width;
}

double QtSurface::TextWidth(std::string_view text) const {
    return Prepare(text).width;
}

// A month's time axis repeats the same few labels hundreds of times; each
// text is laid out once per font.
const QtSurface::PreparedText& QtSurface::Prepare(std::string_view text) const {
    constexpr std::size_t MaxPreparedTexts = 4096;
    const std::string key(text);
    if (const auto found = prepared_.find(key); found != prepared_.end())
        return found->second;
    if (prepared_.size() >= MaxPreparedTexts)
        prepared_.clear();
    const QString qtext = ToQString(text);
    QStaticText staticText(qtext);
    staticText.setTextFormat(Qt::PlainText);
    staticText.prepare(QTransform(), qfont_);
    return prepared_.emplace(key, PreparedText{staticText, metrics_->horizontalAdvance(qtext)})
        .first->second;
}

double QtSurface::TextHeight(std::string_view) const {
    return metrics_->height();
}

void QtSurface::SetDrawWidth(int pixels) {
    drawWidth_ = std::max(pixels, 1);
}

void QtSurface::SetDrawStyle(DrawStyle style) {
    drawStyle_ = style;
}

void QtSurface::SetDrawMode(DrawMode mode) {
    drawMode_ = mode;
}

void QtSurface::SetFont(const FontSpec& font) {
    font_ = font;
    qfont_ = QFont(QString::fromStdString(font.name));
    qfont_.setPointSizeF(std::max(font.points, 1.0));
    qfont_.setBold(font.bold);
    qfont_.setItalic(font.italic);
    qfont_.setUnderline(font.underline);
    qfont_.setStrikeOut(font.strikethrough);
    qfont_.setStyleStrategy(QFont::NoAntialias);
    metrics_.emplace(qfont_, &image_);
    prepared_.clear();
}

} // namespace tv
