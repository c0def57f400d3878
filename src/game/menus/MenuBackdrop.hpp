#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"

namespace rt::gpu {
class Image;
}

// The menu backdrop: one picture drawn in tiles of at most TILE pixels a side (TiledImage).
class MenuBackdrop : public KP_ViewContainer {
  KOVRA_CLASS("game.menus::MenuBackdrop", KP_ViewContainer)
 public:
  static constexpr double TILE = 256;

  explicit MenuBackdrop(std::string_view art);
  ~MenuBackdrop() override;

  std::size_t tiles() const noexcept { return tiles_.size(); }

 private:
  std::vector<std::unique_ptr<rt::gpu::Image>> tiles_;
};
