/*
 * Keeps the process's single ViewSettings, built on first use.
 */
#include "library/ViewSettings.h"

namespace tv {

ViewSettings& CurrentView() {
    static ViewSettings view;
    return view;
}

} // namespace tv
