/*
 * Turns a tile's record into a stack of textured four-corner images. redraw() first looks up every
 * texture and only then touches the images, so a failed lookup leaves the view as it was. Each
 * image is made on first need and afterwards retextured; art that a redraw does not want is taken
 * off the view but its image is kept. The position must be set before redraw(), because the
 * texture windows are computed from x() and y(). dispose() empties the record, gives back the two
 * windows and pushes the view into the shared pool for create() to hand out again.
 */
#include "game/materials/views/GpuGroundView.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/materials/GroundMaterial.hpp"
#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/constatns/KP_TileTexturePoints.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/views/KP_TileArtLookup.hpp"
#include "kovra/platform/textures/KP_GpuAssets.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

// A quarter of the cell: its record field and the corners it covers, as fractions of the art.
struct GpuGroundView::Quarter {
  // Pointers to members let one loop in redraw() serve the four record fields and the four image
  // slots; they are applied with tileData.*kind and this->*image.
  std::int32_t TileData::*kind;
  KP_GpuSprite* GpuGroundView::*image;
  std::array<rt::Point, 4> corners;  // top-left, top-right, bottom-left, bottom-right
};

namespace {

constexpr const char* STONES = "StonesZone";

}  // namespace

GpuGroundView::GpuGroundView() { setTouchable(false); }

// The list is built on the first call, so it is ready whatever the order of static initialisation
// elsewhere.
rt::FreeList<GpuGroundView>& GpuGroundView::pool() {
  static rt::NoDestroy<rt::FreeList<GpuGroundView>> views;
  return *views;
}

GpuGroundView* GpuGroundView::create() { return pool().take(); }

void GpuGroundView::redraw(KP_Tile& tile) {
  static const std::array<Quarter, 4> quarters = {{
      {&TileData::quadLU, &GpuGroundView::quadLU, {{{0, 0}, {0.5, 0}, {0, 0.5}, {0.5, 0.5}}}},
      {&TileData::quadLD, &GpuGroundView::quadLD, {{{0, 0.5}, {0.5, 0.5}, {0, 1}, {0.5, 1}}}},
      {&TileData::quadRU, &GpuGroundView::quadRU, {{{0.5, 0}, {1, 0}, {0.5, 0.5}, {1, 0.5}}}},
      {&TileData::quadRD, &GpuGroundView::quadRD, {{{0.5, 0.5}, {1, 0.5}, {0.5, 1}, {1, 1}}}},
  }};
  // The cast gives null for a tile without a material as well as for one of another type, so the
  // check below catches both.
  const auto* material = dynamic_cast<const KP_CompoundTileMaterial*>(tile.material);
  if (!material || !material->textureName || !material->mapOptions)
    throw KP_Error(tile.toString() +
                   ": a ground view needs a ground material with a texture and map options.");
  const bool stones = tile.shapeIndex == static_cast<std::uint32_t>(KP_TileShapeType::ADV_RC);

  // Every texture first, so that a missing one changes nothing.
  const TexturePtr texture = KP_TileArtLookup::gpuTexture(*material->textureName, tile);
  const TexturePtr stonesZone = stones ? KP_TileArtLookup::gpuTexture(STONES, tile) : nullptr;
  // A slot left null means that the record names no art for that quarter, and the second loop then
  // hides its image.
  std::array<TexturePtr, 4> quarterTextures;
  for (std::size_t i = 0; i < quarters.size(); ++i)
    if (const rt::ClassInfo* art = TileData::getGroundClass(tileData.*quarters[i].kind))
      quarterTextures[i] = KP_TileArtLookup::gpuTexture(std::string(art->shortName()), tile);
  const rt::ClassInfo* grassArt = TileData::getGrassClass(tileData.grass, tile.col);
  const TexturePtr grassTexture =
      grassArt ? KP_TileArtLookup::gpuTexture(std::string(grassArt->shortName()), tile) : nullptr;

  const double cell = material->mapOptions->cellSize;
  showWindow(tileTexture, texture, 0, cell);
  // The stones flag is a result, not an input: it is written from the tile's shape on each redraw.
  tileData.stones = stones;
  if (stones) {
    showWindow(stonesTexture, stonesZone, 1, cell);
  } else {
    hide(stonesTexture);
  }
  for (std::size_t i = 0; i < quarters.size(); ++i) {
    KP_GpuSprite*& image = this->*quarters[i].image;
    if (quarterTextures[i]) {
      showQuarter(image, quarterTextures[i], quarters[i]);
    } else {
      hide(image);
    }
  }
  if (grassTexture) {
    showGrass(grassTexture);
  } else {
    hide(grass);
  }
}

// Cuts the cell's piece out of a texture that runs on across the map. With a 200 wide texture, a
// view at x 128 puts its vertex at 64 on (128 + 64) / 200 = 0.96; the neighbour at x 192 starts
// its vertex 0 on 192 / 200 = 0.96, so the pattern meets at the seam.
void GpuGroundView::showWindow(KP_GpuSprite*& image, const TexturePtr& texture, std::size_t index,
                               double cell) {
  if (!image) {
    image = KP_GpuSprite::take(texture);
    image->setTouchable(false);
  } else {
    image->setTexture(texture);
  }
  image->setPivotX(0);
  image->setPivotY(0);
  // The index keeps the stones (1) directly above the tiling texture (0), below quarters and grass
  // that are already there. The minimum keeps the index within the current child count.
  if (getChildIndex(image) < 0) addChildAt(image, std::min(index, numChildren()));
  const KP_TileTexturePoints::Corners corners = KP_TileTexturePoints::POINTS[KP_TileShapeType::RC1];
  // A texture less than a pixel across repeats nothing; a whole pixel keeps the window finite.
  const double tw = std::max(1.0, rt::roundHalfUp(texture->width()));
  const double th = std::max(1.0, rt::roundHalfUp(texture->height()));
  // The remainder keeps the offsets small far from the origin: x 250 on a 200 wide texture gives
  // 50.
  const double u = rt::roundHalfUp(std::fmod(x(), tw));
  const double v = rt::roundHalfUp(std::fmod(y(), th));
  for (int i = 0; i < 4; ++i) {
    const rt::Point p{corners[static_cast<std::size_t>(i)].x * cell,
                      corners[static_cast<std::size_t>(i)].y * cell};
    image->setVertexPosition(i, p.x, p.y);
    image->setTexCoords(i, (u + p.x) / tw, (v + p.y) / th);
  }
}

// Vertices and texture coordinates come from the same fractions, so a quarter sits where it would
// in the whole art, and the art's own pivot fits all four. For art 64 wide, quadRU spans x 32 to
// 64 and samples 0.5 to 1.
void GpuGroundView::showQuarter(KP_GpuSprite*& image, const TexturePtr& texture, const Quarter& quarter) {
  if (!image) {
    image = KP_GpuSprite::take(texture);
    image->setTouchable(false);
  } else {
    image->setTexture(texture);
  }
  image->setPivotX(texture->pivotX());
  image->setPivotY(texture->pivotY());
  if (getChildIndex(image) < 0) addChild(image);
  const double w = std::trunc(texture->width());
  const double h = std::trunc(texture->height());
  for (int i = 0; i < 4; ++i) {
    const rt::Point f = quarter.corners[static_cast<std::size_t>(i)];
    image->setVertexPosition(i, f.x * w, f.y * h);
    image->setTexCoords(i, f.x, f.y);
  }
}

void GpuGroundView::showGrass(const TexturePtr& texture) {
  if (!grass) {
    grass = KP_GpuSprite::take(texture);
    grass->setTouchable(false);
  } else {
    grass->setTexture(texture);
    grass->readjustSize();
    grass->setPivotX(texture->pivotX());
    grass->setPivotY(texture->pivotY());
  }
  if (getChildIndex(grass) < 0) addChild(grass);
}

// Takes null for art that was never needed. The image itself is kept, and the next redraw that
// wants it adds it back.
void GpuGroundView::hide(KP_GpuSprite* image) {
  if (image && getChildIndex(image) >= 0) removeChild(image);
}

void GpuGroundView::setPosition(std::int32_t px, std::int32_t py) {
  setX(px);
  setY(py);
}

// The slot is taken by reference and set to null, so the next showWindow() takes a new sprite
// instead of using the released one.
void GpuGroundView::releaseImage(KP_GpuSprite*& image) {
  if (!image) return;
  removeChild(image);
  image->release();
  image = nullptr;
}

void GpuGroundView::destructor() {
  releaseImage(tileTexture);
  releaseImage(stonesTexture);
}

void GpuGroundView::dispose() {
  // A second dispose() stops here; otherwise the same view would enter the pool twice and could be
  // handed to two tiles.
  if (inFreeList()) return;
  tileData.clear();
  rt::gpu::Container::dispose();
  removeFromParent();
  destructor();
  pool().push(this);
}

rt::Rectangle GpuGroundView::rect() const { return bounds(this); }
