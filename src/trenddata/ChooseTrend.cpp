/*
 * Reads the list view, shows the selection window and takes the chosen trend's code from the
 * view's first field. Every failure on the way is reported through ReportChooseError and gives no
 * code.
 */
#include "trenddata/ChooseTrend.h"

#include "library/ReadView.h"
#include "platform/PendingEvents.h"
#include "platform/RunTimeError.h"
#include "shell/FormLinks.h"
#include "shell/MsgBox.h"
#include "sidewindows/frmSceltaViste.h"
#include "trenddata/FieldValues.h"
#include "trenddata/NewTrend.h"

namespace tv {

namespace {

const std::string ViewName = "VIEWHELP";

void ReportChooseError(int number, const std::string& description) {
    ReportError(number, description, "Gestione archivi", "GestMenu", "ChooseTrend");
}

std::optional<int> ChosenCode() {
    // Only when form link 0 reads "C" afterwards is a choice taken.
    if (ToText(VL_GetFormLink(0)) != "C")
        return std::nullopt;
    const std::vector<ViewField>& fields = CurrentView().ViewFields;
    try {
        // A view without fields is reported like any other conversion error.
        if (fields.empty())
            throw RunTimeError(rterr::SubscriptOutOfRange,
                               "The view " + CurrentView().ViewFile + " has no fields");
        // FieldInt16 throws a RunTimeError for a value it cannot convert; that is reported, not
        // passed on.
        return FieldInt16(fields.front().Value);
    } catch (const RunTimeError& error) {
        ReportChooseError(error.number(), error.what());
        return std::nullopt;
    }
}

} // namespace

std::optional<int> ChooseTrendCode() {
    // The link names the view VL_ReadView reads.
    VL_SetFormLink(ViewName, 0);
    const std::int16_t result = VL_ReadView();
    // A nonzero result is the error number, reported with the view's own error text.
    if (result != 0) {
        ReportChooseError(result, CurrentView().ReadError);
        return std::nullopt;
    }
    // Pending events are handled before the modal window opens.
    ProcessPendingEvents();
    frmSceltaViste form;
    if (form.Load())
        form.exec();
    return ChosenCode();
}

void ChooseTrend() {
    if (const std::optional<int> code = ChooseTrendCode())
        NewTrend(static_cast<std::int16_t>(*code));
}

} // namespace tv
