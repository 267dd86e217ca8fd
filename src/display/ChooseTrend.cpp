/*
 * Lets the operator choose a trend from the view VIEWHELP. Form link 0 names the view, VL_ReadView
 * reads it, and frmSceltaViste shows it modally. Keyboard focus is then restored, and the choice
 * is read back: form link 0 must hold "C", and the code is the first field of the current view.
 */
#include "display/ChooseTrend.h"

#include "library/ReadView.h"
#include "platform/PendingEvents.h"
#include "platform/RunTimeError.h"
#include "shell/FormLinks.h"
#include "shell/MsgBox.h"
#include "sidewindows/frmSceltaViste.h"
#include "trenddata/FieldValues.h"
#include "trenddata/NewTrend.h"

#include <QApplication>
#include <QPointer>

namespace tv {

namespace {

const std::string ViewName = "VIEWHELP";

void ReportChooseError(int number, const std::string& description) {
    ReportError(number, description, "Gestione archivi", "GestMenu", "ChooseTrend");
}

std::optional<int> ChosenCode() {
    // Any text other than "C" in link 0 means nothing was chosen.
    if (ToText(VL_GetFormLink(0)) != "C")
        return std::nullopt;
    const std::vector<ViewField>& fields = CurrentView().ViewFields;
    try {
        // An empty field list is raised as a subscript error, so it is reported the same way as a
        // code that fails to convert.
        if (fields.empty())
            throw RunTimeError(rterr::SubscriptOutOfRange,
                               "The view " + CurrentView().ViewFile + " has no fields");
        return FieldInt16(fields.front().Value);
    } catch (const RunTimeError& error) {
        ReportChooseError(error.number(), error.what());
        return std::nullopt;
    }
}

// The window system does not always give the keyboard back to the window
// the list belongs to when the list closes; without this the frame's and the
// trend windows' shortcuts would wait for a click.
void GiveKeyboardBack(QWidget* owner, QWidget* focus) {
    if (owner == nullptr || !owner->isVisible())
        return;
    owner->activateWindow();
    if (focus != nullptr && focus->isVisible() && focus->window() == owner)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

std::optional<int> ChooseTrendCode(QWidget* owner) {
    VL_SetFormLink(ViewName, 0);
    const std::int16_t result = VL_ReadView();
    if (result != 0) {
        ReportChooseError(result, CurrentView().ReadError);
        return std::nullopt;
    }
    // The focus widget is captured before the list opens so it can be restored afterwards.
    ProcessPendingEvents();
    const QPointer<QWidget> focus = QApplication::focusWidget();
    {
        frmSceltaViste form(owner);
        if (form.Load())
            form.exec();
    }
    GiveKeyboardBack(owner, focus);
    return ChosenCode();
}

void ChooseTrend(QWidget* owner) {
    if (const std::optional<int> code = ChooseTrendCode(owner))
        NewTrend(static_cast<std::int16_t>(*code));
}

} // namespace tv
