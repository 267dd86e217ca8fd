/*
 * Computes where a zoomed page preview sits in its scroll area and the largest whole zoom at which
 * a page fits a viewport, all in twips and whole percent.
 */
#include "platform/print/PreviewZoom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tv {

namespace {

constexpr int PreviewMargin = 100;

// The product in whole numbers first, then divided as a fraction.
int Zoomed(int length, int zoomPercent) {
    // The product is taken in 64 bits so that large pages at high zooms cannot overflow an int.
    // The division truncates: 16838 at 150% is 2525700 / 100 = 25257.
    const std::int64_t product = std::int64_t{length} * zoomPercent;
    return static_cast<int>(static_cast<double>(product) / 100.0);
}

} // namespace

PreviewPlacement ZoomPlacement(int pageWidth, int pageHeight, int zoomPercent) {
    const int width = Zoomed(pageWidth, zoomPercent);
    const int height = Zoomed(pageHeight, zoomPercent);
    // The preview is the zoomed page less 100 twips on each side, and never negative.
    return {width,
            height,
            PreviewMargin,
            PreviewMargin,
            std::max(width - 2 * PreviewMargin, 0),
            std::max(height - 2 * PreviewMargin, 0)};
}

int FittingZoom(double viewportWidth, double viewportHeight, int pageWidth, int pageHeight) {
    // A page of no size gives 100%; otherwise the smaller of the two zooms wins, so the page fits
    // both ways.
    if (pageWidth <= 0 || pageHeight <= 0)
        return 100;
    const int zoomH = static_cast<int>(std::floor(viewportHeight / pageHeight * 100));
    const int zoomW = static_cast<int>(std::floor(viewportWidth / pageWidth * 100));
    return zoomW < zoomH ? zoomW : zoomH;
}

} // namespace tv
