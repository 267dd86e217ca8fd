#pragma once

#include "platform/Surface.h"

#include <QImage>
#include <QPoint>

namespace tv {

// Draws a line one pixel wide straight into a 32-bit image, both end points
// included: for each step along the longer axis the pixel nearest the exact
// line. The style's pattern (LinePattern) starts afresh with each line. The
// image must be in Format_RGB32 and both end points inside it.
void DrawPixelLine(QImage& image, QPoint from, QPoint to, RgbColor color, DrawStyle style,
                   DrawMode mode);

} // namespace tv
