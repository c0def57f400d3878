#pragma once
#include <SDL.h>

#include <vector>

namespace rt::gpu {

// Collects the triangles of one picture and submits them with SDL_RenderGeometry:
// consecutive triangles of one texture (and one smoothing) go out as one call.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // `texture` nullptr draws the vertices' colours alone. Indices count from this call's vertices.
  void add(SDL_Texture* texture, bool smoothing, const SDL_Vertex* vertices, int vertexCount,
           const int* indices, int indexCount);
  void flush();

  SDL_Renderer* renderer() const noexcept { return renderer_; }
  int drawCalls() const noexcept { return drawCalls_; }
  void resetDrawCalls() noexcept { drawCalls_ = 0; }

 private:
  void addTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);

  SDL_Renderer* renderer_;
  float targetWidth_ = 0;
  float targetHeight_ = 0;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* texture_ = nullptr;
  bool smoothing_ = false;
  int drawCalls_ = 0;
};

}  // namespace rt::gpu
