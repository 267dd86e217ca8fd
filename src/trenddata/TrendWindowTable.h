#pragma once

#include "platform/Surface.h"
#include "trenddata/TrendWindowState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tv {

// The window that shows a slot of the table (frmTrend). The trend data layer
// reaches a window only through this interface: the trend window implements
// it on screen, the command line with an offscreen picture.
class TrendForm {
public:
    virtual ~TrendForm() = default;

    // The plot surface the trend is drawn on (picTrend). It lives as long as
    // the window.
    virtual Surface& picTrend() = 0;
    // The hidden twin of picTrend, same size, that the real-time repaint
    // draws on before its picture replaces the one of picTrend (picHide).
    virtual Surface& picHide() = 0;
    // What has been drawn on picTrend is complete: show it on screen.
    virtual void PictureDrawn() = 0;

    // The window's caption: "Trend n. 3 - name".
    virtual void SetCaption(const std::string& caption) = 0;
    // lblLabel(index); index 2 is the title line "View <name>".
    virtual void SetLabel(int index, const std::string& text) = 0;
    // lblData(index): 0 the start, 1 the end of the time window.
    virtual void SetTimeLabel(int index, const std::string& text) = 0;
    // lblItem(index): 0..7 the names of pens 1..8, 8..15 the ruler readout
    // of pens 1..8.
    virtual void SetItemLabel(int index, const std::string& text) = 0;
    // Fore and back colour of lblItem(index).
    virtual void SetItemColors(int index, RgbColor fore, RgbColor back) = 0;

    // The tag: the window's slot number as decimal text, "0" while another
    // trend is being opened (its activation then does nothing).
    virtual std::string Tag() const = 0;
    virtual void SetTag(const std::string& tag) = 0;

    // Maximizes the window and shows it, not modal.
    virtual void ShowMaximized() = 0;
};

// Creates and loads the window of a slot, whose record is already filled, and
// returns it; the window belongs to whoever shows it (the frame), the table
// only refers to it. Returns null when no window can be made.
using TrendFormFactory = std::function<TrendForm*(std::int16_t slot)>;

// The open trend windows of the program. Slot 0 exists and is never used;
// slots 1..N grow by one when no free slot is left, and every per-slot array
// here grows with them.
struct TrendWindowTable {
    std::vector<TrendWindowState> TrendWindows = std::vector<TrendWindowState>(1);
    // The window shown for each slot, not owned; null until the slot's first
    // window is created and after it is released.
    std::vector<TrendForm*> TrendForms = std::vector<TrendForm*>(1, nullptr);
    std::int16_t OpenWindowCount = 0;
    // Slot opened or activated last; 0 = none.
    std::int16_t ActiveWindow = 0;
    // Per slot: the ruler line is drawn on the plot; any full redraw wipes it.
    std::vector<bool> RulerDrawn = std::vector<bool>(1, false);
    // Per slot: the phase legend window belongs to this slot.
    std::vector<bool> LegendShown = std::vector<bool>(1, false);
    // Makes the window of a slot whose TrendForms entry is null.
    TrendFormFactory CreateForm;
};

// A free slot (>= 1): the first whose InUse is not true, or a new one at the
// end of every per-slot array.
std::int16_t AllocateTrendSlot(TrendWindowTable& table);

// The window of a slot, created through CreateForm when the entry is null;
// null when the slot does not exist or no window can be made.
TrendForm* TrendFormOf(TrendWindowTable& table, std::int16_t slot);

// The state of the slot's trend window; null when the slot does not exist or
// holds no open trend.
TrendWindowState* WindowInUse(TrendWindowTable& table, std::int16_t slot);

} // namespace tv
