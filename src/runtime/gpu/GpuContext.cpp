/*
 * Keeps the list of texture pages made on one renderer and carries them through device resets and
 * through its own end. A reset recreates the pages first and sends the event afterwards, so
 * listeners refill pages that have already been renewed. For reading back, readTextureStraight
 * does the copying and readTexture premultiplies its result.
 */
#include "runtime/gpu/GpuContext.hpp"

#include <SDL.h>

#include <algorithm>

#include "runtime/gpu/StraightAlpha.hpp"
#include "runtime/gpu/Texture.hpp"
#include "runtime/gpu/TexturePage.hpp"
#include "runtime/lang/Error.hpp"
#include "runtime/stage/sdl/Window.hpp"

namespace rt::gpu {
namespace {

void premultiplyAll(ArgbImage& image) {
  for (auto& p : image.pixels) p = StraightAlpha::toPremultiplied(p);
}

}  // namespace

GpuContext::GpuContext(SDL_Renderer* renderer) : renderer_(renderer) {
  if (!renderer_) throw Error("GpuContext: no renderer");
  SDL_RendererInfo info;
  // If the query fails, the size stays 0, which profileFor treats as no limit.
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
}

GpuContext::GpuContext(Window& window) : GpuContext(window.renderer()) {
  window_ = &window;
  // The handler captures this object, so the destructor removes it before letting the pages go.
  window.setDeviceResetHandler([this] { handleDeviceReset(); });
}

GpuContext::~GpuContext() {
  if (window_) window_->setDeviceResetHandler(nullptr);
  // Textures may outlive the context (a registry keeps them): they lose their SDL textures now,
  // while the renderer still exists.
  for (TexturePage* page : pages_) {
    page->release();
    // The null context tells users of a surviving page that its renderer is gone;
    // FilteredCopy::get then returns null.
    page->context_ = nullptr;
  }
}

std::string GpuContext::profileFor(int maxTextureSize) {
  // Zero stands for no limit and so ranks with the largest sizes, not the smallest.
  if (maxTextureSize == 0 || maxTextureSize >= 4096) return "baselineExtended";
  if (maxTextureSize >= 2048) return "baselineConstrained";
  return "baseline";
}

void GpuContext::withdraw(TexturePage* page) {
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
}

void GpuContext::handleDeviceReset() {
  ++resetCount_;
  // A copy: an owner's answer may make or drop textures.
  std::vector<TexturePage*> pages = pages_;
  for (TexturePage* page : pages) page->recreate();
  dispatchEvent(Event(CONTEXT_RESTORED));
}

ArgbImage GpuContext::readPixels() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  ArgbImage image(w, h);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), w * 4) != 0)
    throw Error(std::string("GpuContext: reading the picture back failed: ") + SDL_GetError());
  premultiplyAll(image);
  return image;
}

ArgbImage GpuContext::readTexture(const Texture& texture) const {
  ArgbImage image = readTextureStraight(texture);
  premultiplyAll(image);
  return image;
}

ArgbImage GpuContext::readTextureStraight(const Texture& texture) const {
  const Rectangle& r = texture.pixelRegion();
  SDL_Rect source{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                  static_cast<int>(r.height)};
  SDL_Texture* page = texture.page().handle();
  if (!page) throw Error("GpuContext: the texture has lost its renderer");
  // SDL reads pixels from the current render target, not from a texture, so the rectangle is first
  // drawn into a temporary target of exactly its size.
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, source.w, source.h);
  if (!copy)
    throw Error(std::string("GpuContext: no render target for reading a texture: ") + SDL_GetError());
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_BlendMode blend;
  SDL_GetTextureBlendMode(page, &blend);
  // With blending off, colour and alpha arrive as stored; alpha blending onto the cleared target
  // would multiply the colour by its alpha. The page's own mode is put back right after the copy.
  SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, page, &source, nullptr);
  SDL_SetTextureBlendMode(page, blend);
  ArgbImage image(source.w, source.h);
  int failed =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.pixels.data(), source.w * 4);
  SDL_SetRenderTarget(renderer_, previous);
  SDL_DestroyTexture(copy);
  // Checked only after the previous target is restored and the temporary texture destroyed, so a
  // failed read leaves neither undone.
  if (failed != 0) throw Error(std::string("GpuContext: reading a texture failed: ") + SDL_GetError());
  return image;
}

}  // namespace rt::gpu
