#pragma once

#include "platform/Variant.h"

namespace tv {

// The process-wide mailbox between windows; index 0 with value 2 aborts
// start-up, and the view chooser leaves its choice here.
void VL_SetFormLink(const Variant& value, int index = 0);
Variant VL_GetFormLink(int index = 0);

} // namespace tv
