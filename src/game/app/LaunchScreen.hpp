#pragma once
#include <memory>

#include "runtime/art/ArtClip.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/geom/Rectangle.hpp"

// The picture shown while the art is baked, on the display list above the GPU scene: the launch
// background scaled to the screen height and centred, with a progress bar whose mask grows with
// the share of art drawn. The title is built and placed but never shown.
class LaunchScreen : public rt::Sprite {
  KOVRA_CLASS("game.app::LaunchScreen", rt::Sprite)
 public:
  static constexpr const char* BACKGROUND = "LaunchBackgroundW";
  static constexpr const char* TITLE = "LaunchTitle";
  static constexpr const char* BAR = "PreloaderBar";
  static constexpr const char* MASK = "preloadMask";

  // The art comes from the main art library; a missing symbol is an rt::Error naming it.
  explicit LaunchScreen(const rt::Rectangle& screenSize);
  ~LaunchScreen() override;

  // The share of art drawn, 0 to 1.
  void renderProgress(double value);
  double progress() const;
  void destroy();

  rt::Sprite& container() noexcept { return container_; }
  rt::ArtClip* preloadBar() const noexcept { return preloadBar_.get(); }

 private:
  static rt::DisplayObject& findMask(rt::ArtClip& bar);

  rt::Sprite container_;
  std::unique_ptr<rt::ArtClip> background_;
  std::unique_ptr<rt::ArtClip> title_;
  std::unique_ptr<rt::ArtClip> preloadBar_;
  rt::DisplayObject* mask_ = nullptr;
};
