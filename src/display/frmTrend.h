#pragma once

#include "display/Resize.h"
#include "platform/QtSurface.h"
#include "plot/Ruler.h"
#include "trenddata/TrendWindowTable.h"

#include <QMdiSubWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace tv {

class PlotPicture;
class frmTrends;

// The child window that shows one open trend. It is bound to a slot of the
// window table and keeps the slot number, as text, in its tag.
class frmTrend : public QMdiSubWindow, public TrendForm {
    Q_OBJECT

public:
    explicit frmTrend(frmTrends& frame);
    ~frmTrend() override;

    // Life cycle, run by the frame and by the opening of a trend.
    void Load(std::int16_t slot);
    void Activate();
    void Deactivate();
    // Asks the window to close: false when it is refused (a repaint runs).
    bool QueryUnload();
    // Takes the window out of the frame. It is deleted once control returns
    // to the event loop and its own File-menu command has ended; one taken
    // out while the program shuts down goes with the frame.
    void Release();

    // What the trend data reaches of the window.
    Surface& picTrend() override;
    Surface& picHide() override;
    void PictureDrawn() override;
    void SetCaption(const std::string& caption) override;
    void SetLabel(int index, const std::string& text) override;
    void SetTimeLabel(int index, const std::string& text) override;
    void SetItemLabel(int index, const std::string& text) override;
    void SetItemColors(int index, RgbColor fore, RgbColor back) override;
    std::string Tag() const override { return tag_; }
    void SetTag(const std::string& tag) override { tag_ = tag; }
    void ShowMaximized() override;

    // The slot of the tag; 0 when the tag holds no positive number.
    std::int16_t TagSlot() const;

    bool RealTimeOn() const;
    bool HistoryOn() const;

    // Draws the trend off screen and then shows it, so the plot does not
    // flicker while it follows the present time.
    void DrawOffScreen();

    // Commands of the menus, the pan buttons and the toolbar.
    void cmdPan_Click(int index);
    void mnuFile_Click(int index);
    void mnuOpt_Click(int index);
    void mnuVisual_Click(int index);
    void mnuWin_Click(int index);
    void smnuLanguage_Click(bool english);
    void mnuInfo_Click();
    void mnuCFmt_Click(int index);
    // Real-time and historical-archive modes, from the menu or from the
    // frame's toolbar (which also leaves historical mode for real time, and
    // resets the time window when it leaves historical mode).
    void SetRealTime(bool on, bool fromToolbar);
    void SetHistory(bool on, bool fromToolbar);
    void EnterRulerMode();
    void EnterZoomMode();

    // The ruler: drawn at pixel x of the plot, giving in t the time under
    // it (nothing happens, and t is left as it is, outside the plot); removed
    // again while it is drawn.
    void DrawRuler(double x, double& t);
    void ReplaceRuler();
    // The mouse on the plot: the ruler in ruler mode, the zoom band in zoom
    // mode.
    void picTrend_MouseDown(Qt::MouseButton button, QPointF position);
    void picTrend_MouseMove(Qt::MouseButtons buttons, QPointF position);
    void picTrend_MouseUp(Qt::MouseButton button, QPointF position);

    // The window's menus, shown in the frame's menu bar while it is active.
    const std::array<QMenu*, 6>& mnuMain() const { return mnuMain_; }
    QAction* mnuFile(int index) const { return mnuFile_.at(static_cast<size_t>(index)); }
    QAction* mnuEdit(int index) const { return mnuEdit_.at(static_cast<size_t>(index)); }
    QAction* mnuCFmt(int index) const { return mnuCFmt_.at(static_cast<size_t>(index)); }
    QAction* mnuOpt(int index) const { return mnuOpt_.at(static_cast<size_t>(index)); }
    QAction* mnuVisual(int index) const { return mnuVisual_.at(static_cast<size_t>(index)); }
    QAction* mnuWin(int index) const { return mnuWin_.at(static_cast<size_t>(index)); }
    QAction* smnuEnglish() const { return smnuEnglish_; }
    QAction* smnuItalian() const { return smnuItalian_; }
    QAction* mnuHelp() const { return mnuHelp_; }
    QAction* mnuInfo() const { return mnuInfo_; }

    // Controls.
    QWidget* Client() const { return client_; }
    QFrame* pnlLabel() const { return pnlLabel_; }
    QLabel* lblLabel(int index) const;
    QLabel* lblDa(int index) const { return lblDa_.at(static_cast<size_t>(index)); }
    QLabel* lblData(int index) const { return lblData_.at(static_cast<size_t>(index)); }
    QLabel* lblItem(int index) const { return lblItem_.at(static_cast<size_t>(index)); }
    QPushButton* cmdPan(int index) const { return cmdPan_.at(static_cast<size_t>(index)); }
    PlotPicture* picTrendBox() const { return picTrend_; }
    const ControlLayout& Controls() const { return controls_; }

    double InitialStart = 0;
    double InitialSpan = 0;
    double PreviousStart = 0;
    double PreviousSpan = 0;
    int LastClientWidth = 0;
    int LastClientHeight = 0;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenus();
    void BuildFileMenu();
    void BuildEditMenu();
    void BuildOptionsMenu();
    void BuildViewMenu();
    void BuildWindowMenu();
    void BuildHelpMenu();
    void LayoutOnResize();
    void LayOut();
    void Redraw();
    void FitHiddenPicture();
    void ShowHiddenPicture();
    void ApplyRealTimeStates(bool on, bool toggled);
    void LeaveHistory();
    void ShowRecentData();
    void UndoZoom(bool toInitial);
    TrendWindowState* State();
    bool ZoomAnswers(Qt::MouseButtons buttons) const;
    void StartBand(TrendWindowState& state, double x);
    void MoveBand(TrendWindowState& state, double x);
    void ApplyBand(TrendWindowState& state);
    void DrawBand(const TrendWindowState& state);
    // Runs a command of the window; the window, if it was closed meanwhile,
    // is freed only after the command has ended. False when another command
    // is still running.
    bool RunCommand(const std::function<void()>& command);
    void FileCommand(int index);

    frmTrends& frame_;
    std::string tag_;
    QWidget* client_ = nullptr;
    ControlLayout controls_;
    QFrame* pnlLabel_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    std::array<QLabel*, 2> lblDa_{};
    std::array<QLabel*, 2> lblData_{};
    std::array<QLabel*, 16> lblItem_{};
    std::array<QPushButton*, 6> cmdPan_{};
    PlotPicture* picTrend_ = nullptr;
    std::unique_ptr<QtSurface> picHide_;
    RulerMark ruler_;

    std::array<QMenu*, 6> mnuMain_{};
    std::array<QAction*, 14> mnuFile_{};
    std::array<QAction*, 2> mnuEdit_{};
    std::array<QAction*, 4> mnuCFmt_{};
    std::array<QAction*, 14> mnuOpt_{};
    std::array<QAction*, 8> mnuVisual_{};
    std::array<QAction*, 4> mnuWin_{};
    QAction* smnuEnglish_ = nullptr;
    QAction* smnuItalian_ = nullptr;
    QAction* mnuHelp_ = nullptr;
    QAction* mnuInfo_ = nullptr;

    bool resizeBusy_ = false;
    bool resizeMissed_ = false;
    bool drawingHidden_ = false;
    bool hiddenOutdated_ = false;
    bool menuBusy_ = false;
    bool released_ = false;
    bool deletePending_ = false;
};

} // namespace tv
