/*
 * Compares texts without regard to case, using an ASCII fast path and falling back to Qt's Unicode
 * comparison.
 */
#include "platform/TextCase.h"

#include <QString>

#include <algorithm>

namespace tv {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool EqualNoCase(std::string_view a, std::string_view b) {
    // Names are nearly always plain ASCII; only the others need Unicode case folding.
    if (IsAscii(a) && IsAscii(b)) {
        // The sizes are checked first because std::equal reads as many bytes of b as a has.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(),
                          [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
    }
    // If either text has a byte of 0x80 or above, both are decoded from UTF-8 and compared by
    // QString, ignoring case.
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())),
                        Qt::CaseInsensitive) == 0;
}

} // namespace tv
