#pragma once
#include "runtime/display/DisplayObject.hpp"
#include "runtime/display/Graphics.hpp"

namespace rt {

// A display object that shows a vector drawing and nothing else; never a hit target itself.
class Shape : public DisplayObject {
  KOVRA_CLASS("flash.display::Shape", DisplayObject)
 public:
  Graphics& graphics() noexcept { return graphics_; }
  const Graphics& graphics() const noexcept { return graphics_; }

 protected:
  void renderContent(RenderContext& context) const override { graphics_.render(context); }
  std::optional<Rectangle> contentBounds(bool withStrokes) const override {
    return graphics_.bounds(withStrokes);
  }
  bool hitContent(Point local) const override { return graphics_.hitTest(local); }

 private:
  Graphics graphics_;
};

}  // namespace rt
