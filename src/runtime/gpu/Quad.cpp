/*
 * Draws a rectangle of one colour through the Painter, without a texture. The size is kept in the
 * node's own space, from (0, 0) to (width_, height_), and draw(), bounds() and hitTest() all
 * derive their corners or limits from it. A filter is applied to the colour itself, so no filtered
 * copy is needed and the batch is not interrupted.
 */
#include "runtime/gpu/Quad.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/gpu/ColorAdjust.hpp"
#include "runtime/gpu/Painter.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/lang/Numbers.hpp"

namespace rt::gpu {
namespace {

constexpr int kTriangles[6] = {0, 1, 2, 1, 3, 2};

}  // namespace

Quad::Quad(double width, double height, std::uint32_t color)
    : width_(0), height_(0), color_(color & 0xFFFFFFu) {
  // Goes through setSize() so that the constructor rejects the same sizes.
  setSize(width, height);
}

void Quad::setSize(double width, double height) {
  // Written as !(width >= 0) so that NaN, for which every comparison is false, is rejected too.
  if (!(width >= 0) || !(height >= 0) || !std::isfinite(width) || !std::isfinite(height))
    throw Error("Quad: size must not be negative, not " + numberToText(width) + " by " +
                numberToText(height));
  width_ = width;
  height_ = height;
}

Rectangle Quad::bounds(const Node* targetSpace) const {
  Matrix m = transformationMatrixTo(targetSpace);
  Point c[4] = {m.transformPoint({0, 0}), m.transformPoint({width_, 0}), m.transformPoint({0, height_}),
                m.transformPoint({width_, height_})};
  double left = c[0].x, right = c[0].x, top = c[0].y, bottom = c[0].y;
  // A rotated or skewed quad can have any corner outermost, so all four are compared.
  for (const Point& p : c) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  return Rectangle{left, top, right - left, bottom - top};
}

Node* Quad::hitTest(Point local) {
  if (!visible() || !touchable()) return nullptr;
  // The edges count as inside, so even a quad of size 0 is hit at exactly (0, 0).
  return local.x >= 0 && local.y >= 0 && local.x <= width_ && local.y <= height_ ? this : nullptr;
}

void Quad::draw(Painter& painter, const DrawState& parent) {
  if (!visible() || alpha() == 0) return;
  std::optional<ColorMatrixFilter> combined;
  DrawState state = childState(parent, combined);
  std::uint32_t argb = 0xFF000000u | color_;
  if (state.filter) argb = ColorAdjust::apply(*state.filter, argb);
  // The filter may have changed the opaque alpha, so its result is scaled by the inherited alpha:
  // 255 at 0.5 rounds to 128.
  SDL_Color color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                  static_cast<Uint8>(std::lround((argb >> 24) * state.alpha))};
  Point corners[4] = {{0, 0}, {width_, 0}, {0, height_}, {width_, height_}};
  SDL_Vertex out[4];
  for (int i = 0; i < 4; ++i) {
    Point p = state.matrix.transformPoint(corners[i]);
    out[i] = SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, color, {0, 0}};
  }
  painter.add(nullptr, false, out, 4, kTriangles, 6);
}

}  // namespace rt::gpu
