#pragma once

#include <string_view>

namespace tv {

// The number a text starts with: leading blanks skipped, then an optional
// sign, digits with an optional "." and decimals, and an optional exponent
// ("E" or "D", optional sign, digits). Reading stops at the first character
// that cannot continue the number; a text that starts with none gives 0.
// "12abc" is 12, "-3.5e2x" is -350, "abc" and "" are 0.
double LeadingNumber(std::string_view text);

} // namespace tv
