#pragma once

#include "platform/print/PrintDocument.h"

#include <QFont>

namespace tv {

// The Qt font of a page font, sized in twips: drawn on a painter whose unit
// is the twip, it has the size in points the font asks for. "Arial" is
// drawn with the metric-compatible font of the system.
QFont PageQFont(const PrintFont& font);

} // namespace tv
