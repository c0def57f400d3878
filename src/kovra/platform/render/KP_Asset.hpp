#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kovra/platform/render/KP_BmdTexture.hpp"

// The frames of one piece of display-list art, frame 1 first. Sprites and clips share the
// list with the asset, so it outlives a destroyed asset for as long as they show it.
using KP_BmdFrames = std::vector<std::shared_ptr<KP_BmdTexture>>;

// A named piece of display-list art and its frames. `name` is the fully qualified name of the
// art class the frames were made from: the registry's key.
class KP_Asset {
 public:
  KP_Asset(std::string assetName, std::string assetType)
      : name(std::move(assetName)), type(std::move(assetType)), frames(std::make_shared<KP_BmdFrames>()) {}

  // Destroys every frame, then drops the name, type, frames and quality.
  void destroy() noexcept;

  std::optional<std::string> name;
  std::optional<std::string> type;
  std::shared_ptr<KP_BmdFrames> frames;  // none once destroyed
  bool alpha = false;
  std::optional<std::string> quality;
  std::uint32_t padding = 0;
};
