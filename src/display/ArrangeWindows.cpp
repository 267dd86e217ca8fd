#include "display/ArrangeWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tv {

void TileSubWindows(QMdiArea& area, Qt::Orientation orientation) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    if (windows.isEmpty())
        return;
    const QRect room = area.viewport()->rect();
    const int count = static_cast<int>(windows.size());
    const bool stacked = orientation == Qt::Horizontal;
    const int length = (stacked ? room.height() : room.width()) / count;
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[i];
        window->showNormal();
        // The last window takes what division leaves over.
        const int extent =
            i == count - 1 ? (stacked ? room.height() : room.width()) - i * length : length;
        if (stacked)
            window->setGeometry(0, i * length, room.width(), extent);
        else
            window->setGeometry(i * length, 0, extent, room.height());
    }
}

} // namespace tv
