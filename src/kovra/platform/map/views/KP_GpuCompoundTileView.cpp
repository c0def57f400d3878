#include "kovra/platform/map/views/KP_GpuCompoundTileView.hpp"

#include <cmath>

#include "kovra/platform/constatns/KP_TileShapeType.hpp"
#include "kovra/platform/constatns/KP_TileTexturePoints.hpp"
#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/map/KP_CompoundTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "kovra/platform/map/views/KP_TileArtLookup.hpp"
#include "runtime/lang/NoDestroy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

// Where a cell's window starts inside a texture that repeats every `repeat` pixels. A texture
// smaller than one cell repeats nothing: its window starts at the pivot offset.
double windowStart(double worldPosition, double repeat) {
  return repeat > 0 ? std::fmod(worldPosition, repeat) : 0;
}

}  // namespace

KP_GpuCompoundTileView::KP_GpuCompoundTileView() { setTouchable(false); }

rt::FreeList<KP_GpuCompoundTileView>& KP_GpuCompoundTileView::pool() {
  static rt::NoDestroy<rt::FreeList<KP_GpuCompoundTileView>> views;
  return *views;
}

KP_GpuCompoundTileView* KP_GpuCompoundTileView::create() { return pool().take(); }

void KP_GpuCompoundTileView::redraw(KP_Tile& tile) {
  const auto* material = dynamic_cast<const KP_CompoundTileMaterial*>(tile.material);
  const bool textured = material && material->hasTexture && material->textureName;
  // Every texture first, so a missing one changes nothing.
  std::shared_ptr<rt::gpu::Texture> texture;
  if (textured) texture = KP_TileArtLookup::gpuTexture(*material->textureName, tile);
  std::vector<std::shared_ptr<rt::gpu::Texture>> parts;
  for (const std::string& name : KP_TileArtLookup::artNames(tile))
    parts.push_back(KP_TileArtLookup::gpuTexture(name, tile));

  destructor();
  if (texture) {
    tileTexture = KP_GpuSprite::take(texture);
    tileTexture->setTouchable(false);
    addChild(tileTexture);
    shapeTextureQuad(tile);
  }
  for (auto& part : parts) {
    KP_GpuSprite* sprite = KP_GpuSprite::take(std::move(part));
    sprite->setTouchable(false);
    addChild(sprite);
    tileParts.push_back(sprite);
  }
}

void KP_GpuCompoundTileView::shapeTextureQuad(const KP_Tile& tile) {
  const rt::gpu::Texture& t = *tileTexture->texture();
  const double cell = tile.material->mapOptions ? tile.material->mapOptions->cellSize : 0;
  const std::vector<rt::Point> corners = KP_TileTexturePoints::getShapePoints(
      alwaysRectTexture ? static_cast<std::uint32_t>(KP_TileShapeType::RC1) : tile.shapeIndex, cell);
  if (corners.empty()) {  // a tile without a shape has no area to fill
    removeChild(tileTexture);
    tileTexture->release();
    tileTexture = nullptr;
    return;
  }
  const double px = rt::roundHalfUp(t.pivotX() * t.scale());
  const double py = rt::roundHalfUp(t.pivotY() * t.scale());
  const double repeatX = std::trunc(t.width() - std::fmod(t.width(), cell));
  const double repeatY = std::trunc(t.height() - std::fmod(t.height(), cell));
  const double left = px + windowStart(x(), repeatX);
  const double top = py + windowStart(y(), repeatY);
  rt::Point p = corners.front();
  for (int i = 0; i < 4; ++i) {
    if (static_cast<std::size_t>(i) < corners.size()) p = corners[static_cast<std::size_t>(i)];
    tileTexture->setVertexPosition(i, p.x, p.y);
    // Each corner shows the texture under it, so a part of a cell shows that part of the
    // cell's window, as the display-list view's fill does.
    tileTexture->setTexCoords(i, (left + p.x) / t.width(), (top + p.y) / t.height());
  }
}

void KP_GpuCompoundTileView::destructor() {
  if (tileTexture) {
    removeChild(tileTexture);
    tileTexture->release();
    tileTexture = nullptr;
  }
  for (KP_GpuSprite* part : tileParts) {
    removeChild(part);
    part->release();
  }
  tileParts.clear();
}

void KP_GpuCompoundTileView::setPosition(std::int32_t px, std::int32_t py) {
  setX(px);
  setY(py);
}

void KP_GpuCompoundTileView::dispose() {
  rt::gpu::Container::dispose();
  removeFromParent();
  destructor();
  pool().push(this);
}

rt::Rectangle KP_GpuCompoundTileView::rect() const { return bounds(this); }
