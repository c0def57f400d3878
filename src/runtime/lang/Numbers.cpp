#include "runtime/lang/Numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

namespace rt {

std::uint32_t toUint32(double value) noexcept {
  if (value > -1.0 && value < 4294967296.0) return static_cast<std::uint32_t>(value);
  if (!std::isfinite(value)) return 0;
  constexpr double two32 = 4294967296.0;
  double wrapped = std::fmod(std::trunc(value), two32);
  if (wrapped < 0) wrapped += two32;
  return static_cast<std::uint32_t>(wrapped);
}

double roundHalfUp(double value) noexcept { return std::floor(value + 0.5); }

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

double readHex(std::string_view digits) {
  if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
  double value = 0;
  for (char c : digits) {
    int d = hexDigit(c);
    if (d < 0) return std::numeric_limits<double>::quiet_NaN();
    value = value * 16 + d;
  }
  return value;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An optional sign and at most 15 digits with at most one point among them, nothing around them:
// the digits make an exact integer and the point an exact power of ten, and a division of exact
// doubles rounds correctly, so the value is the one the general parser would give. Most numbers
// of a level file are such.
std::optional<double> plainDecimal(std::string_view text) {
  static constexpr double powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* c = text.data();
  const char* const end = c + text.size();
  const bool negative = c != end && *c == '-';
  if (c != end && (*c == '-' || *c == '+')) ++c;
  std::uint64_t digits = 0;
  int count = 0;
  const char* point = nullptr;
  for (; c != end; ++c) {
    const unsigned d = static_cast<unsigned char>(*c) - unsigned('0');
    if (d <= 9) {
      digits = digits * 10 + d;
      ++count;
    } else if (*c == '.' && !point) {
      point = c;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0 || count > 15) return std::nullopt;
  double magnitude = static_cast<double>(digits);
  if (point) magnitude /= powersOfTen[end - point - 1];
  return negative ? -magnitude : magnitude;
}

// [digits][.digits][(e|E)[sign]digits], with at least one mantissa digit.
bool isDecimal(std::string_view s) {
  std::size_t i = 0, n = s.size(), mantissa = 0;
  while (i < n && isDigit(s[i])) ++i, ++mantissa;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++mantissa;
  }
  if (mantissa == 0) return false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < n && isDigit(s[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == n;
}

// Kept out of line, so that reading a plain number needs no stack frame.
__attribute__((noinline)) double generalNumber(std::string_view text) noexcept {
  std::string_view s = trimmed(text);
  if (s.empty()) return 0;
  double sign = 1;
  std::string_view body = s;
  if (body.front() == '+' || body.front() == '-') {
    if (body.front() == '-') sign = -1;
    body.remove_prefix(1);
  }
  if (body == "Infinity") return sign * std::numeric_limits<double>::infinity();
  if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
    return sign * readHex(body.substr(2));
  if (!isDecimal(body)) return std::numeric_limits<double>::quiet_NaN();
  // Both round correctly; strtod, which needs a copy ended by a NUL, is left for what
  // from_chars refuses (values past the range, which strtod makes infinite or 0).
  double value = 0;
  const auto [end, failure] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (failure == std::errc{} && end == body.data() + body.size()) return sign * value;
  std::string copy(body);
  return sign * std::strtod(copy.c_str(), nullptr);
}

}  // namespace

double textToNumber(std::string_view text) noexcept {
  if (const std::optional<double> plain = plainDecimal(text)) return *plain;
  return generalNumber(text);
}

std::int32_t textToInt(std::string_view text) noexcept { return toInt32(textToNumber(text)); }
std::uint32_t textToUint(std::string_view text) noexcept { return toUint32(textToNumber(text)); }

std::string numberToText(std::int64_t value) { return std::to_string(value); }

std::string numberToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";

  // Shortest round-trip digits in scientific form: d[.ddd]e±XX.
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
  std::string out;
  if (sci.front() == '-') {
    out.push_back('-');
    sci.remove_prefix(1);
  }
  std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  int k = static_cast<int>(digits.size());
  int n = exponent + 1;  // value = 0.digits × 10^n

  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(n));
    out.push_back('.');
    out += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    out.push_back('e');
    out.push_back(n - 1 >= 0 ? '+' : '-');
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

}  // namespace rt
