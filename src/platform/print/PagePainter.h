#pragma once

#include "platform/print/PrintDocument.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <string>

class QPrinter;

namespace tv {

// Paints page `page` (0-based) of the document into `target`, a rectangle in
// the painter's device units: the sheet is scaled to fit it, keeping its
// proportions, centred, on white.
void PaintPage(QPainter& painter, const PrintDocument& document, int page, const QRectF& target);

// The page as a picture of `dotsPerInch`: one twip is dotsPerInch / 1440
// pixels.
QImage RenderPage(const PrintDocument& document, int page, double dotsPerInch);

// Writes the document as a PDF file; "" when written, otherwise the reason.
// The file is written beside its final name and takes that name only when
// complete: a failure leaves nothing behind and an older file untouched.
std::string WritePdf(const PrintDocument& document, const std::string& path);

// Prints every page on the printer, each sheet fitted to its paper; false
// when the printer cannot be started.
bool PrintDocumentTo(QPrinter& printer, const PrintDocument& document);

} // namespace tv
