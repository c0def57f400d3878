/*
 * Stores tile art that may consist of several parts, remembers the tiling texture by name, and
 * gives a tile the view that fits the active back end. Art arrives as classes, names or lists, is
 * reduced to names, and is handed to storeSlot as one finished slot for its shape.
 */
#include "kovra/platform/map/KP_CompoundTileMaterial.hpp"

#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/views/KP_BmdCompoundTileView.hpp"
#include "kovra/platform/map/views/KP_GpuCompoundTileView.hpp"

void KP_CompoundTileMaterial::addTiles(std::uint32_t shapeIndex, const std::vector<KP_TileArtSource>& arts,
                                       bool autoRandomize) {
  checkShape(shapeIndex);
  std::vector<KP_TileArt> slot;
  for (const KP_TileArtSource& art : arts) {
    if (const auto* cls = std::get_if<const rt::ClassInfo*>(&art)) {
      if (*cls) {
        slot.emplace_back(std::string((*cls)->qualifiedName()));
      } else {
        // A null class still takes an entry, so later art keeps its index: A, null, B fills
        // indexes 0, 1 and 2.
        slot.emplace_back();
      }
    } else if (const auto* named = std::get_if<std::string>(&art)) {
      slot.emplace_back(*named);
    } else {
      std::vector<std::string> parts;
      for (const KP_ArtRef& part : std::get<std::vector<KP_ArtRef>>(art)) {
        const auto* partClass = std::get_if<const rt::ClassInfo*>(&part);
        if (partClass && !*partClass) continue;  // a part without art draws nothing
        parts.push_back(artName(part));
      }
      slot.emplace_back(std::move(parts));
    }
  }
  storeSlot(shapeIndex, std::move(slot), autoRandomize);
}

void KP_CompoundTileMaterial::setTexture(const rt::ClassInfo& textureClass) {
  textureName = std::string(textureClass.qualifiedName());
  hasTexture = true;
}

void KP_CompoundTileMaterial::createTileView(KP_Tile* tile) {
  if (KP_View::gpuMode) {
    KP_GpuCompoundTileView* view = KP_GpuCompoundTileView::create();
    // One object is stored twice: under its back-end type and as the view that back-end-neutral
    // code uses.
    tile->gpuView = view;
    tile->view = view;
  } else {
    KP_BmdCompoundTileView* view = KP_BmdCompoundTileView::create();
    tile->bmdView = view;
    tile->view = view;
  }
}
