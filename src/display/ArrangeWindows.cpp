#include "display/ArrangeWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace tv {

namespace {

// The windows to arrange, in the order they were opened, shown normal.
QList<QMdiSubWindow*> ArrangedWindows(QMdiArea& area) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && !window->isMinimized()) {
            window->showNormal();
            windows.append(window);
        }
    }
    return windows;
}

} // namespace

void TileSubWindows(QMdiArea& area, Qt::Orientation orientation) {
    const QList<QMdiSubWindow*> windows = ArrangedWindows(area);
    if (windows.isEmpty())
        return;
    const QRect room = area.viewport()->rect();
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
}

void CascadeSubWindows(QMdiArea& area) {
    const QList<QMdiSubWindow*> windows = ArrangedWindows(area);
    if (windows.isEmpty())
        return;
    const QRect room = area.viewport()->rect();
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
        windows[i]->raise();
    }
}

} // namespace tv
