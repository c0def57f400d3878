#include "runtime/gpu/Painter.hpp"

namespace rt::gpu {

void Painter::add(SDL_Texture* texture, bool smoothing, const SDL_Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount) {
  if (!vertices_.empty() && (texture != texture_ || (texture && smoothing != smoothing_))) flush();
  texture_ = texture;
  smoothing_ = smoothing;
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void Painter::flush() {
  if (vertices_.empty()) return;
  if (texture_) {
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
