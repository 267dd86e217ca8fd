/*
 * Turns a composed PrintDocument into paint. PaintPage maps the sheet onto any target rectangle
 * and scales the painter so that one unit is one twip, so each item is drawn by ItemPainter at its
 * own twip coordinates. RenderPage, WritePdf and PrintDocumentTo point PaintPage at an image, a
 * PDF file or a printer. PaintPages shares one painter across all pages and starts a new sheet
 * between them. Each PaintPage call saves and restores the painter, so the caller's painter state
 * is unchanged afterwards.
 */
#include "platform/print/PagePainter.h"

#include "platform/QtSurface.h"
#include "platform/print/PrintFonts.h"
#include "platform/print/Twips.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// The resolution of the PDF's coordinates; what is drawn there is vector
// text and lines, and the pictures keep their own resolution.
constexpr int PdfDotsPerInch = 1200;

// Solid and InsideSolid both end up as a plain solid line, as does any value the switch does not
// return for.
Qt::PenStyle QtPenStyle(DrawStyle style) {
    switch (style) {
    case DrawStyle::Dash:
        return Qt::DashLine;
    case DrawStyle::Dot:
        return Qt::DotLine;
    case DrawStyle::DashDot:
        return Qt::DashDotLine;
    case DrawStyle::DashDotDot:
        return Qt::DashDotDotLine;
    case DrawStyle::Invisible:
        return Qt::NoPen;
    case DrawStyle::Solid:
    case DrawStyle::InsideSolid:
        break;
    }
    return Qt::SolidLine;
}

// Draws the items of a page on a painter whose unit is the twip.
struct ItemPainter {
    // Holds one QFont and its ascent per document font, in the document's order, so a PageText's
    // font index selects from both vectors.
    explicit ItemPainter(QPainter& target, const PrintDocument& document) : painter(target) {
        for (const PrintFont& font : document.fonts) {
            fonts.push_back(PageQFont(font));
            ascents.push_back(QFontMetricsF(fonts.back()).ascent());
        }
    }

    void operator()(const PageText& text) const {
        // A text whose font index lies beyond the document's fonts is skipped. A run's y is the
        // top of its line, so the ascent is added to reach the baseline that drawText expects.
        if (text.font >= fonts.size())
            return;
        painter.setFont(fonts[text.font]);
        painter.setPen(ToQColor(text.color));
        painter.drawText(QPointF(text.x, text.y + ascents[text.font]),
                         QString::fromStdString(text.text));
    }

    void operator()(const PageLine& line) const {
        // The width is in twips because the painter's unit is the twip. Flat caps end the line
        // exactly at its end points.
        QPen pen(ToQColor(line.color), line.widthTwips, QtPenStyle(line.style), Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    }

    void operator()(const PagePicture& picture) const {
        // A picture without an image draws nothing; otherwise the image is stretched over the
        // rectangle between the two corners.
        if (!picture.image)
            return;
        painter.drawImage(QRectF(QPointF(picture.x1, picture.y1), QPointF(picture.x2, picture.y2)),
                          *picture.image);
    }

    QPainter& painter;
    std::vector<QFont> fonts;
    std::vector<double> ascents;
};

QPageLayout::Orientation QtOrientation(PageOrientation orientation) {
    return orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
}

// Paints every page, one sheet each, on a device whose paper is `paper`.
bool PaintPages(QPagedPaintDevice& device, const QRectF& paper, const PrintDocument& document) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int page = 0; page < static_cast<int>(document.pages.size()); ++page) {
        // The first sheet comes with begin, so a new page is started only before the second and
        // later pages. An empty document begins and ends the painter without drawing.
        if (page > 0 && !device.newPage())
            return false;
        PaintPage(painter, document, page, paper);
    }
    return painter.end();
}

// The document's orientation and sheet, with no margins of the device's
// own: the pages carry theirs.
void SetUpPagedDevice(QPagedPaintDevice& device, const PrintDocument& document) {
    // The size is given as portrait, short side first, and the orientation is applied separately.
    // For example, a sheet of 16838 by 11906 twips at 20 twips per point becomes 595.3 by 841.9
    // points, turned to landscape.
    const QSizeF portrait(std::min(document.widthTwips, document.heightTwips) / TwipsPerPoint,
                          std::max(document.widthTwips, document.heightTwips) / TwipsPerPoint);
    device.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Point),
                                     QtOrientation(document.orientation), QMarginsF()));
}

} // namespace

void PaintPage(QPainter& painter, const PrintDocument& document, int page, const QRectF& target) {
    // A page out of range, or a sheet of zero or negative size, draws nothing. The document's
    // sizes stay 0 until the engine's EndDoc sets them.
    if (page < 0 || page >= static_cast<int>(document.pages.size()) || document.widthTwips <= 0 ||
        document.heightTwips <= 0)
        return;
    // The smaller ratio makes the whole sheet fit. For a 800 by 600 target and a 16838 by 11906
    // twip sheet, the scale is 800/16838 ≈ 0.0475. The sheet is then about 800 by 565.7, leaving
    // about 17 units above and below.
    const double scale =
        std::min(target.width() / document.widthTwips, target.height() / document.heightTwips);
    const QRectF sheet(target.center().x() - document.widthTwips * scale / 2,
                       target.center().y() - document.heightTwips * scale / 2,
                       document.widthTwips * scale, document.heightTwips * scale);
    painter.save();
    painter.fillRect(sheet, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A plot of thin lines and small labels: a PDF keeps its pixels exactly
    // rather than in JPEG's blur around every edge.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.translate(sheet.topLeft());
    painter.scale(scale, scale);
    // The clip is in twips after scaling, so items past the sheet's edge do not spill into the
    // target outside the sheet.
    painter.setClipRect(QRectF(0, 0, document.widthTwips, document.heightTwips));
    const ItemPainter paint(painter, document);
    for (const PageItem& item : document.pages[static_cast<std::size_t>(page)].items)
        std::visit(paint, item);
    painter.restore();
}

QImage RenderPage(const PrintDocument& document, int page, double dotsPerInch) {
    // The pixel size is rounded and kept at least 1, so the QImage is never empty. For example,
    // 16838 twips at 96 dpi is 1122.53 dots, which rounds to 1123.
    const int width =
        std::max(1, static_cast<int>(std::lround(TwipsToDots(document.widthTwips, dotsPerInch))));
    const int height =
        std::max(1, static_cast<int>(std::lround(TwipsToDots(document.heightTwips, dotsPerInch))));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The target is the whole image, so the sheet fills it apart from the rounding of its sides.
    PaintPage(painter, document, page, QRectF(0, 0, width, height));
    return image;
}

std::string WritePdf(const PrintDocument& document, const std::string& path) {
    // An empty document is reported as an error and no file is opened.
    if (document.pages.empty())
        return "nothing has been composed";
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().toStdString();
    {
        // The writer lives in this inner scope so that it is destroyed before commit moves the
        // file to its final name.
        QPdfWriter writer(&file);
        writer.setResolution(PdfDotsPerInch);
        writer.setCreator("trendview");
        SetUpPagedDevice(writer, document);
        // The paper in the PDF's device units at 1200 dpi: 16838 twips is 14031.7 dots.
        const QRectF paper(0, 0, TwipsToDots(document.widthTwips, PdfDotsPerInch),
                           TwipsToDots(document.heightTwips, PdfDotsPerInch));
        if (!PaintPages(writer, paper, document)) {
            // Cancelling makes QSaveFile discard its temporary file, so the target keeps its older
            // content.
            file.cancelWriting();
            return "the PDF document could not be composed";
        }
    }
    if (!file.commit())
        return file.errorString().toStdString();
    return "";
}

bool PrintDocumentTo(QPrinter& printer, const PrintDocument& document) {
    // Full-page mode makes paperRect cover the whole sheet. The document's own margins then place
    // the items, and the page is fitted to the paper.
    printer.setFullPage(true);
    return PaintPages(printer, printer.paperRect(QPrinter::DevicePixel), document);
}

} // namespace tv
