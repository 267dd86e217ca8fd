#include "platform/print/PrintFonts.h"

#include "platform/QtSurface.h"
#include "platform/print/Twips.h"

#include <cmath>

namespace tv {

QFont PageQFont(const PrintFont& font) {
    RegisterFontSubstitutes();
    QFont qfont(QString::fromStdString(font.name));
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * TwipsPerPoint))));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    // Text is measured once, at composition, and drawn on devices of any
    // resolution: hinting for one of them would move the runs on the others.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

} // namespace tv
