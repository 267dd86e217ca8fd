#pragma once

#include <QImage>

#include <string>

namespace tv {

// The text copy of the active trend window, comma-separated, one line per
// second, on the clipboard. Past ClipboardTextLimit characters the lines
// stop and the user is told.
void TextCopy();

// The text the clipboard would receive and whether it was cut.
struct ClipboardText {
    std::string text;
    bool truncated = false;
};
ClipboardText ActiveTrendText();

// The plot on the clipboard as a picture: a bitmap, or an SVG document that
// holds it (what stands for the metafile on this system; the bitmap goes
// with it for programs that take no SVG).
enum class PictureFormat { Bitmap, Svg };
void PictureCopy(const QImage& picture, PictureFormat format);

// The SVG document of a picture.
QByteArray SvgOf(const QImage& picture);

} // namespace tv
