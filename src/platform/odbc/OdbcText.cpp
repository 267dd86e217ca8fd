/*
 * Converts between the UTF-8 strings used elsewhere and the UTF-16 text of the driver manager's
 * wide calls, going through QString both ways.
 */
#include "platform/odbc/OdbcText.h"

#include <QString>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use UTF-16");

namespace tv::odbc {

std::u16string ToWide(const std::string& utf8) {
    return QString::fromStdString(utf8).toStdU16String();
}

std::string FromWide(const SQLWCHAR* text, std::size_t length) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text),
                              static_cast<qsizetype>(length))
        .toStdString();
}

} // namespace tv::odbc
