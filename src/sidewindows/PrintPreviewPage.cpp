/*
 * Holds a borrowed document pointer and a 1-based page number; any change schedules a repaint,
 * which fills the exposed area grey and hands the page to the page painter as a 0-based index.
 */
#include "sidewindows/PrintPreviewPage.h"

#include "platform/print/PagePainter.h"

#include <QPaintEvent>
#include <QPainter>

namespace tv {

PrintPreviewPage::PrintPreviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName("VSPrinter");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PrintPreviewPage::SetDocument(const PrintDocument* document) {
    document_ = document;
    page_ = 1;
    update();
}

void PrintPreviewPage::SetPage(int page) {
    page_ = page;
    update();
}

void PrintPreviewPage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(128, 128, 128));
    if (document_ != nullptr)
        PaintPage(painter, *document_, page_ - 1, QRectF(rect()));
}

} // namespace tv
