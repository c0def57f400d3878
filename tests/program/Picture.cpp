/*
 * Decodes an image file with stb_image and packs its pixels row by row, the order in which at()
 * indexes them.
 */
#include "program/Picture.hpp"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace programtest {

Picture Picture::read(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &picture.width_, &picture.height_, &channels, 3);
  if (!data) return Picture{};
  const int pixels = picture.width_ * picture.height_;
  picture.rgb_.reserve(static_cast<std::size_t>(pixels));
  // The 3 asked of stbi_load makes it three bytes a pixel: 0x10, 0x20, 0x30 become 0x102030.
  for (int i = 0; i < pixels; ++i)
    picture.rgb_.push_back((std::uint32_t(data[3 * i]) << 16) | (std::uint32_t(data[3 * i + 1]) << 8) |
                           data[3 * i + 2]);
  stbi_image_free(data);
  return picture;
}

}  // namespace programtest
