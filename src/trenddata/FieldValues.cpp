/*
 * Converts database column values into the types of record fields, turning NULL into the empty
 * value first. It raises RunTimeError where a value cannot be stored.
 */
#include "trenddata/FieldValues.h"

#include "platform/RunTimeError.h"

#include <cmath>
#include <limits>

namespace tv {

Variant NullToEmpty(const Variant& value) {
    if (IsNull(value))
        return std::string();
    return value;
}

double FieldDouble(const Variant& value) {
    const Variant filled = NullToEmpty(value);
    const auto* text = std::get_if<std::string>(&filled);
    // Non-text values and the empty text go straight to ToNumber; only non-empty text is parsed.
    if (!text || text->empty())
        return ToNumber(filled);
    const std::optional<double> number = TextToNumber(*text);
    if (!number)
        throw RunTimeError(rterr::TypeMismatch, "Type mismatch: '" + *text + "' is not a number");
    return *number;
}

namespace {

template <class Integer> Integer RoundedField(const Variant& value) {
    const double number = std::nearbyint(FieldDouble(value));
    // The test is negated so that NaN, which fails both comparisons, also raises Overflow.
    // Example: 32767.5 rounds to the even 32768, one past the int16 maximum.
    if (!(number >= std::numeric_limits<Integer>::min() &&
          number <= std::numeric_limits<Integer>::max()))
        throw RunTimeError(rterr::Overflow,
                           "Overflow: " + ToText(value) + " does not fit its field");
    return static_cast<Integer>(number);
}

} // namespace

std::int16_t FieldInt16(const Variant& value) {
    return RoundedField<std::int16_t>(value);
}

std::int32_t FieldInt32(const Variant& value) {
    return RoundedField<std::int32_t>(value);
}

std::string FieldText(const Variant& value) {
    return ToText(NullToEmpty(value));
}

RgbColor FieldColor(const Variant& value) {
    return static_cast<RgbColor>(FieldInt32(value));
}

} // namespace tv
