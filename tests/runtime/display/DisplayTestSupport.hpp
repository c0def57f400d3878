#pragma once
#include <malloc.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "runtime/display/BitmapData.hpp"
#include "runtime/lang/Error.hpp"

namespace display_test {

// Where the tests leave the pictures they render, to be looked at.
inline std::string outputPath(const std::string& name) {
  std::filesystem::create_directories(KOVRA_TEST_OUTPUT);
  return std::string(KOVRA_TEST_OUTPUT) + "/" + name;
}

inline std::string errorOf(auto&& f) {
  try {
    f();
  } catch (const rt::Error& e) {
    return e.what();
  }
  return "no error";
}

// Channels of a straight ARGB pixel, for readable comparisons.
inline int alphaOf(std::uint32_t argb) { return int(argb >> 24); }
inline int redOf(std::uint32_t argb) { return int((argb >> 16) & 0xFF); }
inline int greenOf(std::uint32_t argb) { return int((argb >> 8) & 0xFF); }
inline int blueOf(std::uint32_t argb) { return int(argb & 0xFF); }

// While it lives, new heap memory comes filled with a nonzero byte (glibc's malloc; a no-op
// under the sanitizers), so a pixel that nothing cleared shows instead of reading as zero.
struct GarbageInNewMemory {
  GarbageInNewMemory() { mallopt(M_PERTURB, 0x5A); }
  ~GarbageInNewMemory() { mallopt(M_PERTURB, 0); }
  GarbageInNewMemory(const GarbageInNewMemory&) = delete;
  GarbageInNewMemory& operator=(const GarbageInNewMemory&) = delete;
};

}  // namespace display_test
