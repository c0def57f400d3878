#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rt {

// FNV-1a over the text's bytes: quick for the short names a registry is keyed by, and
// transparent, so a map keyed by std::string is searched by a string_view without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }
};

}  // namespace rt
