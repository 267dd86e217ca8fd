#include "display/frmTrends.h"

#include "display/ChooseTrend.h"
#include "display/FirstTrend.h"
#include "display/SubWindowsInside.h"
#include "display/TimeWindow.h"
#include "display/Toolbar.h"
#include "display/Trap.h"
#include "display/frmTrend.h"
#include "platform/DayNumber.h"
#include "platform/PendingEvents.h"
#include "shell/Environment.h"
#include "shell/FormLinks.h"
#include "shell/MsgBox.h"
#include "shell/TranslateForm.h"
#include "shell/TranslateQt.h"
#include "shell/TrendDb.h"
#include "sidewindows/frmLegendaFasi.h"
#include "sidewindows/frmPTrend.h"
#include "trenddata/LoadTrendData.h"
#include "trenddata/NewTrend.h"
#include "trenddata/SpreadsheetExport.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace tv {

namespace {

constexpr int PaintingInterval = 1000;
constexpr const char* WindowsArea = "Gestione finestre trend";

void DoEvents() {
    QCoreApplication::processEvents();
}

TrendWindowTable& Table() {
    return Env().Trends;
}

} // namespace

frmTrends::frmTrends() : clock_(&Now) {
    setObjectName("frmTrends");
    setAttribute(Qt::WA_DeleteOnClose, false);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("MDIClient");
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    new WindowsInsideArea(*mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &frmTrends::OnSubWindowActivated);

    toolbar_ = new Toolbar(this);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    connect(toolbar_, &Toolbar::ButtonClick, this, &frmTrends::Toolbar1_ButtonClick);

    tmrPainting_ = new QTimer(this);
    tmrPainting_->setObjectName("tmrPainting");
    tmrPainting_->setInterval(PaintingInterval);
    connect(tmrPainting_, &QTimer::timeout, this, &frmTrends::tmrPainting_Timer);

    BuildMenu();
    ShowMenus(nullptr);
    TranslateForm(*this);
    Table().CreateForm = [this](std::int16_t slot) { return CreateTrendWindow(slot); };
}

// The base class closes the frame and its windows after this destructor has
// run: what they signal then must not reach a frame that is already gone.
frmTrends::~frmTrends() {
    disconnect(mdiArea_, nullptr, this, nullptr);
    Table().CreateForm = nullptr;
}

TrendForm* frmTrends::CreateTrendWindow(std::int16_t slot) {
    // The window knows its slot before the frame can activate it.
    // It starts as large as the frame's client area, so that showing it
    // maximized is not preceded by a layout (and a drawing) at a small
    // default size.
    auto* window = new frmTrend(*this);
    window->Load(slot);
    mdiArea_->addSubWindow(window);
    window->resize(mdiArea_->viewport()->size());
    return window;
}

void frmTrends::BuildMenu() {
    mnuMain_ = new QMenu("&File ", this);
    mnuMain_->setObjectName("mnuMain");
    mnuFile_[0] = mnuMain_->addAction("&Nuova vista");
    mnuFile_[1] = mnuMain_->addSeparator();
    mnuFile_[2] = mnuMain_->addAction("&Esci");
    // The recent-file entries stay hidden: the viewer keeps no such list.
    for (int i = 3; i <= 6; ++i) {
        QAction* entry = mnuFile_[static_cast<size_t>(i)] = mnuMain_->addAction(QString());
        entry->setObjectName(QString("RecentFile%1").arg(i - 2));
        entry->setVisible(false);
    }
    for (int i : {0, 2})
        connect(mnuFile_[static_cast<size_t>(i)], &QAction::triggered, this,
                [this, i] { mnuFile_Click(i); });
}

void frmTrends::ShowMenus(const frmTrend* window) {
    menuBar()->clear();
    if (window == nullptr) {
        menuBar()->addMenu(mnuMain_);
        return;
    }
    for (QMenu* menu : window->mnuMain())
        menuBar()->addMenu(menu);
}

void frmTrends::Load() {
    dbFailed_ = false;
    dbOpenCount_ = 0;
    setWindowTitle(QString::fromStdString(Env().Config.AppTitle));
    if (!OpenTrendDb()) {
        dbFailed_ = true;
        return;
    }
    dbOpenCount_ = 1;
    if (ToNumber(VL_GetFormLink(0)) != 0)
        setWindowTitle(Tr("Trends Storici"));
    toolbar_->SetEnabled(2, 14, false);
    // Without a window manager a maximized window keeps its size, so the
    // frame is given the whole screen first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    showMaximized();
    TrendWindowTable& table = Table();
    table.ActiveWindow = 0;
    tmrPainting_->stop();
    table.TrendWindows.assign(1, TrendWindowState{});
    table.TrendForms.assign(1, nullptr);
    table.RulerDrawn.assign(1, false);
    table.LegendShown.assign(1, false);
    OpenFirstTrend();
}

bool frmTrends::OpenTrendDb() {
    std::string entryName;
    std::string reason;
    const std::int16_t result = tv::OpenTrendDb(entryName, &reason);
    if (result == 0)
        return true;
    VL_FMsgBox(Translate("Impossibile accedere alla sorgente dati ODBC") + " <" + entryName +
                   ">.\n" + Translate("Errore") + " <" + std::to_string(result) + "> - " + reason,
               48,
               Env().Config.AppTitle + " - " + Translate("Gestione Configurazione Acquisizioni"),
               LogToErrors | ShowBox | LogErrorRecord, "", "frmAcqCfg - Form_Load()");
    return false;
}

void frmTrends::OpenFirstTrend() {
    if (const std::optional<std::int16_t> code = FirstTrendCode(Env().Startup.CommandLine))
        NewTrend(*code);
    else
        ChooseTrend(this);
}

frmTrend* frmTrends::TrendWindow(std::int16_t slot) const {
    const TrendWindowTable& table = Table();
    if (slot < 1 || static_cast<size_t>(slot) >= table.TrendForms.size())
        return nullptr;
    return dynamic_cast<frmTrend*>(table.TrendForms[static_cast<size_t>(slot)]);
}

frmTrend* frmTrends::ActiveTrendWindow() const {
    return TrendWindow(Table().ActiveWindow);
}

void frmTrends::OnSubWindowActivated(QMdiSubWindow* window) {
    auto* child = qobject_cast<frmTrend*>(window);
    if (child == nullptr || child == activeChild_)
        return;
    if (activeChild_ != nullptr)
        activeChild_->Deactivate();
    activeChild_ = child;
    ShowMenus(child);
    child->Activate();
}

void frmTrends::ForgetWindow(const frmTrend* window) {
    if (activeChild_ == window)
        activeChild_ = nullptr;
    if (activeChild_ == nullptr)
        ShowMenus(nullptr);
}

// One legend at a time: the one of another window goes first.
void frmTrends::ShowPhaseLegend() {
    if (phaseLegend_)
        phaseLegend_->close();
    auto* legend = new frmLegendaFasi(this);
    legend->Load();
    phaseLegend_ = legend;
    TrendWindowTable& table = Table();
    const std::int16_t slot = table.ActiveWindow;
    if (slot >= 1 && static_cast<size_t>(slot) < table.LegendShown.size())
        table.LegendShown[static_cast<size_t>(slot)] = true;
    legend->show();
    ProcessPendingEvents();
}

void frmTrends::ClosePhaseLegend(std::int16_t slot) {
    TrendWindowTable& table = Table();
    if (slot < 1 || static_cast<size_t>(slot) >= table.LegendShown.size())
        return;
    table.LegendShown[static_cast<size_t>(slot)] = false;
    if (phaseLegend_)
        phaseLegend_->close();
}

bool frmTrends::CloseTrend(std::int16_t slot) {
    TrendWindowTable& table = Table();
    if (slot < 1 || static_cast<size_t>(slot) >= table.TrendWindows.size() ||
        !table.TrendWindows[static_cast<size_t>(slot)].InUse)
        return true;
    // The repaint loop walks the window table; on one thread a close can only
    // arrive from inside that loop, which cannot end while the close waits,
    // so the close is refused instead of waiting for ever.
    if (paintingInProgress_)
        return false;
    Trapped(WindowsArea, "GESTMENU", "CloseTrend", [&] {
        tmrPainting_->stop();
        table.TrendWindows[static_cast<size_t>(slot)].InUse = false;
        DoEvents();
        if (frmTrend* window = TrendWindow(slot))
            window->Release();
        table.TrendForms[static_cast<size_t>(slot)] = nullptr;
        const std::int16_t next = FirstSlotInUse();
        if (next == 0) {
            table.OpenWindowCount = 0;
            table.ActiveWindow = 0;
        } else {
            table.ActiveWindow = next;
            table.OpenWindowCount = static_cast<std::int16_t>(table.OpenWindowCount - 1);
            mdiArea_->setActiveSubWindow(TrendWindow(next));
        }
        UpdatePaintingTimer();
        DoEvents();
    });
    return true;
}

// Slots are searched in the whole table: after a lower slot was closed, open
// windows can sit in slots above the count of open windows.
std::int16_t frmTrends::FirstSlotInUse() const {
    const std::vector<std::int16_t> used = SlotsInUse();
    return used.empty() ? 0 : used.front();
}

std::vector<std::int16_t> frmTrends::SlotsInUse() const {
    const TrendWindowTable& table = Table();
    std::vector<std::int16_t> used;
    for (size_t slot = 1; slot < table.TrendWindows.size(); ++slot) {
        if (table.TrendWindows[slot].InUse)
            used.push_back(static_cast<std::int16_t>(slot));
    }
    return used;
}

bool frmTrends::AnyWindowInHistory() const {
    for (std::int16_t slot : SlotsInUse()) {
        const frmTrend* window = TrendWindow(slot);
        if (window != nullptr && window->HistoryOn())
            return true;
    }
    return false;
}

// One timer serves every window in real-time mode: closing one window or
// leaving real time in one must not stop the others.
void frmTrends::UpdatePaintingTimer() {
    for (std::int16_t slot : SlotsInUse()) {
        const frmTrend* window = TrendWindow(slot);
        if (window != nullptr && window->RealTimeOn()) {
            tmrPainting_->start();
            return;
        }
    }
    tmrPainting_->stop();
}

void frmTrends::tmrPainting_Timer() {
    tmrPainting_->stop();
    paintingInProgress_ = true;
    Trapped(WindowsArea, "frmTrends", "tmrPainting_Timer", [this] { PaintRealTimeWindows(); });
    paintingInProgress_ = false;
    UpdatePaintingTimer();
}

// Each window in real-time mode whose end lags behind the present time by
// more than the refresh period moves its end to now; it is drawn off screen
// and shown when finished, so the plot does not flicker.
void frmTrends::PaintRealTimeWindows() {
    TrendWindowTable& table = Table();
    const double refresh = Env().App.RefreshInterval;
    for (std::int16_t slot : SlotsInUse()) {
        frmTrend* window = TrendWindow(slot);
        TrendWindowState& state = table.TrendWindows[static_cast<size_t>(slot)];
        if (window == nullptr || !state.InUse || !window->RealTimeOn())
            continue;
        TrendLayout& layout = state.Layout;
        const double now = CurrentTime();
        if (!RealTimeDue(now, layout.StartTime, layout.Span, refresh))
            continue;
        layout.StartTime = RealTimeStart(now, layout.Span);
        window->DrawOffScreen();
        RefreshTrend(slot, false);
        table.RulerDrawn[static_cast<size_t>(slot)] = false;
    }
}

void frmTrends::Toolbar1_ButtonClick(int index) {
    frmTrend* window = ActiveTrendWindow();
    switch (index) {
    case BtnNewView:
        ChooseTrend(this);
        break;
    case BtnHistory:
        if (window != nullptr)
            window->SetHistory(!window->HistoryOn(), true);
        break;
    case BtnRealTime:
        // The picture tells the state: "red" is off.
        if (window != nullptr)
            window->SetRealTime(toolbar_->Image(BtnRealTime) == "red", true);
        break;
    case BtnRuler:
        if (window != nullptr)
            window->EnterRulerMode();
        break;
    case BtnZoom:
        if (window != nullptr)
            window->EnterZoomMode();
        break;
    case BtnTimeWindow:
        if (window != nullptr)
            window->mnuOpt(4)->trigger();
        break;
    case BtnValues:
        if (window != nullptr)
            window->mnuVisual(6)->trigger();
        break;
    case BtnLegend:
        if (Env().PhaseColoursLoaded)
            ShowPhaseLegend();
        else
            VL_FMsgBox(Translate("Tabella colori non definita per la fase"), 48, "Fasi", ShowBox);
        break;
    case BtnCopy:
        if (window != nullptr)
            SpreadsheetExport();
        break;
    case BtnPrint:
        ShowPrintPreview(this);
        break;
    case BtnExit:
        CloseAllTrends();
        close();
        break;
    default:
        break;
    }
}

void frmTrends::mnuFile_Click(int index) {
    if (index == 0)
        ChooseTrend(this);
    else if (index == 2)
        close();
}

void frmTrends::CloseAllTrends() {
    for (std::int16_t slot : SlotsInUse()) {
        if (frmTrend* window = TrendWindow(slot))
            window->close();
    }
}

void frmTrends::closeEvent(QCloseEvent* event) {
    tmrPainting_->stop();
    if (paintingInProgress_) {
        event->ignore();
        return;
    }
    unloading_ = true;
    CloseAllTrends();
    DoEvents();
    while (dbOpenCount_ == 1) {
        CloseTrendDb();
        --dbOpenCount_;
    }
    event->accept();
    hide();
    if (!unloaded_) {
        unloaded_ = true;
        emit unloaded();
    }
}

void frmTrends::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        frameNotMinimized_ = !isMinimized();
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        Table().OpenWindowCount > 0) {
        if (frmTrend* window = ActiveTrendWindow())
            window->mnuOpt(4)->setChecked(false);
    }
}

} // namespace tv
