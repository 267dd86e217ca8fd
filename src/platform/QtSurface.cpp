#include "platform/QtSurface.h"

#include <QFontMetricsF>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cmath>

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

// The dash patterns of a one-pixel pen, in pixels on and off.
QList<qreal> DashPattern(DrawStyle style) {
    switch (style) {
    case DrawStyle::Dash:
        return {18, 6};
    case DrawStyle::Dot:
        return {3, 3};
    case DrawStyle::DashDot:
        return {9, 6, 3, 6};
    case DrawStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// "Arial" is the font the plots are laid out with; Liberation Sans has the
// same metrics.
void RegisterFontSubstitutes() {
    static const bool registered = [] {
        QFont::insertSubstitution("Arial", "Liberation Sans");
        return true;
    }();
    (void)registered;
}

} // namespace

QColor ToQColor(RgbColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

RgbColor FromQColor(const QColor& color) {
    return Rgb(color.red(), color.green(), color.blue());
}

QtSurface::QtSurface(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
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
    }
    return *painter_;
}

void QtSurface::End() {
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

QPainter::CompositionMode QtSurface::Composition() const {
    switch (drawMode_) {
    case DrawMode::ExclusiveOr:
        return QPainter::RasterOp_SourceXorDestination;
    case DrawMode::Merge:
        return QPainter::RasterOp_SourceOrDestination;
    case DrawMode::Copy:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

// Styles other than solid apply to one-pixel lines only; wider lines are
// drawn solid, as the screens the trends were designed on draw them.
QPen QtSurface::LinePen(RgbColor color) const {
    if (drawStyle_ == DrawStyle::Invisible)
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(color));
    pen.setWidth(std::max(drawWidth_, 1));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const QList<qreal> dashes = DashPattern(drawStyle_);
    if (drawWidth_ <= 1 && !dashes.isEmpty()) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(dashes);
    }
    return pen;
}

void QtSurface::LineTo(double x, double y, RgbColor color) {
    QPainter& painter = Painter();
    painter.setCompositionMode(Composition());
    painter.setPen(LinePen(color));
    const QPoint from(Pixel(currentX_), Pixel(currentY_));
    const QPoint to(Pixel(x), Pixel(y));
    if (from == to)
        painter.drawPoint(to);
    else
        painter.drawLine(from, to);
    currentX_ = x;
    currentY_ = y;
}

void QtSurface::Box(double x1, double y1, double x2, double y2, RgbColor color) {
    QPainter& painter = Painter();
    painter.setCompositionMode(Composition());
    painter.setPen(LinePen(color));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(PixelRect(x1, y1, x2, y2).adjusted(0, 0, -1, -1));
    currentX_ = x2;
    currentY_ = y2;
}

void QtSurface::FilledBox(double x1, double y1, double x2, double y2) {
    QPainter& painter = Painter();
    painter.setCompositionMode(Composition());
    painter.fillRect(PixelRect(x1, y1, x2, y2), ToQColor(fillColor_));
    currentX_ = x2;
    currentY_ = y2;
}

void QtSurface::Text(std::string_view text) {
    QPainter& painter = Painter();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(ToQColor(foreColor_));
    painter.setFont(qfont_);
    const QFontMetricsF metrics(qfont_, &image_);
    const QString qtext = ToQString(text);
    painter.drawText(QPointF(Pixel(currentX_), Pixel(currentY_) + metrics.ascent()), qtext);
    currentX_ += metrics.horizontalAdvance(qtext);
}

double QtSurface::TextWidth(std::string_view text) const {
    return QFontMetricsF(qfont_, &image_).horizontalAdvance(ToQString(text));
}

double QtSurface::TextHeight(std::string_view) const {
    return QFontMetricsF(qfont_, &image_).height();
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
}

} // namespace tv
