/*
 * Shows a plot surface in a widget. Drawing code takes the picture from Surface(), which remakes
 * it at the widget's size when the sizes differ and schedules a repaint. paintEvent fills the
 * exposed area with the window colour and then draws the image at the origin. Mouse events are
 * passed on as signals with positions in widget pixels.
 */
#include "display/PlotPicture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tv {

std::unique_ptr<QtSurface> MakeSurface(QSize size) {
    return std::make_unique<QtSurface>(std::max(size.width(), 1), std::max(size.height(), 1));
}

PlotPicture::PlotPicture(QWidget* parent) : QWidget(parent), surface_(MakeSurface(size())) {
    // The widget paints every exposed pixel itself in paintEvent, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QtSurface& PlotPicture::Surface() {
    if (surface_->Width() != width() || surface_->Height() != height())
        surface_ = MakeSurface(size());
    update();
    return *surface_;
}

void PlotPicture::Exchange(std::unique_ptr<QtSurface>& other) {
    std::swap(surface_, other);
    update();
}

void PlotPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    painter.drawImage(0, 0, surface_->Image());
}

void PlotPicture::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->button(), event->position());
}

void PlotPicture::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMove(event->buttons(), event->position());
}

void PlotPicture::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->button(), event->position());
}

} // namespace tv
