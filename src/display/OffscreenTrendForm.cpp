/*
 * Keeps in memory what a trend window would show: two surfaces of the size given at construction,
 * plus caption and label texts in fixed arrays whose at() throws std::out_of_range for an index
 * outside them. The factory builds each form, tags it with its slot and the plot tag, and keeps
 * ownership in forms_.
 */
#include "display/OffscreenTrendForm.h"

namespace tv {

OffscreenTrendForm::OffscreenTrendForm(int width, int height)
    : picTrend_(width, height), picHide_(width, height) {}

void OffscreenTrendForm::SetLabel(int index, const std::string& text) {
    lblLabel_.at(index) = text;
}

void OffscreenTrendForm::SetTimeLabel(int index, const std::string& text) {
    lblData_.at(index) = text;
}

void OffscreenTrendForm::SetItemLabel(int index, const std::string& text) {
    lblItem_.at(index).text = text;
}

void OffscreenTrendForm::SetItemColors(int index, RgbColor fore, RgbColor back) {
    lblItem_.at(index).fore = fore;
    lblItem_.at(index).back = back;
}

TrendFormFactory OffscreenTrendForms::Factory() {
    return [this](std::int16_t slot) -> TrendForm* {
        auto form = std::make_unique<OffscreenTrendForm>(width_, height_);
        form->SetTag(std::to_string(slot));
        form->picTrend().SetTag(plotTag_);
        form->picHide().SetTag(plotTag_);
        OffscreenTrendForm* made = form.get();
        forms_.emplace_back(slot, std::move(form));
        return made;
    };
}

OffscreenTrendForm* OffscreenTrendForms::Form(std::int16_t slot) const {
    // Searches from the newest entry, so if a slot was made twice the latest form is returned;
    // nullptr if none.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        if (it->first == slot)
            return it->second.get();
    }
    return nullptr;
}

} // namespace tv
