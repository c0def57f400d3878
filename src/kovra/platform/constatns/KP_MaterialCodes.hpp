#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The 52-letter alphabet in which a tile code writes a number from 0 to 51 as one letter:
// "a" to "z" are 0 to 25, "A" to "Z" are 26 to 51.
class KP_MaterialCodes {
 public:
  KP_MaterialCodes() = delete;

  static constexpr std::string_view a = "a", b = "b", c = "c", d = "d", e = "e", f = "f", g = "g", h = "h",
                                    i = "i", j = "j", k = "k", l = "l", m = "m", n = "n", o = "o", p = "p",
                                    q = "q", r = "r", s = "s", t = "t", u = "u", v = "v", w = "w", x = "x",
                                    y = "y", z = "z";
  static constexpr std::string_view A = "A", B = "B", C = "C", D = "D", E = "E", F = "F", G = "G", H = "H",
                                    I = "I", J = "J", K = "K", L = "L", M = "M", N = "N", O = "O", P = "P",
                                    Q = "Q", R = "R", S = "S", T = "T", U = "U", V = "V", W = "W", X = "X",
                                    Y = "Y", Z = "Z";

  // The letter of an index 0 to 51; none for any other index.
  static std::optional<std::string_view> getCode(std::int32_t index) noexcept {
    if (index < 0 || index >= COUNT) return std::nullopt;
    return CODES.substr(static_cast<std::size_t>(index), 1);
  }

  // The index of a one-letter text; 0, as for "a", for anything else.
  static std::int32_t getIndex(std::string_view code) noexcept {
    const std::optional<std::int32_t> index = find(code);
    return index ? *index : 0;
  }

  // The index of a one-letter text, or none when the text is not one letter of the alphabet.
  static std::optional<std::int32_t> find(std::string_view code) noexcept {
    if (code.size() != 1) return std::nullopt;
    const std::int8_t at = INDEXES[static_cast<unsigned char>(code[0])];
    if (at < 0) return std::nullopt;
    return at;
  }

 private:
  static constexpr std::int32_t COUNT = 52;
  static constexpr std::string_view CODES = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Each tile of a level decodes its letters: one look-up per letter rather than a search.
  static constexpr std::array<std::int8_t, 256> INDEXES = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < CODES.size(); ++i)
      table[static_cast<unsigned char>(CODES[i])] = static_cast<std::int8_t>(i);
    return table;
  }();
};
