#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace rt {

// Hashes any text alike, so a hash map keyed by std::string is searched by a string_view
// without making a string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace rt
