#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"

namespace rt::gpu {
class Image;
}

// A menu picture that is large on the screen (the backdrop, window backgrounds, the title),
// drawn in tiles of at most TILE pixels a side (TiledImage).
class TiledPicture : public KP_ViewContainer {
  KOVRA_CLASS("game.menus::TiledPicture", KP_ViewContainer)
 public:
  static constexpr double TILE = 256;

  explicit TiledPicture(std::string_view art);
  ~TiledPicture() override;

  std::size_t tiles() const noexcept { return tiles_.size(); }

 private:
  std::vector<std::unique_ptr<rt::gpu::Image>> tiles_;
};
