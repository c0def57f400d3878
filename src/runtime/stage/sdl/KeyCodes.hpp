#pragma once
#include <cstdint>

namespace rt {

// The runtime's key codes for SDL's key symbols.
class KeyCodes {
 public:
  // 0 for a key the runtime has no code for.
  static std::uint32_t fromSdl(std::int32_t sdlKey) noexcept;
  // The character a key types without modifiers, or 0.
  static std::uint32_t charCodeFromSdl(std::int32_t sdlKey) noexcept;
};

}  // namespace rt
