#include "display/ArrangeWindows.h"

#include "display/SubWindowsInside.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace tv {

namespace {

// The windows to arrange, in the order they were opened, shown normal, with
// the view of the area back at its origin.
QList<QMdiSubWindow*> ArrangedWindows(QMdiArea& area) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && !window->isMinimized()) {
            window->showNormal();
            windows.append(window);
        }
    }
    ScrollToOrigin(area);
    return windows;
}

// Controls that moved along with a window can be shown from pixels of its
// old place, and asking the window alone to repaint keeps them: every one of
// them is painted anew.
void PaintAnew(QWidget& window) {
    window.update();
    for (QWidget* control : window.findChildren<QWidget*>())
        control->update();
}

// The window the operator worked in stays the active one and comes in front
// of the others, so the toolbar acts on the window in sight.
void BringCurrentToFront(QMdiArea& area, const QList<QMdiSubWindow*>& windows) {
    QMdiSubWindow* current = area.currentSubWindow();
    for (QMdiSubWindow* window : windows) {
        if (window != current)
            window->raise();
        PaintAnew(*window);
    }
    if (current == nullptr || !windows.contains(current))
        return;
    current->raise();
    area.setActiveSubWindow(current);
}

} // namespace

void TileSubWindows(QMdiArea& area, Qt::Orientation orientation) {
    const QList<QMdiSubWindow*> windows = ArrangedWindows(area);
    if (windows.isEmpty())
        return;
    const QRect room = WindowRoom(area);
    const int count = static_cast<int>(windows.size());
    const bool stacked = orientation == Qt::Horizontal;
    const int whole = stacked ? room.height() : room.width();
    const int length = whole / count;
    for (int i = 0; i < count; ++i) {
        // The last window takes what division leaves over.
        const int extent = i == count - 1 ? whole - i * length : length;
        if (stacked)
            windows[i]->setGeometry(0, i * length, room.width(), extent);
        else
            windows[i]->setGeometry(i * length, 0, extent, room.height());
    }
    BringCurrentToFront(area, windows);
}

void CascadeSubWindows(QMdiArea& area) {
    QList<QMdiSubWindow*> windows = ArrangedWindows(area);
    if (windows.isEmpty())
        return;
    // The window in front takes the last step, so no window hides a title.
    if (windows.removeOne(area.currentSubWindow()))
        windows.append(area.currentSubWindow());
    const QRect room = WindowRoom(area);
    const int step = std::max(windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight), 8);
    const int count = static_cast<int>(windows.size());
    // Never smaller than half the frame: with many windows the steps start
    // again from the corner instead.
    const QSize size(std::max(room.width() - (count - 1) * step, room.width() / 2),
                     std::max(room.height() - (count - 1) * step, room.height() / 2));
    const int steps = std::max(
        1,
        std::min((room.width() - size.width()) / step, (room.height() - size.height()) / step) + 1);
    for (int i = 0; i < count; ++i) {
        const int offset = (i % steps) * step;
        windows[i]->setGeometry(QRect(QPoint(offset, offset), size));
    }
    BringCurrentToFront(area, windows);
}

} // namespace tv
