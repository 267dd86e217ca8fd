#pragma once

#include "platform/print/PrintDocument.h"

#include <QWidget>

namespace tv {

// The preview of one page of a composed document: the sheet drawn to fit
// the widget, on the grey of an empty desk.
class PrintPreviewPage : public QWidget {
    Q_OBJECT

public:
    explicit PrintPreviewPage(QWidget* parent);

    // The document shown; it must outlive the widget or be replaced first.
    void SetDocument(const PrintDocument* document);
    // The page shown, 1 for the first.
    void SetPage(int page);
    int Page() const { return page_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PrintDocument* document_ = nullptr;
    int page_ = 1;
};

} // namespace tv
