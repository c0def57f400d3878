/*
 * A node that draws one filled rectangle, keeping just its size and colour and answering bounds,
 * hit tests and drawing through Node's overrides.
 */
#pragma once
#include <cstdint>

#include "runtime/gpu/Node.hpp"

namespace rt::gpu {

// A solid rectangle from (0, 0) to (width, height) in a colour 0xRRGGBB.
class Quad : public Node {
  KOVRA_CLASS("runtime.gpu::Quad", Node)
 public:
  Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

  double quadWidth() const noexcept { return width_; }
  double quadHeight() const noexcept { return height_; }
  void setSize(double width, double height);
  std::uint32_t color() const noexcept { return color_; }
  // The mask drops the top byte, so 0xFF336699 is stored as 0x336699 and color() then carries no
  // alpha bits.
  void setColor(std::uint32_t color) noexcept { color_ = color & 0xFFFFFFu; }

  Rectangle bounds(const Node* targetSpace) const override;
  Node* hitTest(Point local) override;
  void draw(Painter& painter, const DrawState& parent) override;

 private:
  double width_;
  double height_;
  std::uint32_t color_;
};

}  // namespace rt::gpu
