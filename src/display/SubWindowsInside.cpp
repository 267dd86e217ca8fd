/*
 * Keeps the child windows of a QMdiArea within its client area. WindowRoom is the viewport's
 * rectangle at the origin, and ScrollToOrigin resets both scroll bars so that window positions
 * match places in that room. KeepInside shrinks and moves one normal window to fit, and
 * KeepAllInside does this for every window after scrolling. WindowsInsideArea watches the area for
 * resize events and runs KeepAllInside on each one.
 */
#include "display/SubWindowsInside.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>

namespace tv {

namespace {

// The start of a span of `length` placed as near `start` as fits in the
// room's span from `low` of `room` long.
int FittedStart(int start, int length, int low, int room) {
    // Example: start 900, length 300, low 0, room 1000 gives min(900, 700) = 700, so the span ends
    // at the room's edge; a start left of low is raised to low.
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

QRect WindowRoom(const QMdiArea& area) {
    // maximumViewportSize is the viewport's size when no scroll bars are shown, so the room does
    // not shrink while scroll bars are visible.
    return {QPoint(0, 0), area.maximumViewportSize()};
}

void ScrollToOrigin(QMdiArea& area) {
    area.horizontalScrollBar()->setValue(0);
    area.verticalScrollBar()->setValue(0);
}

void KeepInside(QMdiSubWindow& window) {
    QMdiArea* area = window.mdiArea();
    if (area == nullptr || !window.isVisible() || window.isMaximized() || window.isMinimized())
        return;
    const QRect room = WindowRoom(*area);
    // An empty room, such as an area of zero size, would make the window nothing wide, so the
    // window is left as it is.
    if (room.isEmpty())
        return;
    // The size is bounded first, so the length given to FittedStart never exceeds the room and the
    // start never falls below its left or top edge.
    const QSize size = window.size().boundedTo(room.size());
    const QRect place(FittedStart(window.x(), size.width(), room.left(), room.width()),
                      FittedStart(window.y(), size.height(), room.top(), room.height()),
                      size.width(), size.height());
    if (place != window.geometry())
        window.setGeometry(place);
}

void KeepAllInside(QMdiArea& area) {
    // Windows are placed in viewport coordinates, which scrolling shifts, so the view returns to
    // the origin before any window is measured.
    ScrollToOrigin(area);
    for (QMdiSubWindow* window : area.subWindowList())
        KeepInside(*window);
}

// With the area as parent, the filter is deleted along with the area.
WindowsInsideArea::WindowsInsideArea(QMdiArea& area) : QObject(&area), area_(area) {
    area.installEventFilter(this);
}

bool WindowsInsideArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &area_ && event->type() == QEvent::Resize)
        KeepAllInside(area_);
    // The event still goes through the base filter, so the area handles its own resize as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace tv
