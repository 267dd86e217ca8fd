#pragma once

#include <Qt>

class QMdiArea;

namespace tv {

// Tiles the frame's child windows that are not minimized: Qt::Horizontal
// stacks them one above the other, each as wide as the frame; Qt::Vertical
// puts them side by side, each as tall as the frame.
void TileSubWindows(QMdiArea& area, Qt::Orientation orientation);

} // namespace tv
