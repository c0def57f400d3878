#pragma once
#include <array>
#include <memory>

#include "runtime/gpu/FilteredCopy.hpp"
#include "runtime/gpu/Node.hpp"
#include "runtime/gpu/Texture.hpp"

namespace rt::gpu {

// A textured four-cornered shape, drawn as two triangles. Each corner has a position in the
// node's space and a texture coordinate (0 to 1 across the texture's untrimmed frame); both
// can be rewritten in place. Parts of the shape whose coordinates fall outside the texture's
// own pixels stay empty, so an atlas frame never shows its neighbours.
class Image : public Node {
  KOVRA_CLASS("runtime.gpu::Image", Node)
 public:
  enum Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

  // Corners at the texture's frame size, coordinates 0 to 1, pivot from the texture.
  explicit Image(std::shared_ptr<Texture> texture, bool smoothing = true);

  const std::shared_ptr<Texture>& texture() const noexcept { return texture_; }
  // Keeps the corners and the pivot.
  void setTexture(std::shared_ptr<Texture> texture);
  // Corners back to the texture's frame size and coordinates back to 0 to 1.
  void readjustSize();

  Point vertexPosition(int corner) const;
  void setVertexPosition(int corner, double x, double y);
  Point texCoords(int corner) const;
  void setTexCoords(int corner, double u, double v);

  bool smoothing() const noexcept { return smoothing_; }
  void setSmoothing(bool value) noexcept { smoothing_ = value; }

  Rectangle bounds(const Node* targetSpace) const override;
  Node* hitTest(Point local) override;
  void draw(Painter& painter, const DrawState& parent) override;
  void dispose() override;

 protected:
  void onFilterChanged() override { filtered_.release(); }

 private:
  struct Corner4 {
    Point position;
    Point uv;
  };
  static int checkCorner(int corner);

  std::shared_ptr<Texture> texture_;
  std::array<Corner4, 4> corners_;
  bool smoothing_;
  FilteredCopy filtered_;
};

}  // namespace rt::gpu
