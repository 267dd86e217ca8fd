#pragma once

#include "platform/print/PrintEngine.h"
#include "trenddata/PrintChoices.h"

#include <QPageLayout>
#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;

namespace tv {

class PrintPreviewPage;

// "Stampa dati Trend di produzione": the print of the active trend window,
// as a graph page or a numeric table, composed into the print engine,
// previewed at a chosen zoom, printed through the printer dialog or written
// to a PDF file.
class frmPTrend : public QWidget {
    Q_OBJECT

public:
    explicit frmPTrend(QWidget* parent = nullptr);

    // Prepares the window for the active trend window; without one the
    // window stays empty and composes nothing.
    void Load();

    void cmdComando_Click(int index);
    // Composes the document the boxes ask for and shows its first page.
    void Compose();
    void ApplyZoom();
    // Writes the composed document to the file; a failure is told in a
    // message box. Returns whether the file was written.
    bool SavePdf(const QString& path);
    // The operator chooses the file of "PDF…".
    void cmdPdf_Click();

    QPushButton* cmdComando(int index) const { return cmdComando_.at(std::size_t(index)); }
    QPushButton* cmdPdf() const { return cmdPdf_; }
    QRadioButton* optData(int index) const { return optData_.at(std::size_t(index)); }
    QCheckBox* chkItem(int index) const { return chkItem_.at(std::size_t(index)); }
    QScrollBar* scrlZoom() const { return scrlZoom_; }
    QScrollBar* scrlPage() const { return scrlPage_; }
    QLabel* Label(int index) const { return label_.at(std::size_t(index)); }
    PrintPreviewPage* VSPrinter() const { return preview_; }
    const PrintEngine& Engine() const { return engine_; }
    std::int16_t Slot() const { return slot_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    QWidget* BuildOptions();
    QWidget* BuildButtons();
    void LoadPens();
    PrintChoices Choices() const;
    int FittingZoomNow() const;
    void Print();
    void scrlZoom_Change();
    void scrlPage_Change();
    int Pixels(int twips) const;

    PrintEngine engine_;
    std::int16_t slot_ = 0;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    bool firstActivation_ = false;
    bool keysLocked_ = false;
    bool zoomBusy_ = false;
    std::optional<QPageLayout::Orientation> savedOrientation_;

    QFrame* pnlBackground_ = nullptr;
    std::array<QPushButton*, 5> cmdComando_{};
    QPushButton* cmdPdf_ = nullptr;
    std::array<QRadioButton*, 2> optData_{};
    std::array<QCheckBox*, MaxCurvePens> chkItem_{};
    QCheckBox* chkColor_ = nullptr;
    QCheckBox* chkNoBgd_ = nullptr;
    QCheckBox* chkReverse_ = nullptr;
    QScrollBar* scrlZoom_ = nullptr;
    QScrollBar* scrlPage_ = nullptr;
    std::array<QLabel*, 2> label_{};
    QLabel* lblPages_ = nullptr;
    QScrollArea* viewport_ = nullptr;
    QWidget* canvas_ = nullptr;
    PrintPreviewPage* preview_ = nullptr;
};

// Opens the print window for the active trend window, modeless, owned by
// `owner`'s window, and lets the pending events run.
void ShowPrintPreview(QWidget* owner);

} // namespace tv
