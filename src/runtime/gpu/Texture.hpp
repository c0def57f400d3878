#pragma once
#include <memory>
#include <optional>
#include <string>

#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"
#include "runtime/gpu/PagePixels.hpp"

namespace rt::gpu {

class GpuContext;
class TexturePage;

// A rectangle of a texture page, measured in points: a bitmap drawn at scale 2 makes a texture
// half its pixel size. A texture may carry
// - a frame: the untrimmed rectangle the art was cut from, in the texture's own points; the
//   texture's pixels lie at (-frame.x, -frame.y) inside it;
// - a pivot: where the art's registration point lies, in points from the frame's top-left.
// Textures are shared (images, atlases and registries hold them); refilling a page keeps every
// texture on it.
class Texture {
 public:
  // A texture with a page of its own, from a premultiplied bitmap drawn at `scale` pixels per point.
  static std::shared_ptr<Texture> fromImage(GpuContext& context, const PagePixels& image, double scale = 1);
  // A rectangle of `parent` (in the parent's points), with an optional frame and a pivot.
  static std::shared_ptr<Texture> region(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                         std::optional<Rectangle> frame = std::nullopt, Point pivot = {});

  // Size of the texture's own pixels, in points.
  double width() const noexcept { return pixelRegion_.width / scale_; }
  double height() const noexcept { return pixelRegion_.height / scale_; }
  // The untrimmed size: the frame's when there is one, else width() and height().
  double frameWidth() const noexcept { return frame_ ? frame_->width : width(); }
  double frameHeight() const noexcept { return frame_ ? frame_->height : height(); }
  const std::optional<Rectangle>& frame() const noexcept { return frame_; }
  Point pivot() const noexcept { return pivot_; }
  double pivotX() const noexcept { return pivot_.x; }
  double pivotY() const noexcept { return pivot_.y; }
  double scale() const noexcept { return scale_; }

  const std::string& name() const noexcept { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // The rectangle on the page, in page pixels.
  const Rectangle& pixelRegion() const noexcept { return pixelRegion_; }
  TexturePage& page() const noexcept { return *page_; }
  // True for a texture made by fromImage: it alone may refill its page.
  bool ownsPage() const noexcept { return ownsPage_; }

  // Replaces the page's pixels with a new bitmap of the same pixel size. The texture, the
  // rectangles cut from its page and every image showing them keep working and show the new pixels.
  void refill(const PagePixels& image);

  struct Private;
  Texture(const Private&, std::shared_ptr<TexturePage> page, Rectangle pixelRegion, double scale,
          bool ownsPage);

 private:
  std::shared_ptr<TexturePage> page_;
  Rectangle pixelRegion_;
  double scale_;
  bool ownsPage_;
  std::optional<Rectangle> frame_;
  Point pivot_;
  std::string name_;
};

}  // namespace rt::gpu
