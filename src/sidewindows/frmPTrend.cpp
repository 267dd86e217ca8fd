/*
 * Builds the trend print-preview window and drives its output: Load records the active trend
 * window, switches the shared printer to landscape and sets the starting zoom; Preview composes
 * the document into the print engine and shows it page by page; Print and PDF compose again before
 * sending it to the printer dialog or a file. Zoom changes resize a canvas inside a scroll area
 * and place the page on it. The first activation disables system keys, and closing restores them
 * along with the printer's earlier orientation.
 */
#include "sidewindows/frmPTrend.h"

#include "platform/PendingEvents.h"
#include "platform/RunTimeError.h"
#include "platform/print/PagePainter.h"
#include "platform/print/PreviewZoom.h"
#include "platform/print/Twips.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/SystemKeys.h"
#include "shell/TableDatabase.h"
#include "shell/TranslateForm.h"
#include "shell/TranslateQt.h"
#include "sidewindows/PrintPreviewPage.h"
#include "trenddata/ComposePrint.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// The window as it was designed: the panel that holds every control.
constexpr int PanelWidth = 1180;
constexpr int PanelHeight = 740;
// The zoom percentages the scroll bar allows; a fitting zoom is clamped to the same range.
constexpr int MinZoom = 10;
constexpr int MaxZoom = 400;
const char* const AreaTitle = "Stampa dati Trend di produzione";

// Values are the button indices in cmdComando_, so the captions and the layout positions depend on
// this order.
enum Command { Cancel = 0, Preview = 1, PrintCommand = 2, FullSize = 3, FitIn = 4 };

// The printer of the process: the operator's choices in the printer dialog
// hold for the next print.
QPrinter& SharedPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QGroupBox* Group(const char* title, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    // The layout takes the group as parent, which installs it; callers reach it again through
    // group->layout().
    new QVBoxLayout(group);
    return group;
}

} // namespace

frmPTrend::frmPTrend(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmPTrend");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(AreaTitle);
    BuildControls();
    resize(PanelWidth, PanelHeight);
}

void frmPTrend::BuildControls() {
    pnlBackground_ = new QFrame(this);
    pnlBackground_->setObjectName("pnlBackground");
    pnlBackground_->setFixedSize(PanelWidth, PanelHeight);
    pnlBackground_->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(pnlBackground_);
    auto* side = new QVBoxLayout();
    side->addWidget(BuildOptions());
    side->addStretch();
    side->addWidget(BuildButtons());
    layout->addLayout(side);

    viewport_ = new QScrollArea(pnlBackground_);
    viewport_->setObjectName("VSViewPort");
    // The canvas keeps the size ApplyZoom gives it instead of following the viewport, so a zoom
    // larger than the fit brings scroll bars.
    viewport_->setWidgetResizable(false);
    canvas_ = new QWidget();
    canvas_->setObjectName("canvas");
    // The preview is a child of the canvas, placed by ApplyZoom at the page's offset within it.
    preview_ = new PrintPreviewPage(canvas_);
    viewport_->setWidget(canvas_);
    layout->addWidget(viewport_, 1);
}

QWidget* frmPTrend::BuildOptions() {
    auto* options = new QWidget(pnlBackground_);
    options->setFixedWidth(330);
    auto* column = new QVBoxLayout(options);
    column->setContentsMargins(0, 0, 0, 0);

    QGroupBox* data = Group("Dati da stampare :", options);
    const char* forms[] = {"Grafico", "Valori numerici"};
    for (std::size_t i = 0; i < optData_.size(); ++i) {
        optData_[i] = new QRadioButton(forms[i], data);
        optData_[i]->setObjectName(QString("optData%1").arg(i));
        data->layout()->addWidget(optData_[i]);
    }
    optData_[0]->setChecked(true);
    column->addWidget(data);

    QGroupBox* items = Group("Item da stampare in forma numerica :", options);
    for (std::size_t i = 0; i < chkItem_.size(); ++i) {
        chkItem_[i] = new QCheckBox(items);
        chkItem_[i]->setObjectName(QString("chkItem%1").arg(i));
        // Pen boxes start hidden; LoadPens shows only those of logged pens.
        chkItem_[i]->hide();
        items->layout()->addWidget(chkItem_[i]);
    }
    column->addWidget(items);

    QGroupBox* attributes = Group("Attributi di stampa :", options);
    chkColor_ = new QCheckBox("Colore", attributes);
    chkNoBgd_ = new QCheckBox("No background", attributes);
    chkReverse_ = new QCheckBox("Inverti tutti i colori", attributes);
    for (QCheckBox* box : {chkColor_, chkNoBgd_, chkReverse_})
        attributes->layout()->addWidget(box);
    chkColor_->setObjectName("chkColor");
    chkNoBgd_->setObjectName("chkNoBgd");
    chkReverse_->setObjectName("chkReverse");
    column->addWidget(attributes);

    QGroupBox* zoom = Group("Ingrandimento della preview :", options);
    auto* zoomRow = new QHBoxLayout();
    zoomRow->addWidget(new QLabel("Zoom :", zoom));
    label_[1] = new QLabel(zoom);
    label_[1]->setObjectName("Label1");
    zoomRow->addWidget(label_[1]);
    static_cast<QVBoxLayout*>(zoom->layout())->addLayout(zoomRow);
    scrlZoom_ = new QScrollBar(Qt::Horizontal, zoom);
    scrlZoom_->setObjectName("scrlZoom");
    scrlZoom_->setRange(MinZoom, MaxZoom);
    // Set before the connect below, so this first value triggers no ApplyZoom.
    scrlZoom_->setValue(100);
    zoom->layout()->addWidget(scrlZoom_);
    connect(scrlZoom_, &QScrollBar::valueChanged, this, &frmPTrend::scrlZoom_Change);
    column->addWidget(zoom);

    QGroupBox* page = Group("Pagina attuale della preview :", options);
    auto* pageRow = new QHBoxLayout();
    pageRow->addWidget(new QLabel("Pagina corrente :", page));
    label_[0] = new QLabel("1", page);
    label_[0]->setObjectName("Label0");
    pageRow->addWidget(label_[0]);
    pageRow->addWidget(new QLabel("su :", page));
    lblPages_ = new QLabel("0", page);
    lblPages_->setObjectName("lblPages");
    pageRow->addWidget(lblPages_);
    pageRow->addStretch();
    static_cast<QVBoxLayout*>(page->layout())->addLayout(pageRow);
    scrlPage_ = new QScrollBar(Qt::Horizontal, page);
    scrlPage_->setObjectName("scrlPage");
    // The range starts at one page; Compose widens it to the page count.
    scrlPage_->setRange(1, 1);
    page->layout()->addWidget(scrlPage_);
    connect(scrlPage_, &QScrollBar::valueChanged, this, &frmPTrend::scrlPage_Change);
    column->addWidget(page);
    return options;
}

QWidget* frmPTrend::BuildButtons() {
    auto* buttons = new QWidget(pnlBackground_);
    auto* grid = new QVBoxLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* zoomRow = new QHBoxLayout();
    auto* printRow = new QHBoxLayout();
    const char* captions[] = {"&Cancel", "&Preview", "&Stampa", "100%", "Fit in"};
    for (std::size_t i = 0; i < cmdComando_.size(); ++i) {
        cmdComando_[i] = new QPushButton(captions[i], buttons);
        cmdComando_[i]->setObjectName(QString("cmdComando%1").arg(i));
        const int index = static_cast<int>(i);
        // The index is captured by value, so each button passes its own Command value.
        connect(cmdComando_[i], &QPushButton::clicked, this,
                [this, index] { cmdComando_Click(index); });
    }
    cmdPdf_ = new QPushButton("PDF…", buttons);
    cmdPdf_->setObjectName("cmdPdf");
    connect(cmdPdf_, &QPushButton::clicked, this, &frmPTrend::cmdPdf_Click);
    zoomRow->addWidget(cmdComando_[FullSize]);
    zoomRow->addWidget(cmdComando_[FitIn]);
    printRow->addWidget(cmdComando_[Preview]);
    printRow->addWidget(cmdComando_[PrintCommand]);
    printRow->addWidget(cmdPdf_);
    grid->addLayout(zoomRow);
    grid->addLayout(printRow);
    grid->addWidget(cmdComando_[Cancel]);
    return buttons;
}

int frmPTrend::Pixels(int twips) const {
    // Twips are converted at the widget's horizontal logical DPI: 1440 twips are 96 pixels at 96
    // dpi.
    return static_cast<int>(std::lround(TwipsToDots(twips, logicalDpiX())));
}

void frmPTrend::Load() {
    slot_ = Env().Trends.ActiveWindow;
    // With the active slot not in use, slot_ becomes 0 and nothing else is set up; the caller
    // still shows the form.
    if (!WindowInUse(Env().Trends, slot_)) {
        slot_ = 0;
        return;
    }
    HourglassPointer wait;
    TranslateForm(*this);
    if (Env().Config.Developer == 0) {
        setWindowTitle("");
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    firstActivation_ = true;
    // The shared printer's orientation is saved before landscape is forced, so closeEvent can put
    // it back.
    savedOrientation_ = SharedPrinter().pageLayout().orientation();
    SharedPrinter().setPageOrientation(QPageLayout::Landscape);
    engine_.SetOrientation(PageOrientation::Landscape);
    // An engine reporting no size falls back to the default page dimensions, so the zoom is never
    // worked out from a zero-sized page.
    pageWidth_ = engine_.PageWidth() > 0 ? engine_.PageWidth() : DefaultPageWidth;
    pageHeight_ = engine_.PageHeight() > 0 ? engine_.PageHeight() : DefaultPageHeight;
    // zoomBusy_ keeps scrlZoom_Change from applying the zoom before the pens are loaded; ApplyZoom
    // runs once explicitly below.
    zoomBusy_ = true;
    scrlZoom_->setValue(FittingZoomNow());
    zoomBusy_ = false;
    LoadPens();
    ApplyZoom();
}

// A box per pen: ticked and named after the pen's item when the pen is a
// logged curve, hidden otherwise.
void frmPTrend::LoadPens() {
    const TrendWindowState& state = Env().Trends.TrendWindows[static_cast<std::size_t>(slot_)];
    const std::array<bool, MaxCurvePens> logged = LoggedPens(state);
    for (std::size_t i = 0; i < chkItem_.size(); ++i) {
        chkItem_[i]->setText(
            logged[i] ? QString::fromStdString(state.Sources[i + 1].PvName.Trimmed()) : QString());
        chkItem_[i]->setVisible(logged[i]);
        chkItem_[i]->setChecked(logged[i]);
    }
}

int frmPTrend::FittingZoomNow() const {
    // The layout is activated first so the viewport reports its room for the current window size
    // rather than a stale one.
    pnlBackground_->layout()->activate();
    const QSize room = viewport_->maximumViewportSize();
    // The room is turned from pixels into twips to compare it with the page size; at 96 dpi one
    // pixel is 15 twips.
    const double twipsPerPixel = TwipsPerInch / logicalDpiX();
    return std::clamp(FittingZoom(room.width() * twipsPerPixel, room.height() * twipsPerPixel,
                                  pageWidth_, pageHeight_),
                      MinZoom, MaxZoom);
}

void frmPTrend::ApplyZoom() {
    HourglassPointer wait;
    const int zoom = scrlZoom_->value();
    label_[1]->setText(QString::number(zoom) + " %");
    // ZoomPlacement gives the canvas size and the page rectangle within it in twips; both are
    // turned into pixels here.
    const PreviewPlacement placement = ZoomPlacement(pageWidth_, pageHeight_, zoom);
    canvas_->setFixedSize(Pixels(placement.scrollWidth), Pixels(placement.scrollHeight));
    preview_->setGeometry(Pixels(placement.left), Pixels(placement.top), Pixels(placement.width),
                          Pixels(placement.height));
    // Scrolling returns to the top left, since the earlier offsets belonged to the previous canvas
    // size.
    viewport_->horizontalScrollBar()->setValue(0);
    viewport_->verticalScrollBar()->setValue(0);
}

void frmPTrend::scrlZoom_Change() {
    // A change raised while a zoom is being applied, or during Load, is ignored.
    if (zoomBusy_)
        return;
    zoomBusy_ = true;
    ApplyZoom();
    zoomBusy_ = false;
}

void frmPTrend::scrlPage_Change() {
    // Compose calls this directly after setting the bar to 1, because setValue emits nothing when
    // the value is already 1.
    preview_->SetPage(scrlPage_->value());
    label_[0]->setText(QString::number(scrlPage_->value()));
}

PrintChoices frmPTrend::Choices() const {
    PrintChoices choices;
    choices.graph = optData_[0]->isChecked();
    choices.color = chkColor_->isChecked();
    choices.noBackground = chkNoBgd_->isChecked();
    choices.reverse = chkReverse_->isChecked();
    for (std::size_t i = 0; i < chkItem_.size(); ++i)
        choices.pens[i] = chkItem_[i]->isChecked() && !chkItem_[i]->isHidden();
    return choices;
}

void frmPTrend::Compose() {
    if (!WindowInUse(Env().Trends, slot_)) {
        // The trend window has closed since: nothing of it is left to show.
        engine_ = PrintEngine();
        preview_->SetDocument(nullptr);
        lblPages_->setText("0");
        scrlPage_->setRange(1, 1);
        return;
    }
    {
        // The scope ends the hourglass as soon as composing finishes, before the preview is
        // updated.
        HourglassPointer wait;
        ComposeDocument(engine_, slot_, Choices());
    }
    preview_->SetDocument(&engine_.Document());
    lblPages_->setText(QString::number(engine_.PageCount()));
    // A document with no pages still leaves the range at 1..1.
    scrlPage_->setRange(1, std::max(engine_.PageCount(), 1));
    scrlPage_->setValue(1);
    scrlPage_Change();
}

void frmPTrend::Print() {
    // Without pages there is nothing to send, and no printer dialog opens.
    if (engine_.PageCount() == 0)
        return;
    QPrinter& printer = SharedPrinter();
    // The printer takes the engine's orientation at each print, so the dialog opens with the
    // composed layout.
    printer.setPageOrientation(engine_.Orientation() == PageOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A failed print is reported under the PathFileAccess error number, with the printer's name.
    if (!PrintDocumentTo(printer, engine_.Document()))
        ReportError(rterr::PathFileAccess,
                    Translate("Impossibile stampare sulla stampante ") +
                        printer.printerName().toStdString(),
                    Translate(AreaTitle), "frmPTrend", "cmdComando_Click");
}

void frmPTrend::cmdComando_Click(int index) {
    switch (index) {
    case Cancel:
        close();
        return;
    case Preview:
        Compose();
        return;
    case PrintCommand:
        // Composing again first prints what the controls show now, even when no preview was made.
        Compose();
        Print();
        return;
    case FullSize:
        // ApplyZoom is called directly because setValue emits nothing when the zoom is already
        // 100; when the value does change, the signal applies the zoom too, so it runs twice.
        scrlZoom_->setValue(100);
        ApplyZoom();
        return;
    case FitIn:
        scrlZoom_->setValue(FittingZoomNow());
        ApplyZoom();
        return;
    default:
        return;
    }
}

bool frmPTrend::SavePdf(const QString& path) {
    QString file = path;
    // The extension is compared case-insensitively: "Trend.PDF" is kept, "Trend" becomes
    // "Trend.pdf".
    if (!file.endsWith(".pdf", Qt::CaseInsensitive))
        file += ".pdf";
    // The PDF replaces the file it is saved as: never one of the databases
    // the acquisition writes, whatever link leads to it.
    const std::string reason = IsTableDatabaseFile(file.toStdString())
                                   ? Translate("è un database dell'installazione")
                                   : WritePdf(engine_.Document(), file.toStdString());
    if (reason.empty())
        return true;
    ReportError(rterr::PathFileAccess,
                Translate("Impossibile scrivere il PDF ") + file.toStdString() + ": " + reason,
                Translate(AreaTitle), "frmPTrend", "cmdPdf_Click");
    return false;
}

void frmPTrend::cmdPdf_Click() {
    Compose();
    // Zero pages, as after the trend window has closed, gets a warning box instead of a file
    // dialog.
    if (engine_.PageCount() == 0) {
        VL_FMsgBox(Translate("Nessuna vista attiva da stampare"), 48, Translate(AreaTitle),
                   ShowBox);
        return;
    }
    // slot_ is in use here, because otherwise Compose leaves the engine with no pages.
    const TrendWindowState& state = Env().Trends.TrendWindows[static_cast<std::size_t>(slot_)];
    // The suggestion is the trend's trimmed name in the user's documents folder: a trend named "
    // Forno " suggests Documents/Forno.pdf.
    const QString suggested = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                              "/" + QString::fromStdString(state.TrendName).trimmed() + ".pdf";
    const QString path = QFileDialog::getSaveFileName(this, Tr("Salva la stampa come PDF"),
                                                      suggested, Tr("Documento PDF (*.pdf)"));
    if (!path.isEmpty())
        SavePdf(path);
}

bool frmPTrend::event(QEvent* event) {
    // System keys are locked once, at the first activation after Load; keysLocked_ tells
    // closeEvent to unlock them.
    if (event->type() == QEvent::WindowActivate && firstActivation_) {
        firstActivation_ = false;
        keysLocked_ = true;
        DisableSystemKeys();
    }
    return QWidget::event(event);
}

void frmPTrend::closeEvent(QCloseEvent* event) {
    if (keysLocked_) {
        keysLocked_ = false;
        RestoreSystemKeys();
    }
    // The orientation is restored only if Load saved one, then forgotten, so a second close does
    // not apply it again.
    if (savedOrientation_)
        SharedPrinter().setPageOrientation(*savedOrientation_);
    savedOrientation_.reset();
    QWidget::closeEvent(event);
}

// The panel keeps its designed size in the middle of the window.
void frmPTrend::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panel is centred and never placed at a negative offset: a 1380×800 window puts it at
    // (100, 30).
    pnlBackground_->move(std::max((width() - pnlBackground_->width()) / 2, 0),
                         std::max((height() - pnlBackground_->height()) / 2, 0));
}

void ShowPrintPreview(QWidget* owner) {
    // The form is parented to the owner's top-level window, so it is destroyed with it at the
    // latest; WA_DeleteOnClose frees it on close.
    auto* form = new frmPTrend(owner != nullptr ? owner->window() : nullptr);
    form->Load();
    form->show();
    ProcessPendingEvents();
}

} // namespace tv
