#include "trenddata/SqlLiteral.h"

#include "platform/DayNumber.h"
#include "platform/Format.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace tv {

namespace {

constexpr std::int16_t OdbcDbType = 20;

// A thousandth of a second short of the next second still writes that next
// second: the value is moved forward by a millionth of a day first. A day the
// calendar cannot write would leave a bare day number in the statement, which
// the engine refuses with a message about the literal; it is refused here
// with the limits named.
std::string DateLiteral(double value, std::int16_t dbType) {
    const double d = value + 0.000001;
    const double day = Int(d);
    if (!IsValidDayNumber(day))
        throw RunTimeError(rterr::Overflow, std::string("a date outside the dates the program "
                                                        "handles (01/01/0100 to ") +
                                                LastMomentText + ")");
    std::string text = day == 0 ? "" : Format(day, "mm/dd/yyyy");
    const double fraction = d - day;
    if (fraction != 0)
        text += " " + Format(fraction, "hh") + ":" + Format(fraction, "nn") + ":" +
                Format(fraction, "ss");
    const std::string quote = dbType == OdbcDbType ? "'" : "#";
    return quote + std::string(Trim(text)) + quote;
}

std::string TextLiteral(const std::string& value) {
    std::string doubled;
    for (const char c : value) {
        doubled += c;
        if (c == '\'')
            doubled += '\'';
    }
    return "'" + std::string(Trim(doubled)) + "'";
}

} // namespace

std::string SqlLiteral(const Variant& value, std::int16_t fieldType, std::int16_t dbType) {
    switch (fieldType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return std::string(Trim(ToText(value)));
    case 8:
        return DateLiteral(ToNumber(value), dbType);
    case 10:
    case 12:
        return TextLiteral(ToText(value));
    case 11:
        return ToText(value);
    default:
        return {};
    }
}

} // namespace tv
