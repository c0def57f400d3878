#pragma once
#include <string>

#include "runtime/geom/ArgbImage.hpp"

namespace rt::gpu {

// Writes pictures as PNG files (8-bit RGBA, straight alpha), for tests and for looking at
// what the game shows.
class PngFile {
 public:
  // `image` is premultiplied, as every rt::ArgbImage. Throws rt::Error naming the file.
  static void write(const ArgbImage& image, const std::string& path);
};

}  // namespace rt::gpu
