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
  if (const auto* name = std::get_if<std::string>(art)) return {name, 1};
  return std::get<std::vector<std::string>>(*art);
}

std::shared_ptr<rt::gpu::Texture> KP_TileArtLookup::gpuTexture(const std::string& name, const KP_Tile& tile) {
  auto texture = KP_GpuAssets::getTextureByName(name);
  if (!texture) throw KP_Error(tile.toString() + ": no texture is registered for the art \"" + name + "\".");
  return texture;
}

std::shared_ptr<KP_BmdTexture> KP_TileArtLookup::bmdFrame(const std::string& name) {
  const auto frames = KP_BmdAssets::getTexturesByName(name);
  return frames->front();
}
