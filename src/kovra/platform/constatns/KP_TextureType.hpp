#pragma once
#include <string_view>

// Texture quality names.
class KP_TextureType {
 public:
  KP_TextureType() = delete;

  static constexpr std::string_view LD = "ld";
  static constexpr std::string_view SD = "sd";
  static constexpr std::string_view HD = "hd";

  // The quality for a GPU context profile name (exact match); an unknown profile gets LD.
  static constexpr std::string_view getTypeByProfile(std::string_view profile) noexcept {
    if (profile == "baselineConstrained") return SD;
    if (profile == "baselineExtended") return HD;
    return LD;
  }
};
