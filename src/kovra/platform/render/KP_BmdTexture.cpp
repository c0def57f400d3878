/*
 * Makes, copies and releases single art frames, each owning its bitmap.
 */
#include "kovra/platform/render/KP_BmdTexture.hpp"

#include "runtime/lang/NoDestroy.hpp"

const KP_BmdTexture& KP_BmdTexture::EMPTY_FRAME() {
  static rt::NoDestroy<KP_BmdTexture> frame(std::make_unique<rt::BitmapData>(1, 1, 0xFFFFFFFFu),
                                            rt::Rectangle{0, 0, 1, 1});
  return *frame;
}

void KP_BmdTexture::destroy() noexcept {
  if (bitmapData) bitmapData->dispose();
  bitmapData.reset();
  rect.reset();
}

std::unique_ptr<KP_BmdTexture> KP_BmdTexture::clone() const {
  auto copy = std::make_unique<KP_BmdTexture>(bitmapData ? bitmapData->clone() : nullptr, rt::Rectangle{});
  // The constructor needs a rectangle, so the real one is set here; the clone of a destroyed frame
  // then has none either.
  copy->rect = rect;
  return copy;
}
