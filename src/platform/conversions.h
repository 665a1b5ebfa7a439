#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kadrimo {

// Shortest decimal form: "-32768" to "32767", no padding, no separators.
std::u16string IntToText(std::int16_t value);

// Reads a decimal number. Never throws. White space at both ends (ASCII and
// U+3000) is ignored; empty or blank text reads 0. Full-width digits, plus,
// minus and full stop read like their ASCII forms. Anything else that is not
// a whole decimal number reads NaN; a number beyond double range reads as
// plus or minus infinity.
double TextToReal(std::u16string_view text);

// Nearest integer, ties to even. NaN gives -32768; values outside the 16-bit
// range saturate to -32768 or 32767.
std::int16_t RoundToInt16(double value);

// Toward zero, saturating like RoundToInt16.
std::int16_t TruncToInt16(double value);

// 16-bit sum that stops at the range limits instead of wrapping.
std::int16_t SaturatingAdd(std::int16_t value, std::int16_t step);

}  // namespace kadrimo
