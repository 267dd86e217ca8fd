#pragma once

#include "platform/Variant.h"

#include <cstdint>
#include <string_view>

namespace tv {

// The number a text starts with: leading blanks skipped, then an optional
// sign, digits with an optional "." and decimals, and an optional exponent
// ("E" or "D", optional sign, digits). Reading stops at the first character
// that cannot continue the number; a text that starts with none gives 0.
// "12abc" is 12, "-3.5e2x" is -350, "abc" and "" are 0.
double LeadingNumber(std::string_view text);

// The value rounded to the nearest whole number, halves to the even one
// (2.5 gives 2, 3.5 gives 4). Raises RunTimeError (Overflow) outside the
// 16-bit range.
std::int16_t RoundToInt16(double value);
// The same within the 32-bit range.
std::int32_t RoundToInt32(double value);

// A database or link value as a 16-bit number: a number or a numeric text
// rounded as RoundToInt16. Raises RunTimeError: InvalidUseOfNull for null,
// TypeMismatch for a text that is not a number, Overflow out of range.
std::int16_t VariantToInt16(const Variant& value);

} // namespace tv
