/*
 * Draws a ground tile into vector graphics from the look held in tileData. redraw() looks up all
 * frames, clears the old drawing and then paints from back to front: the tiling texture, the
 * stones, the four edge quarters and the grass. Views come from a shared pool through create() and
 * go back to it through dispose(), which wipes them for the next tile.
 */
#include "game/materials/views/BmdGroundView.hpp"

#include <array>
#include <cmath>
#include <memory>

#include "game/materials/GroundMaterial.hpp"
#include "kovra/platform/constatns/KP_TileShapePoints.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/views/KP_TileArtLookup.hpp"
#include "runtime/display/BitmapData.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace {

using Frame = std::shared_ptr<KP_BmdTexture>;

// No art gives a null frame, which redraw() takes as a quarter or grass strip to leave out.
Frame artFrame(const rt::ClassInfo* art) {
  return art ? KP_TileArtLookup::bmdFrame(std::string(art->qualifiedName())) : nullptr;
}

// Where a cell's window starts in a texture `size` pixels wide that starts again at the room's
// edge: 0 or negative.
double windowShift(double cellStart, double size) { return size > 0 ? -std::fmod(cellStart, size) : 0; }

}  // namespace

rt::FreeList<BmdGroundView>& BmdGroundView::pool() {
  static rt::NoDestroy<rt::FreeList<BmdGroundView>> views;
  return *views;
}

BmdGroundView* BmdGroundView::create() { return pool().take(); }

// One scratch matrix shared by all views; each drawing helper resets it to identity before use, so
// its contents must not be relied on between calls.
rt::Matrix& BmdGroundView::helpMatrix() {
  static rt::Matrix matrix;
  return matrix;
}

void BmdGroundView::redraw(KP_Tile& tile) {
  const auto* material = dynamic_cast<const GroundMaterial*>(tile.material);
  if (!material || !material->textureClass || !material->mapOptions)
    throw KP_Error(tile.toString() +
                   ": a ground view needs a ground material with a texture and map options.");
  const bool stones = tile.shapeIndex == static_cast<std::uint32_t>(KP_TileShapeType::ADV_RC);

  // Every frame first, so that a missing one changes nothing.
  const Frame texture = artFrame(material->textureClass);
  const Frame stonesZone = stones ? KP_TileArtLookup::bmdFrame("StonesZone") : nullptr;
  // The order right-upper, right-lower, left-upper, left-lower must match the shifts table below,
  // which pairs each quarter with its (column, row) half of the cell.
  const std::array<std::int32_t, 4> kinds = {tileData.quadRU, tileData.quadRD, tileData.quadLU,
                                             tileData.quadLD};
  std::array<Frame, 4> quarters;
  for (std::size_t i = 0; i < kinds.size(); ++i) quarters[i] = artFrame(TileData::getGroundClass(kinds[i]));
  const Frame grass = artFrame(TileData::getGrassClass(tileData.grass, tile.col));

  const double cell = material->mapOptions->cellSize;
  graphics().clear();
  drawWindow(*texture, tile, cell);
  tileData.stones = stones;
  if (stones) drawWindow(*stonesZone, tile, cell);
  // For a cell of 52 pixels the right and lower quarters start at 26.
  const double half = std::trunc(cell / 2);
  static constexpr std::array<std::array<int, 2>, 4> shifts = {{{1, 0}, {1, 1}, {0, 0}, {0, 1}}};
  for (std::size_t i = 0; i < quarters.size(); ++i)
    if (quarters[i]) drawQuarter(*quarters[i], shifts[i][0], shifts[i][1], half);
  if (grass) drawGrass(*grass);
}

void BmdGroundView::drawWindow(const KP_BmdTexture& texture, const KP_Tile& tile, double cell) {
  if (!texture.bitmapData) return;
  const rt::BitmapData& bitmap = *texture.bitmapData;
  rt::Matrix& matrix = helpMatrix();
  matrix = rt::Matrix::identity();
  // Shifting by the cell's place in the room makes the texture run on across tiles. With a texture
  // 100 pixels wide, column 3 starts at 156 and gets -56, and column 4 starts at 208 and gets -8,
  // exactly 52 pixels further along.
  matrix.tx = windowShift(tile.col * cell, bitmap.width());
  matrix.ty = windowShift(tile.row * cell, bitmap.height());
  graphics().beginBitmapFill(bitmap, matrix, true, false);
  KP_TileShapePoints::drawTile(graphics(), cell, KP_TileShapeType::RC1);
}

void BmdGroundView::drawQuarter(const KP_BmdTexture& art, int shiftX, int shiftY, double half) {
  // Art without a bitmap or a placement rectangle draws nothing.
  if (!art.bitmapData || !art.rect) return;
  const rt::BitmapData& bitmap = *art.bitmapData;
  const double width = std::trunc(bitmap.width() / 2.0);
  const double height = std::trunc(bitmap.height() / 2.0);
  rt::Matrix& matrix = helpMatrix();
  matrix = rt::Matrix::identity();
  // The art keeps one placement for all quarters; only the rectangle drawn below moves, so each
  // quarter reveals its own part of the same picture. Art of 52 by 52 placed at (0, 0) shows its
  // lower right 26 by 26 pixels for shift (1, 1).
  matrix.tx = art.rect->x;
  matrix.ty = art.rect->y;
  const double left = shiftX == 1 ? half : art.rect->x;
  const double top = shiftY == 1 ? half : art.rect->y;
  graphics().beginBitmapFill(bitmap, matrix, false, false);
  graphics().drawRect(left, top, width, height);
  graphics().endFill();
}

void BmdGroundView::drawGrass(const KP_BmdTexture& art) {
  if (!art.bitmapData || !art.rect) return;
  rt::Matrix& matrix = helpMatrix();
  matrix = rt::Matrix::identity();
  matrix.tx = art.rect->x;
  matrix.ty = art.rect->y;
  graphics().beginBitmapFill(*art.bitmapData, matrix, false, false);
  graphics().drawRect(art.rect->x, art.rect->y, art.rect->width, art.rect->height);
  graphics().endFill();
}

void BmdGroundView::setPosition(std::int32_t px, std::int32_t py) {
  setX(px);
  setY(py);
}

void BmdGroundView::dispose() {
  // A second dispose() must not push the view again, or two tiles could be handed the same one.
  if (inFreeList()) return;
  tileData.clear();
  graphics().clear();
  // A pooled view left in its layer would show its next tile there, out of the camera's hands.
  if (parent()) parent()->removeChild(*this);
  // Pushed last, once the view is wiped and detached, because create() may hand it out again from
  // here on.
  pool().push(this);
}

rt::Rectangle BmdGroundView::rect() const { return getBounds(*this); }
