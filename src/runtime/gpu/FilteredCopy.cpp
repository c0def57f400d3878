/*
 * Keeps a filtered copy of a texture's rectangle on a page of its own. get compares what the copy
 * was made from with the present request and returns the stored texture on a match; otherwise it
 * reads the pixels back, filters and uploads them, and records the new key.
 */
#include "runtime/gpu/FilteredCopy.hpp"

#include "runtime/gpu/ColorAdjust.hpp"
#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/Texture.hpp"
#include "runtime/gpu/TexturePage.hpp"

namespace rt::gpu {

FilteredCopy::FilteredCopy() = default;
FilteredCopy::~FilteredCopy() = default;

void FilteredCopy::dropCopy() { copy_.reset(); }

SDL_Texture* FilteredCopy::get(const Texture& texture, const ColorMatrixFilter& filter) {
  const TexturePage& page = texture.page();
  GpuContext* context = page.context();
  // A page can outlive its context, which clears this pointer when destroyed; there is no renderer
  // to read from then.
  if (!context) return nullptr;
  const Rectangle& r = texture.pixelRegion();
  bool fresh = copy_ && copy_->handle() && source_ == &page && sourceGeneration_ == page.generation() &&
               copyGeneration_ == copy_->generation() && regionX_ == r.x && regionY_ == r.y &&
               regionW_ == r.width && regionH_ == r.height && filter_.matrix == filter.matrix;
  if (fresh) return copy_->handle();

  ArgbImage pixels = context->readTextureStraight(texture);
  for (auto& p : pixels.pixels) p = ColorAdjust::apply(filter, p);
  if (!copy_ || copy_->context() != context || copy_->pixelWidth() != pixels.width ||
      copy_->pixelHeight() != pixels.height)
    copy_ = std::make_unique<TexturePage>(*context, pixels.width, pixels.height);
  copy_->uploadStraight(pixels.pixels.data(), pixels.stride);
  source_ = &page;
  sourceGeneration_ = page.generation();
  // Taken after the upload, so a change of generation made by the upload itself does not make the
  // copy look stale.
  copyGeneration_ = copy_->generation();
  regionX_ = r.x, regionY_ = r.y, regionW_ = r.width, regionH_ = r.height;
  filter_ = filter;
  return copy_->handle();
}

}  // namespace rt::gpu
