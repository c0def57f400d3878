#pragma once
#include <cstdint>
#include <memory>

#include "runtime/display/ColorMatrixFilter.hpp"

struct SDL_Texture;

namespace rt::gpu {

class GpuContext;
class Texture;
class TexturePage;

// A texture's rectangle drawn through a colour-matrix filter on the CPU, kept until the filter,
// the texture or its pixels change. SDL's renderer cannot apply a colour matrix itself.
class FilteredCopy {
 public:
  FilteredCopy();
  ~FilteredCopy();
  // The filtered pixels of `texture`, as an SDL texture covering exactly its rectangle.
  SDL_Texture* get(const Texture& texture, const ColorMatrixFilter& filter);
  // Inline: most images never had a copy, and every change of texture asks.
  void release() {
    if (copy_) dropCopy();
    source_ = nullptr;
  }

 private:
  void dropCopy();  // where the page's type is complete
  std::unique_ptr<TexturePage> copy_;
  const TexturePage* source_ = nullptr;
  std::uint64_t sourceGeneration_ = 0;
  std::uint64_t copyGeneration_ = 0;
  double regionX_ = 0, regionY_ = 0, regionW_ = 0, regionH_ = 0;
  ColorMatrixFilter filter_;
};

}  // namespace rt::gpu
