#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/geom/ArgbImage.hpp"
#include "runtime/lang/EventDispatcher.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {
class Window;
}

namespace rt::gpu {

class Texture;
class TexturePage;

// The SDL renderer that GPU textures live on, with the list of every texture page made on it.
// When the renderer reports a device reset, every page gets a new, transparent SDL texture of
// its size (so every Texture keeps its identity) and CONTEXT_RESTORED is sent: the owners
// answer it by refilling their textures from their bitmaps (Texture::refill).
class GpuContext : public EventDispatcher {
  KOVRA_CLASS("runtime.gpu::GpuContext", EventDispatcher)
 public:
  static constexpr const char* CONTEXT_RESTORED = "contextRestored";

  // Answers the window's device resets; the window must outlive the context.
  explicit GpuContext(Window& window);
  // A renderer owned elsewhere, without reset notifications (call handleDeviceReset()).
  explicit GpuContext(SDL_Renderer* renderer);
  ~GpuContext() override;

  SDL_Renderer* renderer() const noexcept { return renderer_; }
  // The renderer's largest texture side in pixels; 0 when it sets no limit.
  int maxTextureSize() const noexcept { return maxTextureSize_; }
  // "baseline" below 2048 pixels, "baselineConstrained" below 4096, else "baselineExtended".
  std::string profile() const { return profileFor(maxTextureSize_); }
  static std::string profileFor(int maxTextureSize);

  void handleDeviceReset();
  std::uint64_t resetCount() const noexcept { return resetCount_; }
  std::size_t pageCount() const noexcept { return pages_.size(); }

  // The picture drawn so far (premultiplied).
  ArgbImage readPixels() const;
  // The pixels of a texture's rectangle, as its page holds them now (premultiplied).
  ArgbImage readTexture(const Texture& texture) const;
  // The same with straight alpha, as the page stores them.
  ArgbImage readTextureStraight(const Texture& texture) const;

 private:
  friend class TexturePage;
  void enroll(TexturePage* page) { pages_.push_back(page); }
  void withdraw(TexturePage* page);

  SDL_Renderer* renderer_;
  Window* window_ = nullptr;
  int maxTextureSize_ = 0;
  std::uint64_t resetCount_ = 0;
  std::vector<TexturePage*> pages_;
};

}  // namespace rt::gpu
