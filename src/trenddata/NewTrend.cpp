/*
 * Opens a stored trend in a new window slot. NewTrend finds TRENDH in the table list, opens its
 * database and reads the trend definition into a fresh TrendWindowState. It gives the state an
 * eight-hour time window ending now, stores it in the allocated slot and shows the form through
 * ShowTrendWindow. Database and run-time errors, and a window that cannot be made, go through
 * Failure, which records the error and shows the error box.
 */
#include "trenddata/NewTrend.h"

#include "platform/Database.h"
#include "platform/DayNumber.h"
#include "platform/PendingEvents.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/TableDatabase.h"
#include "shell/TableList.h"
#include "shell/Translate.h"
#include "trenddata/TrendDefinition.h"

namespace tv {

namespace {

// Times are day numbers, so a third of a day is eight hours. The value serves both as the initial
// span and as InitialStartTime's offset.
constexpr double EightHours = 1.0 / 3.0;
const char* const AreaTitle = "Gestione Visualizzazione Trend";

// Failure to make a window for a slot.
constexpr int NoWindowError = 3000;

void SetTag(TrendWindowTable& table, std::int16_t slot, const std::string& tag) {
    if (TrendForm* form = table.TrendForms[static_cast<std::size_t>(slot)])
        form->SetTag(tag);
}

// Counts the window in, makes it the active one and shows it. While it is
// built, the window active before keeps quiet (tag "0"). Returns false, with
// the table as it was, when no window can be made.
bool ShowTrendWindow(TrendWindowTable& table, std::int16_t slot) {
    const std::int16_t count = table.OpenWindowCount;
    // A slot beyond the current count raises the count to the slot; otherwise the count grows by
    // one. Count 2 with slot 5 gives 5; count 4 with slot 3 gives 5.
    table.OpenWindowCount = slot > count ? slot : static_cast<std::int16_t>(count + 1);
    const std::int16_t previous = table.ActiveWindow;
    // The previous window's tag goes back to its own slot number afterwards on both the success
    // and the failure path.
    if (previous > 0)
        SetTag(table, previous, "0");
    table.ActiveWindow = slot;
    TrendForm* form = TrendFormOf(table, slot);
    if (!form) {
        // Restoring the count and the active window leaves the table as it was when no form exists
        // for the slot.
        table.OpenWindowCount = count;
        table.ActiveWindow = previous;
        if (previous > 0)
            SetTag(table, previous, std::to_string(previous));
        return false;
    }
    const TrendWindowState& state = table.TrendWindows[static_cast<std::size_t>(slot)];
    form->SetCaption("Trend n. " + std::to_string(slot) + " - " + state.TrendName);
    form->SetLabel(2, "View <" + state.TrendName + ">");
    // Form item index j is zero-based while Sources and Pens are indexed from 1, hence j + 1. Pens
    // that are not logged curves get neither colours nor a label.
    for (int j = 0; j < state.Layout.PenCount; ++j) {
        if (state.Sources[j + 1].ElabType != ElabLoggedCurve)
            continue;
        form->SetItemColors(j, state.Layout.Pens[j + 1].Color, state.Layout.BackColor);
        form->SetItemLabel(j, state.Sources[j + 1].PvName.Trimmed());
    }
    if (previous > 0)
        SetTag(table, previous, std::to_string(previous));
    form->ShowMaximized();
    return true;
}

NewTrendResult Failure(const TableEntry& entry, int number, const std::string& description) {
    // Failed results carry slot 0. The box names the entry's database, with its DbName trimmed.
    RecordError(number, description, AreaTitle, "GestMenu", "NewTrend");
    VL_FMsgBox(Translate("Impossibile accedere alla sorgente dati ODBC") + " <" +
                   std::string(Trim(entry.DbName)) + ">.",
               48, Translate(AreaTitle), LogToErrors | ShowBox | LogErrorRecord, "",
               "GestMenu - NewTrend()");
    return {NewTrendResult::Outcome::Failed, 0, number, description};
}

} // namespace

double InitialStartTime(double now) {
    // Eight hours are subtracted, the time is turned into seconds and Int is applied, so the start
    // falls on a whole second before dividing back into days.
    return Int((now - EightHours) * 86400) / 86400;
}

NewTrendResult NewTrend(std::int16_t code) {
    Environment& env = Env();
    TrendWindowTable& table = env.Trends;
    const std::int16_t slot = AllocateTrendSlot(table);
    HourglassPointer hourglass;
    const std::int16_t index = FindTable("TRENDH");
    // Without TRENDH in the table list, nothing is opened and no error box is shown.
    if (index < 0)
        return {NewTrendResult::Outcome::NotListed, 0, 0, {}};
    const TableEntry entry = env.TableList[static_cast<std::size_t>(index)];
    try {
        std::unique_ptr<Database> db = OpenTableDatabase(entry, true);
        TrendWindowState state;
        // A code the database does not have closes the database and returns NotFound with no
        // message.
        if (!ReadTrendDefinition(*db, code, env.App.RecordsetOptions, state)) {
            db->Close();
            return {NewTrendResult::Outcome::NotFound, 0, 0, {}};
        }
        state.Layout.StartTime = InitialStartTime(Now());
        state.Layout.Span = EightHours;
        // The state must be in the table before ShowTrendWindow, which reads the caption, name and
        // pens from there.
        table.TrendWindows[static_cast<std::size_t>(slot)] = std::move(state);
        if (!ShowTrendWindow(table, slot)) {
            // Clearing InUse gives the slot back when its window could not be made.
            table.TrendWindows[static_cast<std::size_t>(slot)].InUse = false;
            db->Close();
            return Failure(entry, NoWindowError,
                           "The window of trend " + std::to_string(code) + " could not be made");
        }
        db->Close();
        return {NewTrendResult::Outcome::Opened, slot, 0, {}};
    } catch (const DbError& error) {
        return Failure(entry, error.number(), error.what());
    } catch (const RunTimeError& error) {
        return Failure(entry, error.number(), error.what());
    }
}

} // namespace tv
