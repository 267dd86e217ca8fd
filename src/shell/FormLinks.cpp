/*
 * Reads and writes Env().Startup.FormLinks by index. A write past the end grows the vector with
 * empty Variants and a negative index is ignored; a read out of range shows a warning box and
 * returns an empty Variant.
 */
#include "shell/FormLinks.h"

#include "shell/Environment.h"
#include "shell/MsgBox.h"
#include "shell/Translate.h"

namespace tv {

void VL_SetFormLink(const Variant& value, int index) {
    if (index < 0)
        return;
    std::vector<Variant>& links = Env().Startup.FormLinks;
    if (static_cast<size_t>(index) >= links.size())
        links.resize(static_cast<size_t>(index) + 1);
    links[static_cast<size_t>(index)] = value;
}

Variant VL_GetFormLink(int index) {
    const std::vector<Variant>& links = Env().Startup.FormLinks;
    if (index < 0 || static_cast<size_t>(index) >= links.size()) {
        VL_FMsgBox(Translate("Indice GetFormLinkInesistente"), 48, "", ShowBox);
        return {};
    }
    return links[static_cast<size_t>(index)];
}

} // namespace tv
