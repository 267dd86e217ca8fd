#pragma once

#include <QObject>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;

namespace tv {

// The room the frame gives its child windows: its whole client area, as it is
// when no window reaches past it and so no scroll bar is shown.
QRect WindowRoom(const QMdiArea& area);

// Brings the area's view back to its origin, so that places in the room are
// places in the client area.
void ScrollToOrigin(QMdiArea& area);

// Moves a window shown normal into the room, and makes it smaller where it
// is larger than the room. Maximized and minimized windows are left alone.
void KeepInside(QMdiSubWindow& window);

// Every child window of the area, after the view went back to its origin.
void KeepAllInside(QMdiArea& area);

// Keeps the child windows inside the frame whenever the frame's client area
// changes size. A window the operator drags partly out stays where it is put
// until then, with scroll bars to reach it.
class WindowsInsideArea : public QObject {
public:
    explicit WindowsInsideArea(QMdiArea& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea& area_;
};

} // namespace tv
