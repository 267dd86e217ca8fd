#include "display/ImageList.h"
#include "display/PlotPicture.h"
#include "display/frmTrend.h"
#include "display/frmTrends.h"
#include "shell/Environment.h"
#include "trenddata/LoadTrendData.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace tv {

namespace {

// Places at the design size, in twips.
constexpr double PanLeftColumn = 120;
constexpr double PanRightColumn = 960;
constexpr std::array<double, 3> PanRows{80, 370, 700};
constexpr double PanWidth = 795;
constexpr double PanHeight = 315;
constexpr std::array<double, 8> ItemColumns{1920, 3510, 5115, 6705, 8295, 9885, 11490, 13080};
constexpr std::array<double, 2> ItemRows{450, 750};
constexpr double TextRow = 75;

// Margins of the plot, in pixels.
constexpr int PlotMarginBelowHeader = 80;
constexpr int PlotGapBelowTitle = 50;
constexpr int PlotSideMargins = 20;
constexpr int PlotLeft = 10;
constexpr int MinimumPlotHeight = 120;
constexpr int MinimumPlotWidth = 395;
constexpr int HeaderGap = 2;

const char* const PanToolTips[] = {"Indietro 1 giorno", "Indietro 8 ore", "Indietro 30 minuti",
                                   "Avanti 30 minuti",  "Avanti 8 ore",   "Avanti 1 giorno"};

QLabel* MakeLabel(QWidget* parent, const QString& name, double points, bool bold,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

// A time field: sunken, on white, so the window's limits read at a glance.
void MakeField(QLabel* label) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    label->setPalette(palette);
}

} // namespace

void frmTrend::BuildControls() {
    pnlLabel_ = new QFrame(client_);
    pnlLabel_->setObjectName("pnlLabel");
    pnlLabel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    controls_.Add(pnlLabel_, ControlKind::Other, QRectF(150, 0, 15060, 1080));

    lblTitle_ = MakeLabel(client_, "lblLabel2", 10, true, Qt::AlignLeft);
    controls_.Add(lblTitle_, ControlKind::Label, QRectF(1920, TextRow, 4020, 330));
    const std::array<const char*, 2> froms{"Da", "a"};
    const std::array<double, 2> fromColumns{6000, 10560};
    const std::array<double, 2> fromWidths{600, 300};
    const std::array<double, 2> dataColumns{6660, 10890};
    for (size_t i = 0; i < 2; ++i) {
        lblDa_[i] = MakeLabel(client_, QString("lblDa%1").arg(i), 10, true, Qt::AlignRight);
        lblDa_[i]->setText(froms[i]);
        controls_.Add(lblDa_[i], ControlKind::Label,
                      QRectF(fromColumns[i], TextRow, fromWidths[i], 330));
        lblData_[i] = MakeLabel(client_, QString("lblData%1").arg(i), 10, true, Qt::AlignHCenter);
        MakeField(lblData_[i]);
        controls_.Add(lblData_[i], ControlKind::Label, QRectF(dataColumns[i], TextRow, 3765, 330));
    }
    for (size_t i = 0; i < lblItem_.size(); ++i) {
        lblItem_[i] = MakeLabel(client_, QString("lblItem%1").arg(i), 8, false, Qt::AlignLeft);
        lblItem_[i]->setAutoFillBackground(true);
        lblItem_[i]->setIndent(3);
        controls_.Add(lblItem_[i], ControlKind::Label,
                      QRectF(ItemColumns[i % 8], ItemRows[i / 8], 1575, 285));
    }
    for (size_t i = 0; i < cmdPan_.size(); ++i) {
        auto* button = new QPushButton(client_);
        button->setObjectName(QString("cmdPan%1").arg(i));
        button->setToolTip(PanToolTips[i]);
        button->setIcon(PanPicture(static_cast<int>(i)));
        button->setIconSize(QSize(32, 16));
        button->setFocusPolicy(Qt::NoFocus);
        QFont font("Arial");
        font.setPointSizeF(8);
        button->setFont(font);
        // Backward buttons stand in the left column from the top, forward
        // ones in the right column from the bottom, so the longest shifts
        // share the top row.
        const bool forward = i >= 3;
        const size_t row = forward ? 5 - i : i;
        controls_.Add(
            button, ControlKind::CommandButton,
            QRectF(forward ? PanRightColumn : PanLeftColumn, PanRows[row], PanWidth, PanHeight));
        connect(button, &QPushButton::clicked, this,
                [this, i] { cmdPan_Click(static_cast<int>(i)); });
        cmdPan_[i] = button;
    }
    picTrend_ = new PlotPicture(client_);
    picTrend_->setObjectName("picTrend");
    connect(picTrend_, &PlotPicture::MouseDown, this, &frmTrend::picTrend_MouseDown);
    connect(picTrend_, &PlotPicture::MouseMove, this, &frmTrend::picTrend_MouseMove);
    connect(picTrend_, &PlotPicture::MouseUp, this, &frmTrend::picTrend_MouseUp);
    picHide_ = MakeSurface(QSize(1, 1));
}

// A size change that arrives while the layout runs (events are let through
// while the trend is read) is laid out once the running one is done, so the
// window always ends laid out and drawn for the size it has.
void frmTrend::LayoutOnResize() {
    if (isMinimized())
        return;
    if (resizeBusy_) {
        resizeMissed_ = true;
        return;
    }
    resizeBusy_ = true;
    do {
        resizeMissed_ = false;
        LayOut();
    } while (resizeMissed_ && !isMinimized());
    resizeBusy_ = false;
}

// The plot fills the window below the header band, never smaller than a
// plot that can still be read; the header follows its width.
void frmTrend::LayOut() {
    TrendWindowTable& table = Env().Trends;
    const std::int16_t slot = TagSlot();
    if (slot > 0 && static_cast<size_t>(slot) < table.RulerDrawn.size())
        table.RulerDrawn[static_cast<size_t>(slot)] = false;

    const int clientWidth = client_->width();
    const int clientHeight = client_->height();
    const int height =
        std::max(clientHeight - PlotMarginBelowHeader - lblTitle_->height() - cmdPan_[0]->height(),
                 MinimumPlotHeight);
    const int width = std::max(clientWidth - PlotSideMargins, MinimumPlotWidth);
    // On screens taller than the design the header grows with the screen
    // while the gap below the title does not: the plot then starts below the
    // header so it never covers the readout labels.
    const int top = std::max(lblTitle_->y() + lblTitle_->height() + PlotGapBelowTitle,
                             pnlLabel_->y() + pnlLabel_->height() + HeaderGap);
    picTrend_->setGeometry(PlotLeft, top, width, height);

    ScaledControl& panel = controls_.Control(pnlLabel_);
    panel.twips = QRectF(controls_.ToTwips(PlotLeft), panel.twips.top(), controls_.ToTwips(width),
                         panel.twips.height());
    controls_.Apply(panel);

    ScaleFontsToWindow(controls_, LastClientWidth, clientWidth, frame_.FrameNotMinimized());
    LastClientWidth = clientWidth;
    LastClientHeight = clientHeight;
    if (slot > 0)
        Redraw();
}

// In real-time mode the plot is drawn off screen and shown when finished.
void frmTrend::Redraw() {
    if (RealTimeOn()) {
        DrawOffScreen();
        return;
    }
    LoadTrendData(TagSlot(), picTrend());
    PictureDrawn();
}

// The off-screen picture takes the plot's size before each drawing, and is
// never replaced while a drawing into it runs. A load asked for while another
// one runs is only queued: it then goes to the plot itself, since nothing
// would show the off-screen picture after it; for the same reason a drawing
// asked for while this window's own off-screen drawing runs goes to the plot,
// and once both are done the plot is shown, not the older off-screen picture.
void frmTrend::DrawOffScreen() {
    const std::int16_t slot = TagSlot();
    if (drawingHidden_) {
        hiddenOutdated_ = true;
    } else {
        FitHiddenPicture();
        drawingHidden_ = true;
        hiddenOutdated_ = false;
        const LoadResult result = LoadTrendData(slot, picHide()).result;
        drawingHidden_ = false;
        if (hiddenOutdated_) {
            PictureDrawn();
            return;
        }
        if (result != LoadResult::Deferred) {
            ShowHiddenPicture();
            return;
        }
    }
    LoadTrendData(slot, picTrend());
    PictureDrawn();
}

void frmTrend::FitHiddenPicture() {
    const QSize size = picTrend_->size();
    if (picHide_->Width() != size.width() || picHide_->Height() != size.height())
        picHide_ = MakeSurface(size);
}

} // namespace tv
