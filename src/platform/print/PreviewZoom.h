#pragma once

namespace tv {

// The sheet used when the print engine reports no page size: A4 landscape.
constexpr int DefaultPageWidth = 16838;
constexpr int DefaultPageHeight = 11906;

// Where the preview of a page goes at a zoom, in twips: the viewport
// scrolls over the whole zoomed page and the preview sits in it with a
// margin of 100 twips all round.
struct PreviewPlacement {
    int scrollWidth = 0;
    int scrollHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PreviewPlacement&) const = default;
};
PreviewPlacement ZoomPlacement(int pageWidth, int pageHeight, int zoomPercent);

// The largest whole zoom at which the page fits the viewport both ways.
int FittingZoom(double viewportWidth, double viewportHeight, int pageWidth, int pageHeight);

} // namespace tv
