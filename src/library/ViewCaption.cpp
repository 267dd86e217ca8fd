#include "library/ViewCaption.h"

#include <QString>

namespace tv {

namespace {

bool IsBlankOrControl(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control;
}

} // namespace

std::string NormaliseCaption(std::string_view caption) {
    const QString text = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    bool pendingBlank = false;
    for (const QChar c : text) {
        if (IsBlankOrControl(c)) {
            // Blanks and control characters separate words; one blank is
            // written only once the next word begins, so runs shrink to one
            // and nothing leads or trails.
            pendingBlank = !result.isEmpty();
            wordStart = true;
            continue;
        }
        if (pendingBlank)
            result += u' ';
        pendingBlank = false;
        result += wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return result.toStdString();
}

} // namespace tv
