/*
 * Batches triangles until the texture or its smoothing changes, then submits them in one call.
 * add() passes each triangle through addTriangle(), which drops or splits it before storing it.
 * Whatever was added last stays pending until flush(), so callers must flush at the end of a
 * picture and before using the renderer themselves.
 */
#include "runtime/gpu/Painter.hpp"

#include <algorithm>
#include <cmath>

namespace rt::gpu {

namespace {

// SDL's software renderer maps the texture of a triangle that is large on the target wrongly
// and reads past its buffers on one that reaches far off the target: triangles are cut until
// they are at most this many pixels across, and those wholly off the target are left out.
constexpr float kLargestTriangle = 256;

SDL_Vertex between(const SDL_Vertex& a, const SDL_Vertex& b) {
  // The sum is computed as int, so it does not overflow a byte, and it rounds up: 0 and 255 give
  // 128.
  auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  return SDL_Vertex{{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
                    {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b),
                     mid(a.color.a, b.color.a)},
                    {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// The larger of the two axis distances, the same measure as the bounding box test in
// addTriangle().
float span(const SDL_Vertex& a, const SDL_Vertex& b) {
  return std::max(std::abs(a.position.x - b.position.x), std::abs(a.position.y - b.position.y));
}

}  // namespace

void Painter::addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
  const float left = std::min({a.position.x, b.position.x, c.position.x});
  const float right = std::max({a.position.x, b.position.x, c.position.x});
  const float top = std::min({a.position.y, b.position.y, c.position.y});
  const float bottom = std::max({a.position.y, b.position.y, c.position.y});
  if (right < 0 || bottom < 0 || left > targetWidth_ || top > targetHeight_) return;
  // Each cut halves an edge, so one of 1000 pixels goes to 500 and then 250. The depth limit ends
  // the recursion for huge triangles; at depth 12 a piece is stored at whatever size it has.
  // Pieces are tested against the target again, so those off it are not cut further.
  if (depth < 12 && std::max(right - left, bottom - top) > kLargestTriangle) {
    // Halve the longest edge.
    const float ab = span(a, b), bc = span(b, c), ca = span(c, a);
    if (ab >= bc && ab >= ca) {
      const SDL_Vertex m = between(a, b);
      // Both halves keep the winding of the original triangle.
      addTriangle(a, m, c, depth + 1), addTriangle(m, b, c, depth + 1);
    } else if (bc >= ca) {
      const SDL_Vertex m = between(b, c);
      addTriangle(a, b, m, depth + 1), addTriangle(a, m, c, depth + 1);
    } else {
      const SDL_Vertex m = between(c, a);
      addTriangle(a, b, m, depth + 1), addTriangle(m, b, c, depth + 1);
    }
    return;
  }
  // Each triangle stores its own three vertices, so indices refer to the whole batch and not to
  // the caller's array.
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(a), vertices_.push_back(b), vertices_.push_back(c);
  indices_.push_back(base), indices_.push_back(base + 1), indices_.push_back(base + 2);
}

void Painter::add(SDL_Texture* texture, bool smoothing, const SDL_Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount) {
  // This has to come before the new values are stored, since flush() draws with texture_ and
  // smoothing_. Without a texture, smoothing has no effect and does not split the batch.
  if (!vertices_.empty() && (texture != texture_ || (texture && smoothing != smoothing_))) flush();
  texture_ = texture;
  smoothing_ = smoothing;
  int width = 0, height = 0;
  // If the size is unknown, a very large target keeps visible triangles from being dropped.
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 1 << 20;
  targetWidth_ = static_cast<float>(width), targetHeight_ = static_cast<float>(height);
  for (int i = 0; i + 2 < indexCount; i += 3) {
    if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
    addTriangle(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], 0);
  }
}

void Painter::flush() {
  if (vertices_.empty()) return;
  if (texture_) {
    // The scale mode belongs to the texture, not to the call, so it is set for each batch. Without
    // a texture, the renderer's draw blend mode applies instead.
    SDL_SetTextureScaleMode(texture_, smoothing_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
  ++drawCalls_;
  vertices_.clear();
  indices_.clear();
}

}  // namespace rt::gpu
