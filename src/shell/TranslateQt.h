#pragma once

#include "shell/Translate.h"

#include <QString>

#include <string>

namespace tv {

// A text for a window or a control, in the operator's language.
inline QString Tr(const std::string& text) {
    return QString::fromStdString(Translate(text));
}

} // namespace tv
