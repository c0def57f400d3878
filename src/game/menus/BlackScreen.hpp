#pragma once
#include <memory>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class BackSprite;
class KP_TweenerBase;
namespace rt::gpu {
class Quad;
}

// A black layer the size of the view port, opaque or half transparent. The half-transparent
// one is the dim layer behind windows: it fades in as a half-transparent quad and then shows
// the `BlackTexture` picture in its place (BackSprite); fading out swaps back first.
class BlackScreen : public KP_ViewContainer {
  KOVRA_CLASS("game.menus::BlackScreen", KP_ViewContainer)
 public:
  static constexpr int TEXTURE_SIZE = 8;
  static constexpr int FADE_TIME = 12;

  explicit BlackScreen(bool transparent = false);
  ~BlackScreen() override;

  // Alpha 0 to 1 in 12 frames on the tweener.
  void fadeIn(KP_TweenerBase& tweener);
  // Alpha to 0 in 12 frames; then the layer leaves its parent.
  void fadeOut(KP_TweenerBase& tweener);

  bool transparent() const noexcept { return transparent_; }
  rt::gpu::Quad* blackQuad() const noexcept { return blackQuad_.get(); }
  BackSprite* blackImage() const noexcept { return blackImage_.get(); }

 private:
  void show(rt::gpu::Node& picture);

  bool transparent_;
  std::unique_ptr<rt::gpu::Quad> blackQuad_;
  std::unique_ptr<BackSprite> blackImage_;
};
