/*
 * Converts a premultiplied picture to straight RGBA bytes in memory, then streams them through
 * libpng to a file. The work is split so that writeRows(), where libpng may jump, handles only
 * plain pointers and numbers, while write() owns the buffer and the file and turns failures into
 * exceptions.
 */
#include "runtime/gpu/PngFile.hpp"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "runtime/gpu/StraightAlpha.hpp"
#include "runtime/lang/Error.hpp"

namespace rt::gpu {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::vector<unsigned char> rgbaRows(const ArgbImage& image) {
  std::vector<unsigned char> rows(static_cast<std::size_t>(image.width) * image.height * 4);
  std::size_t o = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint32_t p = StraightAlpha::fromPremultiplied(image.at(x, y));
      // From 0xAARRGGBB to the byte order R, G, B, A: 0xFF102030 is stored as 10 20 30 FF.
      rows[o++] = static_cast<unsigned char>(p >> 16);
      rows[o++] = static_cast<unsigned char>(p >> 8);
      rows[o++] = static_cast<unsigned char>(p);
      rows[o++] = static_cast<unsigned char>(p >> 24);
    }
  return rows;
}

// libpng reports errors by longjmp; this keeps the jump away from C++ objects.
bool writeRows(std::FILE* file, int width, int height, const unsigned char* data) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A later libpng error returns here with a nonzero value, so this branch cleans up for every
  // call below.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The offset is computed as size_t, since height * width * 4 can exceed an int.
  for (int y = 0; y < height; ++y)
    png_write_row(png, data + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void PngFile::write(const ArgbImage& image, const std::string& path) {
  if (image.empty()) throw Error(path + ": cannot write an empty picture as PNG");
  // Converted before the file is opened, so running out of memory here does not truncate an
  // existing file.
  std::vector<unsigned char> rows = rgbaRows(image);
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw Error(path + ": cannot open the file for writing");
  if (!writeRows(file.get(), image.width, image.height, rows.data()))
    throw Error(path + ": writing the PNG failed");
  // Closed by hand because buffered bytes may only fail to be written now; release() keeps the
  // deleter from closing it twice.
  if (std::fclose(file.release()) != 0) throw Error(path + ": writing the PNG failed");
}

}  // namespace rt::gpu
