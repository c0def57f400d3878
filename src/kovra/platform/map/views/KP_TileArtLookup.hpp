#pragma once
#include <memory>
#include <span>
#include <string>

#include "kovra/platform/render/KP_BmdTexture.hpp"
#include "runtime/gpu/Texture.hpp"

class KP_Tile;

// What the tile views read of a tile's material: the names of its art (none for an empty
// slot, a slot entry without picture or an art index past the slot), and the pictures of a
// name in either back end's registry, with errors that name the tile.
class KP_TileArtLookup {
 public:
  KP_TileArtLookup() = delete;

  // The art parts of the tile, bottom to top: the material's own names, valid while it lives.
  static std::span<const std::string> artNames(const KP_Tile& tile);
  // The GPU texture of the name; KP_Error naming the tile when none is registered.
  static std::shared_ptr<rt::gpu::Texture> gpuTexture(const std::string& name, const KP_Tile& tile);
  // The first frame of the display-list asset of the name; the registry's error when it has none.
  static std::shared_ptr<KP_BmdTexture> bmdFrame(const std::string& name);
};
