#pragma once

#include "platform/QtSurface.h"

#include <QWidget>

#include <memory>

namespace tv {

// A picture box that shows the persistent picture of a plot surface. The
// surface takes the size of the widget when it is next asked for; a new size
// starts with an empty picture until the plot is drawn again.
class PlotPicture : public QWidget {
    Q_OBJECT

public:
    explicit PlotPicture(QWidget* parent);

    // The surface the plot is drawn on; the widget shows what is drawn on it
    // at its next repaint.
    QtSurface& Surface();
    // Shows the finished picture of `other` and hands back the one shown so
    // far, which becomes the next off-screen picture.
    void Exchange(std::unique_ptr<QtSurface>& other);

signals:
    // The mouse on the picture, in its pixels; moves are reported while a
    // button is held, also outside the picture.
    void MouseDown(Qt::MouseButton button, QPointF position);
    void MouseMove(Qt::MouseButtons buttons, QPointF position);
    void MouseUp(Qt::MouseButton button, QPointF position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<QtSurface> surface_;
};

// A surface of at least one pixel each way, as a picture needs.
std::unique_ptr<QtSurface> MakeSurface(QSize size);

} // namespace tv
