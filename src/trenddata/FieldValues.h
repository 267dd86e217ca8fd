#pragma once

#include "platform/Surface.h"
#include "platform/Variant.h"

#include <cstdint>
#include <string>

namespace tv {

// A database value with NULL replaced by the empty value: a NULL read into a
// number gives 0, into a text the empty text.
Variant NullToEmpty(const Variant& value);

// A column value (through NullToEmpty) converted as the field it is stored
// into: whole numbers rounded to the nearest, halves to the even neighbour.
// A value beyond the field's range raises RunTimeError (Overflow), a text
// that is no number RunTimeError (TypeMismatch).
std::int16_t FieldInt16(const Variant& value);
std::int32_t FieldInt32(const Variant& value);
double FieldDouble(const Variant& value);
std::string FieldText(const Variant& value);
// A colour column: a 32-bit number whose bytes are red, green and blue.
RgbColor FieldColor(const Variant& value);

} // namespace tv
