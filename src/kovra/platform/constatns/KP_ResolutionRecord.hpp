#pragma once
#include <cstdint>
#include <string_view>

// A device screen: size in pixels, pixels per inch, and an aspect-ratio label that is not
// derived from the size.
struct KP_ResolutionRecord {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t dpi = 0;
  std::string_view aspectRatio;
};
