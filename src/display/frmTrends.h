#pragma once

#include "trenddata/TrendWindowTable.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;

namespace tv {

class Toolbar;
class frmTrend;

// The multiple-document frame that holds the trend windows. It opens the
// trend database, opens the first trend, carries the toolbar that acts on the
// active trend window and the real-time repaint timer; closing it takes the
// whole program down.
class frmTrends : public QMainWindow {
    Q_OBJECT

public:
    // The present time as a day number; real time and the day views read it.
    using Clock = std::function<double()>;

    frmTrends();
    ~frmTrends() override;

    void Load();

    // Closes the trend window of a slot and keeps the window table
    // consistent. False when the close is refused because a repaint runs.
    bool CloseTrend(std::int16_t slot);

    // Handlers, public so that the trend windows and tests can run them.
    void tmrPainting_Timer();
    void Toolbar1_ButtonClick(int index);
    void mnuFile_Click(int index);

    void SetClock(Clock clock) { clock_ = std::move(clock); }
    double CurrentTime() const { return clock_(); }

    // The trend window of a slot; null when the slot has none.
    frmTrend* TrendWindow(std::int16_t slot) const;
    // The trend window of the active slot; null when there is none.
    frmTrend* ActiveTrendWindow() const;
    // Slots whose window is open, in slot order.
    std::vector<std::int16_t> SlotsInUse() const;
    // Whether any open trend window shows historical archive data.
    bool AnyWindowInHistory() const;
    // Closes every open trend window; a refused close leaves its window open.
    void CloseAllTrends();
    // Runs the repaint timer while any open window is in real-time mode.
    void UpdatePaintingTimer();

    QMdiArea* MdiArea() const { return mdiArea_; }
    Toolbar* Toolbar1() const { return toolbar_; }
    QTimer* tmrPainting() const { return tmrPainting_; }
    QMenu* mnuMain() const { return mnuMain_; }
    QAction* mnuFile(int index) const { return mnuFile_.at(static_cast<size_t>(index)); }
    // Shows the menus of the active trend window in the menu bar, or the
    // frame's own menu when there is none.
    void ShowMenus(const frmTrend* window);
    // A trend window leaves the frame.
    void ForgetWindow(const frmTrend* window);

    // The phase legend window, while one is shown for a slot.
    void SetPhaseLegend(QWidget* legend) { phaseLegend_ = legend; }
    // Opens the phase legend of the active window; it belongs to that window
    // until it closes.
    void ShowPhaseLegend();
    void ClosePhaseLegend(std::int16_t slot);

    bool PaintingInProgress() const { return paintingInProgress_; }
    // True once the frame's close has gone past the point where it could be
    // refused: the program is shutting down.
    bool Unloading() const { return unloading_; }
    bool FrameNotMinimized() const { return frameNotMinimized_; }
    bool DbFailed() const { return dbFailed_; }
    int DbOpenCount() const { return dbOpenCount_; }

signals:
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildMenu();
    bool OpenTrendDb();
    void OpenFirstTrend();
    TrendForm* CreateTrendWindow(std::int16_t slot);
    void OnSubWindowActivated(QMdiSubWindow* window);
    void PaintRealTimeWindows();
    std::int16_t FirstSlotInUse() const;

    Clock clock_;
    QMdiArea* mdiArea_ = nullptr;
    Toolbar* toolbar_ = nullptr;
    QTimer* tmrPainting_ = nullptr;
    QMenu* mnuMain_ = nullptr;
    std::array<QAction*, 7> mnuFile_{};
    frmTrend* activeChild_ = nullptr;
    QPointer<QWidget> phaseLegend_;
    bool dbFailed_ = false;
    int dbOpenCount_ = 0;
    bool paintingInProgress_ = false;
    bool frameNotMinimized_ = true;
    bool unloading_ = false;
    bool unloaded_ = false;
};

} // namespace tv
