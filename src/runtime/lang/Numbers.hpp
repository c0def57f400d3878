#pragma once
// The original runtime's number and text conversions, in one place.
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// A real stored into a 32-bit integer: truncated toward zero, wrapped modulo 2^32.
// NaN and infinities give 0.
std::uint32_t toUint32(double value) noexcept;
// Inline: every bounds refresh and grid filing converts several reals, nearly all in range.
inline std::int32_t toInt32(double value) noexcept {
  // NaN fails both tests.
  if (value > -2147483649.0 && value < 2147483648.0) return static_cast<std::int32_t>(value);
  return static_cast<std::int32_t>(toUint32(value));
}

// "Rounded to the nearest integer": halves go up, toward +infinity.
double roundHalfUp(double value) noexcept;

// Text to real: blanks around the number are ignored, an empty text is 0, "0x" hex with an
// optional sign, "Infinity" with an optional sign; anything else is NaN.
double textToNumber(std::string_view text) noexcept;
// Text to integer: the real reading, then toInt32 (so a text that is no number gives 0).
std::int32_t textToInt(std::string_view text) noexcept;
std::uint32_t textToUint(std::string_view text) noexcept;

// Shortest text that reads back to the same real: no "-0", no trailing ".0",
// exponent form below 1e-6 and from 1e21 on ("1e+21", "1.5e-7").
std::string numberToText(double value);
std::string numberToText(std::int64_t value);
inline std::string numberToText(std::int32_t value) { return numberToText(static_cast<std::int64_t>(value)); }
inline std::string numberToText(std::uint32_t value) {
  return numberToText(static_cast<std::int64_t>(value));
}

}  // namespace rt
