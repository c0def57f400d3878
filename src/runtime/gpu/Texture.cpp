/*
 * Makes textures in two ways: fromImage creates a page and fills it, and region cuts a rectangle
 * out of an existing texture. Both share the page through a shared_ptr, so a page lives as long as
 * any texture on it. Callers work in points, while the stored rectangle is in page pixels.
 */
#include "runtime/gpu/Texture.hpp"

#include <cmath>

#include "runtime/gpu/GpuContext.hpp"
#include "runtime/gpu/TexturePage.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt::gpu {

// Defined only in this source file, so other code cannot build the tag and has to use the
// factories, while make_shared can still reach the public constructor.
struct Texture::Private {};

namespace {

std::string text(double v) { return numberToText(v); }

}  // namespace

Texture::Texture(const Private&, std::shared_ptr<TexturePage> page, Rectangle pixelRegion, double scale,
                 bool ownsPage)
    : page_(std::move(page)), pixelRegion_(pixelRegion), scale_(scale), ownsPage_(ownsPage) {}

std::shared_ptr<Texture> Texture::fromImage(GpuContext& context, const PagePixels& image, double scale) {
  // Written as a negated comparison so that NaN fails too; infinity passes it and needs the second
  // test.
  if (!(scale > 0) || !std::isfinite(scale))
    throw Error("Texture: scale must be positive, not " + text(scale));
  auto page = std::make_shared<TexturePage>(context, image.width(), image.height());
  page->upload(image);
  return std::make_shared<Texture>(Private{}, std::move(page),
                                   Rectangle{0, 0, double(image.width()), double(image.height())}, scale,
                                   true);
}

std::shared_ptr<Texture> Texture::region(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                         std::optional<Rectangle> frame, Point pivot) {
  if (!parent) throw Error("Texture: a region needs a parent texture");
  double s = parent->scale_;
  // At scale 2, a parent starting at pixel (100, 40) and a region of (10, 5, 20, 20) points give
  // pixels (120, 50, 40, 40). Adding the parent's corner lets regions be cut from regions.
  Rectangle pixels{parent->pixelRegion_.x + region.x * s, parent->pixelRegion_.y + region.y * s,
                   region.width * s, region.height * s};
  const Rectangle& outer = parent->pixelRegion_;
  // Absorbs rounding when a caller has divided pixels by the scale and they are multiplied back
  // here.
  const double slack = 1e-6;
  if (!(region.width > 0) || !(region.height > 0) || region.x < -slack || region.y < -slack ||
      pixels.right() > outer.right() + slack || pixels.bottom() > outer.bottom() + slack)
    throw Error("Texture: the region " + text(region.x) + ", " + text(region.y) + ", " + text(region.width) +
                " by " + text(region.height) + " does not lie inside its texture of " +
                text(parent->width()) + " by " + text(parent->height()));
  if (frame && (!(frame->width > 0) || !(frame->height > 0)))
    throw Error("Texture: a frame must have a positive size");
  auto texture = std::make_shared<Texture>(Private{}, parent->page_, pixels, s, false);
  texture->frame_ = frame;
  texture->pivot_ = pivot;
  return texture;
}

void Texture::refill(const PagePixels& image) {
  if (!ownsPage_)
    throw Error("Texture: only the texture made from a bitmap can refill its page" +
                (name_.empty() ? std::string() : " (\"" + name_ + "\")"));
  page_->upload(image);
}

}  // namespace rt::gpu
