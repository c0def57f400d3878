#pragma once
#include <array>
#include <cstddef>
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
  // gpuTexture for one of the material's own art names (from artNames): inside a RoomBuild the
  // registry is asked once per name.
  static std::shared_ptr<rt::gpu::Texture> artTexture(const std::string& materialArtName,
                                                      const KP_Tile& tile);
  // The first frame of the display-list asset of the name; the registry's error when it has none.
  static std::shared_ptr<KP_BmdTexture> bmdFrame(const std::string& name);

  // While one lives, the textures artTexture finds are kept: a room's tiles share a few pictures,
  // and no texture is registered while they are made. Nothing is kept past its end, so a
  // texture registered again before the next room is seen.
  class RoomBuild {
   public:
    RoomBuild() noexcept;
    ~RoomBuild();
    RoomBuild(const RoomBuild&) = delete;
    RoomBuild& operator=(const RoomBuild&) = delete;

   private:
    friend class KP_TileArtLookup;
    struct Found {
      const std::string* name = nullptr;
      std::shared_ptr<rt::gpu::Texture> texture;
    };
    const std::shared_ptr<rt::gpu::Texture>* find(const std::string* name) const;
    void keep(const std::string* name, const std::shared_ptr<rt::gpu::Texture>& texture);

    static inline RoomBuild* active_ = nullptr;
    RoomBuild* outer_;
    std::array<Found, 16> found_;  // past that, names are looked up each time
    std::size_t count_ = 0;
  };
};
