/*
 * Draws a compound tile in two layers: the material's texture as a bitmap fill in the view's own
 * graphics, and the art parts as pooled child shapes above it. A redraw looks up its pictures
 * first, then drops the old parts, clears the fill and builds both layers again. The view owns the
 * shapes in tileParts and gives them back in destructor, which dispose also runs before the view
 * returns to its pool.
 */
#include "kovra/platform/map/views/KP_BmdCompoundTileView.hpp"

#include <cmath>

#include "kovra/platform/constatns/KP_TileShapePoints.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/objects/KP_BmdShape.hpp"
#include "kovra/platform/map/KP_CompoundTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/views/KP_TileArtLookup.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/lang/NoDestroy.hpp"

rt::FreeList<KP_BmdCompoundTileView>& KP_BmdCompoundTileView::pool() {
  static rt::NoDestroy<rt::FreeList<KP_BmdCompoundTileView>> views;
  return *views;
}

KP_BmdCompoundTileView* KP_BmdCompoundTileView::create() { return pool().take(); }

rt::Matrix& KP_BmdCompoundTileView::helpMatrix() {
  static rt::Matrix matrix;
  return matrix;
}

void KP_BmdCompoundTileView::redraw(KP_Tile& tile) {
  const auto* material = dynamic_cast<const KP_CompoundTileMaterial*>(tile.material);
  std::shared_ptr<KP_BmdTexture> texture;
  // A material of another type makes the cast null, which leaves out the fill but still draws the
  // parts.
  if (material && material->hasTexture && material->textureName)
    texture = KP_TileArtLookup::bmdFrame(*material->textureName);
  std::vector<std::shared_ptr<KP_BmdTexture>> parts;
  for (const std::string& name : KP_TileArtLookup::artNames(tile))
    parts.push_back(KP_TileArtLookup::bmdFrame(name));

  destructor();
  // A pooled view may still hold the texture of its last tile.
  graphics().clear();
  if (texture && texture->bitmapData) {
    const rt::BitmapData& bitmap = *texture->bitmapData;
    const double cell = tile.material->mapOptions ? tile.material->mapOptions->cellSize : 0;
    rt::Matrix& matrix = helpMatrix();
    // Shifts the fill so that the pattern runs on from tile to tile: with 30-pixel cells and a
    // 100-pixel bitmap, column 5 starts at 150, so tx is -50 and the tile begins at bitmap column
    // 50, where column 4 ended.
    matrix.tx = -std::fmod(tile.col * cell, double(bitmap.width()));
    matrix.ty = -std::fmod(tile.row * cell, double(bitmap.height()));
    graphics().beginBitmapFill(bitmap, matrix, true, false);
    KP_TileShapePoints::drawTile(graphics(), cell, alwaysRectTexture ? 1u : tile.shapeIndex);
  }
  for (const auto& frame : parts) {
    KP_BmdShape* shape = KP_BmdShape::create(frame.get(), smoothing);
    addChild(*shape);
    tileParts.push_back(shape);
  }
}

void KP_BmdCompoundTileView::destructor() {
  for (KP_BmdShape* part : tileParts) {
    removeChild(*part);
    part->dispose();
  }
  tileParts.clear();
}

void KP_BmdCompoundTileView::setPosition(std::int32_t px, std::int32_t py) {
  setX(px);
  setY(py);
}

void KP_BmdCompoundTileView::dispose() {
  if (parent()) parent()->removeChild(*this);
  destructor();
  pool().push(this);
}

rt::Rectangle KP_BmdCompoundTileView::rect() const { return getBounds(*this); }
