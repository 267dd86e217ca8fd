#pragma once

#include "platform/Format.h"
#include "shell/SystemConfig.h"

namespace tv {

// The Format engine's settings for a set of regional settings.
FormatSettings RegionalFormat(const IntlSettings& intl);

} // namespace tv
