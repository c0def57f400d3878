#pragma once
#include <cstdint>
#include <vector>

#include "runtime/gpu/PagePixels.hpp"

struct SDL_Texture;

namespace rt::gpu {

class GpuContext;

// One SDL texture with straight alpha, the storage under one or more Texture rectangles. It
// keeps no copy of its pixels: after a device reset its owner fills it again.
class TexturePage {
 public:
  TexturePage(GpuContext& context, int pixelWidth, int pixelHeight);
  TexturePage(const TexturePage&) = delete;
  TexturePage& operator=(const TexturePage&) = delete;
  ~TexturePage();

  // Replaces every pixel; `pixels` are of the page's size.
  void upload(const PagePixels& pixels);
  // Replaces every pixel with straight-alpha pixels, rows of `stride` pixels.
  void uploadStraight(const std::uint32_t* pixels, int stride);

  int pixelWidth() const noexcept { return width_; }
  int pixelHeight() const noexcept { return height_; }
  SDL_Texture* handle() const noexcept { return handle_; }
  GpuContext* context() const noexcept { return context_; }
  // Changes with every upload and every reset, so copies made from the page know they are old.
  std::uint64_t generation() const noexcept { return generation_; }

 private:
  friend class GpuContext;
  void create();
  void checkFits(const PagePixels& pixels) const;
  std::vector<std::uint32_t> straightRows(const PagePixels& pixels) const;
  void clearRowsFrom(int top);
  void recreate();
  void release();

  GpuContext* context_;
  int width_;
  int height_;
  SDL_Texture* handle_ = nullptr;
  std::uint64_t generation_ = 0;
  // The rows from here down are transparent: an upload of fewer rows clears only the ones
  // above that the last upload wrote.
  int transparentFrom_ = 0;
};

}  // namespace rt::gpu
