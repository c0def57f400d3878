#pragma once
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/Graphics.hpp"

namespace rt {

// A container with a vector drawing of its own, drawn below its children.
class Sprite : public DisplayObjectContainer {
  KOVRA_CLASS("flash.display::Sprite", DisplayObjectContainer)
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
