#include "display/frmTrend.h"

#include "display/ArrangeWindows.h"
#include "display/ChooseTrend.h"
#include "display/ImageList.h"
#include "display/PlotPicture.h"
#include "display/SubWindowsInside.h"
#include "display/TimeWindow.h"
#include "display/Toolbar.h"
#include "display/Trap.h"
#include "display/frmAbout.h"
#include "display/frmTrends.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/TableList.h"
#include "shell/Translate.h"
#include "shell/TranslateForm.h"
#include "sidewindows/ClipboardCopy.h"
#include "sidewindows/frmPTrend.h"
#include "sidewindows/frmTrendStorici.h"
#include "sidewindows/frmValues.h"
#include "sidewindows/frmViewInfo.h"
#include "trenddata/HistoricalDb.h"
#include "trenddata/LoadTrendData.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>

namespace tv {

namespace {

constexpr const char* WindowsArea = "Gestione finestre trend";
// How far the toolbar's return from historical mode looks back, in days.
constexpr double HistoryExitSpan = 0.33;

TrendWindowTable& Table() {
    return Env().Trends;
}

// The shared buffers hold what was read from the other data log: the next
// drawing of the same time window reads again instead of drawing them.
void ForgetLoadedData() {
    Env().Buffers.BufferWindow = 0;
}

QColor ToColor(RgbColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace

frmTrend::frmTrend(frmTrends& frame) : frame_(frame), controls_(ScreenTwipsPerPixel()) {
    setObjectName("frmTrend");
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowIcon(ImageListPicture("new"));
    client_ = new QWidget;
    client_->setObjectName("frmTrendClient");
    client_->setMinimumSize(1, 1);
    client_->installEventFilter(this);
    setWidget(client_);
    BuildControls();
    BuildMenus();
    TranslateForm(*this);
}

// The table only refers to its windows: one that goes with the frame must
// not be left behind in it.
frmTrend::~frmTrend() {
    for (TrendForm*& form : Table().TrendForms) {
        if (form == this)
            form = nullptr;
    }
}

QLabel* frmTrend::lblLabel(int index) const {
    return index == 2 ? lblTitle_ : nullptr;
}

std::int16_t frmTrend::TagSlot() const {
    const long value = std::strtol(tag_.c_str(), nullptr, 10);
    return value > 0 && value <= INT16_MAX ? static_cast<std::int16_t>(value) : 0;
}

TrendWindowState* frmTrend::State() {
    const std::int16_t slot = TagSlot();
    if (slot <= 0 || static_cast<size_t>(slot) >= Table().TrendWindows.size())
        return nullptr;
    return &Table().TrendWindows[static_cast<size_t>(slot)];
}

bool frmTrend::RealTimeOn() const {
    return mnuOpt(8)->isChecked();
}

bool frmTrend::HistoryOn() const {
    return mnuOpt(13)->isChecked();
}

// --- What the trend data reaches of the window ---

Surface& frmTrend::picTrend() {
    return picTrend_->Surface();
}

Surface& frmTrend::picHide() {
    return *picHide_;
}

void frmTrend::PictureDrawn() {
    picTrend_->update();
}

void frmTrend::ShowHiddenPicture() {
    picTrend_->Exchange(picHide_);
}

void frmTrend::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

void frmTrend::SetLabel(int index, const std::string& text) {
    if (QLabel* label = lblLabel(index))
        label->setText(QString::fromStdString(text));
}

void frmTrend::SetTimeLabel(int index, const std::string& text) {
    lblData(index)->setText(QString::fromStdString(text));
}

void frmTrend::SetItemLabel(int index, const std::string& text) {
    lblItem(index)->setText(QString::fromStdString(text));
}

void frmTrend::SetItemColors(int index, RgbColor fore, RgbColor back) {
    QLabel* label = lblItem(index);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToColor(fore));
    palette.setColor(QPalette::Window, ToColor(back));
    label->setPalette(palette);
}

void frmTrend::ShowMaximized() {
    showMaximized();
    if (QMdiArea* area = mdiArea())
        area->setActiveSubWindow(this);
}

// --- Life cycle ---

void frmTrend::Load(std::int16_t slot) {
    TrendWindowTable& table = Table();
    ScaleControlsToScreen(controls_, DesignScreenWidth, DesignScreenHeight);
    Toolbar* toolbar = frame_.Toolbar1();
    toolbar->SetEnabled(2, 14, true);
    toolbar->SetEnabled(BtnRuler, false);
    TrendWindowState& state = table.TrendWindows.at(static_cast<size_t>(slot));
    state.CursorMode = -1;
    if (table.RulerDrawn.size() <= static_cast<size_t>(slot))
        table.RulerDrawn.resize(static_cast<size_t>(slot) + 1, false);
    table.RulerDrawn[static_cast<size_t>(slot)] = false;
    InitialSpan = state.Layout.Span;
    InitialStart = state.Layout.StartTime;
    PreviousStart = 0;
    PreviousSpan = 0;
    for (int index : {0, 3, 4})
        mnuVisual(index)->setEnabled(false);
    const QSize frameClient = frame_.MdiArea()->viewport()->size();
    LastClientWidth = frameClient.width();
    LastClientHeight = frameClient.height();
    tag_ = std::to_string(slot);
    QCoreApplication::processEvents();
    if (table.LegendShown.size() <= static_cast<size_t>(table.ActiveWindow))
        table.LegendShown.resize(static_cast<size_t>(table.ActiveWindow) + 1, false);
}

void frmTrend::Activate() {
    const std::int16_t slot = TagSlot();
    TrendWindowState* state = State();
    if (state == nullptr)
        return;
    Table().ActiveWindow = slot;
    const TrendLayout& layout = state->Layout;
    if (state->SelectionShown && layout.PlotWidth != 0) {
        state->CursorPos1 =
            static_cast<double>(state->CursorX1 - layout.PlotLeft) / layout.PlotWidth;
        state->CursorPos2 =
            static_cast<double>(state->CursorX2 - layout.PlotLeft) / layout.PlotWidth;
    }
    RefreshTrend(slot, false);
    Toolbar* toolbar = frame_.Toolbar1();
    toolbar->SetEnabled(BtnZoom, true);
    toolbar->SetEnabled(BtnRuler, false);
    ApplyRealTimeStates(RealTimeOn(), false);
    TableEntry* entry = DataLogEntry();
    if (entry == nullptr)
        return;
    entry->DbName = HistoryOn() ? HistoricalDataLogName : CurrentDataLogName;
    toolbar->SetImage(BtnHistory, HistoryOn() ? "storici" : "nostorici");
}

// The legend belongs to the window it was opened for: a window opened
// meanwhile may already be the active one.
void frmTrend::Deactivate() {
    const std::int16_t slot = TagSlot();
    if (slot > 0 && static_cast<size_t>(slot) < Table().LegendShown.size() &&
        Table().LegendShown[static_cast<size_t>(slot)])
        frame_.ClosePhaseLegend(slot);
}

// A close while the repaint runs is refused before anything changes, so a
// refused close leaves the window, its mode and the toolbar as they were.
bool frmTrend::QueryUnload() {
    const std::int16_t slot = TagSlot();
    if (frame_.PaintingInProgress() || slot <= 0)
        return false;
    TrendWindowTable& table = Table();
    if (table.OpenWindowCount == 1)
        frame_.Toolbar1()->SetEnabled(2, 14, false);
    if (static_cast<size_t>(slot) < table.LegendShown.size() &&
        table.LegendShown[static_cast<size_t>(slot)])
        frame_.ClosePhaseLegend(slot);
    mnuOpt(8)->setChecked(false);
    return frame_.CloseTrend(slot);
}

// The pending events that a close lets run delete at once a window whose
// close was asked for deeper inside them, as happens to every window when the
// frame shuts down; the window, and the menu its command was chosen from, may
// still be running that command. So a window closed while the program shuts
// down stays, hidden, until the frame goes, and one closed by its own
// File-menu command is freed once that command has ended.
void frmTrend::Release() {
    if (released_)
        return;
    released_ = true;
    frame_.ForgetWindow(this);
    if (QMdiArea* area = mdiArea())
        area->removeSubWindow(this);
    hide();
    if (frame_.Unloading())
        setParent(&frame_);
    else if (menuBusy_)
        deletePending_ = true;
    else
        deleteLater();
}

void frmTrend::closeEvent(QCloseEvent* event) {
    if (released_ || QueryUnload())
        event->accept();
    else
        event->ignore();
}

// Restored, the window goes back to the size and place it had before it was
// maximized, which may have been taken in a larger frame or given before it
// was ever shown normal: it comes back inside the frame.
void frmTrend::changeEvent(QEvent* event) {
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        KeepInside(*this);
}

// The client is hidden and shown again while the window changes between
// maximized and normal, and a size it takes while hidden comes with no resize
// event: it is laid out when it shows at a size it was not laid out for.
bool frmTrend::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && (event->type() == QEvent::Resize ||
                               (event->type() == QEvent::Show &&
                                client_->size() != QSize(LastClientWidth, LastClientHeight))))
        LayoutOnResize();
    return QMdiSubWindow::eventFilter(watched, event);
}

// --- Modes ---

// The states that follow real-time mode. Turning the mode on or off sets the
// zoom-undo entries too; an activation leaves them as the window had them.
void frmTrend::ApplyRealTimeStates(bool on, bool toggled) {
    for (int index : {4, 10, 11})
        mnuOpt(index)->setEnabled(!on);
    mnuVisual(2)->setEnabled(!on);
    if (on || toggled) {
        mnuVisual(3)->setEnabled(!on);
        mnuVisual(4)->setEnabled(!on);
    }
    Toolbar* toolbar = frame_.Toolbar1();
    for (int button : {BtnZoom, BtnTimeWindow, BtnHistory})
        toolbar->SetEnabled(button, !on);
    toolbar->SetImage(BtnRealTime, on ? "green" : "red");
    for (QPushButton* button : cmdPan_)
        button->setEnabled(!on);
}

void frmTrend::SetRealTime(bool on, bool fromToolbar) {
    mnuOpt(8)->setChecked(on);
    ApplyRealTimeStates(on, true);
    frame_.UpdatePaintingTimer();
    if (on && fromToolbar && HistoryOn())
        LeaveHistory();
}

void frmTrend::SetHistory(bool on, bool fromToolbar) {
    mnuOpt(13)->setChecked(on);
    TableEntry* entry = DataLogEntry();
    if (entry == nullptr)
        return;
    if (!on) {
        LeaveHistory();
        if (fromToolbar)
            ShowRecentData();
        else
            RefreshTrend(TagSlot(), true);
        return;
    }
    // Without the archive folder the mode is not entered, and the check mark
    // does not pretend it was.
    std::error_code error;
    if (!std::filesystem::is_directory(ResolvePath(Env().Config.HistoryPath), error)) {
        mnuOpt(13)->setChecked(false);
        return;
    }
    // The data log turns to the working copy only once it has been built:
    // a choice left, or a build that failed, is back on the current data.
    if (ShowTrendStorici(&frame_) != frmTrendStorici::Outcome::Built) {
        LeaveHistory();
        return;
    }
    entry->DbName = HistoricalDataLogName;
    ForgetLoadedData();
    frame_.Toolbar1()->SetImage(BtnHistory, "storici");
    RefreshTrend(TagSlot(), true);
    if (fromToolbar)
        ShowViewInfo(&frame_, RealTimeOn());
}

// Back to the current data log. The working copy of the archives goes
// unless another window still shows it.
void frmTrend::LeaveHistory() {
    mnuOpt(13)->setChecked(false);
    if (TableEntry* entry = DataLogEntry())
        entry->DbName = CurrentDataLogName;
    ForgetLoadedData();
    frame_.Toolbar1()->SetImage(BtnHistory, "nostorici");
    if (frame_.AnyWindowInHistory())
        return;
    Trapped(WindowsArea, "frmTrend", "LeaveHistory", [] { DeleteHistoricalDb(); });
}

void frmTrend::ShowRecentData() {
    TrendWindowState* state = State();
    if (state == nullptr)
        return;
    state->Layout.StartTime = frame_.CurrentTime() - HistoryExitSpan;
    state->Layout.Span = HistoryExitSpan;
    RefreshTrend(TagSlot(), true);
}

void frmTrend::EnterRulerMode() {
    if (TrendWindowState* state = State())
        state->CursorMode = -1;
    mnuVisual(0)->setEnabled(false);
    mnuVisual(2)->setEnabled(true);
    mnuVisual(3)->setEnabled(false);
    mnuVisual(4)->setEnabled(false);
    frame_.Toolbar1()->SetEnabled(BtnZoom, true);
    frame_.Toolbar1()->SetEnabled(BtnRuler, false);
    ReplaceRuler();
}

void frmTrend::EnterZoomMode() {
    if (TrendWindowState* state = State())
        state->CursorMode = 0;
    mnuVisual(0)->setEnabled(true);
    mnuVisual(2)->setEnabled(false);
    mnuVisual(3)->setEnabled(true);
    mnuVisual(4)->setEnabled(true);
    frame_.Toolbar1()->SetEnabled(BtnZoom, false);
    frame_.Toolbar1()->SetEnabled(BtnRuler, true);
    ReplaceRuler();
}

// --- Commands ---

void frmTrend::cmdPan_Click(int index) {
    TrendWindowState* state = State();
    if (state == nullptr)
        return;
    const std::int16_t slot = TagSlot();
    Table().ActiveWindow = slot;
    // Panned forward, the window stops at the last date the program handles.
    state->Layout.StartTime =
        StartInDateRange(PannedStart(state->Layout.StartTime, index), state->Layout.Span);
    RefreshTrend(slot, true);
    Table().RulerDrawn[static_cast<size_t>(slot)] = false;
}

bool frmTrend::RunCommand(const std::function<void()>& command) {
    if (menuBusy_)
        return false;
    menuBusy_ = true;
    command();
    menuBusy_ = false;
    if (deletePending_)
        deleteLater();
    return true;
}

void frmTrend::mnuFile_Click(int index) {
    RunCommand([this, index] { FileCommand(index); });
}

void frmTrend::FileCommand(int index) {
    Trapped(WindowsArea, "GESTMENU", "CloseTrend", [this, index] {
        switch (index) {
        case 0:
            ChooseTrend(&frame_);
            break;
        case 5:
            close();
            break;
        case 6:
            frame_.CloseAllTrends();
            break;
        case 8:
            ShowPrintPreview(&frame_);
            break;
        case 13:
            frame_.close();
            break;
        default:
            break;
        }
    });
}

void frmTrend::mnuOpt_Click(int index) {
    TrendWindowState* state = State();
    switch (index) {
    case 8:
        SetRealTime(RealTimeOn(), false);
        break;
    case 10:
    case 11:
        if (state == nullptr)
            break;
        state->Layout.StartTime = MidnightStart(frame_.CurrentTime(), index == 10 ? 1 : 0);
        state->Layout.Span = 1.0;
        RefreshTrend(TagSlot(), true);
        break;
    case 4:
        RunCommand([this] { ShowViewInfo(&frame_, RealTimeOn()); });
        break;
    case 13:
        SetHistory(HistoryOn(), false);
        break;
    default:
        break;
    }
}

void frmTrend::mnuVisual_Click(int index) {
    switch (index) {
    case 0:
        EnterRulerMode();
        break;
    case 2:
        EnterZoomMode();
        break;
    case 3:
    case 4:
        UndoZoom(index == 4);
        break;
    case 6:
        RunCommand([this] { ShowValues(&frame_, TagSlot()); });
        break;
    case 7:
        RunCommand([this] { frame_.ShowPhaseLegend(); });
        break;
    default:
        break;
    }
}

// Back to the time window before the last zoom, or to the one the window
// opened with; either way the ruler comes back.
void frmTrend::UndoZoom(bool toInitial) {
    TrendWindowState* state = State();
    const bool zoomed = PreviousStart != 0 && PreviousSpan != 0;
    if (zoomed && state != nullptr) {
        state->Layout.Span = toInitial ? InitialSpan : PreviousSpan;
        state->Layout.StartTime = toInitial ? InitialStart : PreviousStart;
        RefreshTrend(TagSlot(), true);
    }
    if (toInitial) {
        PreviousStart = 0;
        PreviousSpan = 0;
    }
    EnterRulerMode();
    if (!toInitial && PreviousStart != 0 && PreviousSpan != 0)
        mnuVisual(4)->setEnabled(true);
}

void frmTrend::mnuWin_Click(int index) {
    QMdiArea* area = frame_.MdiArea();
    if (index == 0)
        CascadeSubWindows(*area);
    else
        TileSubWindows(*area, index == 1 ? Qt::Horizontal : Qt::Vertical);
}

// The language is read at start-up, so the choice is written for the next
// one.
void frmTrend::smnuLanguage_Click(bool english) {
    const StartupState& startup = Env().Startup;
    const std::string file = JoinPath(startup.ProgramFolder, startup.ProgramName + ".ini");
    if (const std::optional<IniError> error =
            WriteIniValue("Multilanguage", "Language", english ? "0" : "1", file)) {
        ReportError(error->number, error->description, "Gestione Multilingua", "frmTrend",
                    english ? "smnuEnglish_Click" : "smnuItalian_Click");
        return;
    }
    VL_FMsgBox(Translate("Per cambiare lingua occorre riavviare il programma"), 48,
               Translate("Gestione Multilingua"));
}

void frmTrend::mnuInfo_Click() {
    auto* about = new frmAbout(&frame_);
    about->show();
}

// The text of the window's data, or the picture of the plot: the metafile
// entry gives it as an SVG document, the two bitmap entries as a bitmap.
void frmTrend::mnuCFmt_Click(int index) {
    if (index == 0) {
        TextCopy();
        return;
    }
    if (index < 1 || index > 3)
        return;
    PictureCopy(picTrend_->Surface().Image(),
                index == 2 ? PictureFormat::Svg : PictureFormat::Bitmap);
}

} // namespace tv
