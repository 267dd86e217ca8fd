#pragma once

#include <Qt>

class QMdiArea;

namespace tv {

// Both arrangements fill the frame's client area and no more, and keep the
// active window active and in front of the others.

// Tiles the frame's child windows that are not minimized: Qt::Horizontal
// stacks them one above the other, each as wide as the frame; Qt::Vertical
// puts them side by side, each as tall as the frame.
void TileSubWindows(QMdiArea& area, Qt::Orientation orientation);

// Stacks the child windows that are not minimized from the top left corner,
// each one title bar lower and to the right of the one before, all of one
// size so that every title stays in sight; the active window takes the last
// step.
void CascadeSubWindows(QMdiArea& area);

} // namespace tv
