/*
 * Turns a tile's shape and art index into art names, and names into pictures from the GPU or
 * bitmap registry. During a RoomBuild, artTexture goes through a small table before it asks the
 * GPU registry.
 */
#include "kovra/platform/map/views/KP_TileArtLookup.hpp"

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/render/KP_BmdAssets.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"

std::span<const std::string> KP_TileArtLookup::artNames(const KP_Tile& tile) {
  if (!tile.material) return {};
  const KP_TileArt* art = tile.material->artOf(tile.shapeIndex, tile.tileIndex);
  if (!art) return {};
  // An art entry is one name or a list of them; a single name is returned as a span of length one
  // over the stored string, without a copy.
  if (const auto* name = std::get_if<std::string>(art)) return {name, 1};
  return std::get<std::vector<std::string>>(*art);
}

std::shared_ptr<rt::gpu::Texture> KP_TileArtLookup::gpuTexture(const std::string& name, const KP_Tile& tile) {
  auto texture = KP_GpuAssets::getTextureByName(name);
  if (!texture) throw KP_Error(tile.toString() + ": no texture is registered for the art \"" + name + "\".");
  return texture;
}

std::shared_ptr<rt::gpu::Texture> KP_TileArtLookup::artTexture(const std::string& materialArtName,
                                                               const KP_Tile& tile) {
  RoomBuild* build = RoomBuild::active_;
  if (!build) return gpuTexture(materialArtName, tile);
  // The key is the address of the name, not its text, so the caller must pass the material's own
  // string and not a temporary copy.
  if (const auto* kept = build->find(&materialArtName)) return *kept;
  auto texture = gpuTexture(materialArtName, tile);
  build->keep(&materialArtName, texture);
  return texture;
}

// Builds nest: the new one hides the outer one until its destructor restores it, so they must end
// in reverse order of their start.
KP_TileArtLookup::RoomBuild::RoomBuild() noexcept : outer_(active_) { active_ = this; }

KP_TileArtLookup::RoomBuild::~RoomBuild() { active_ = outer_; }

const std::shared_ptr<rt::gpu::Texture>* KP_TileArtLookup::RoomBuild::find(const std::string* name) const {
  for (std::size_t i = 0; i < count_; ++i)
    if (found_[i].name == name) return &found_[i].texture;
  return nullptr;
}

void KP_TileArtLookup::RoomBuild::keep(const std::string* name,
                                       const std::shared_ptr<rt::gpu::Texture>& texture) {
  if (count_ < found_.size()) found_[count_++] = {name, texture};
}

std::shared_ptr<KP_BmdTexture> KP_TileArtLookup::bmdFrame(const std::string& name) {
  const auto frames = KP_BmdAssets::getTexturesByName(name);
  return frames->front();
}
