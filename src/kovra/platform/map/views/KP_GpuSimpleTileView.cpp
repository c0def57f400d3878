/*
 * Shows a simple tile as one GPU sprite, made on the first redraw with art and given new textures
 * after that. Textures come through artTexture, so views redrawn during a RoomBuild share its
 * lookups.
 */
#include "kovra/platform/map/views/KP_GpuSimpleTileView.hpp"

#include "kovra/platform/display/objects/KP_GpuSprite.hpp"
#include "kovra/platform/map/views/KP_TileArtLookup.hpp"
#include "runtime/lang/NoDestroy.hpp"

KP_GpuSimpleTileView::KP_GpuSimpleTileView() { setTouchable(false); }

rt::FreeList<KP_GpuSimpleTileView>& KP_GpuSimpleTileView::pool() {
  static rt::NoDestroy<rt::FreeList<KP_GpuSimpleTileView>> views;
  return *views;
}

KP_GpuSimpleTileView* KP_GpuSimpleTileView::create() { return pool().take(); }

void KP_GpuSimpleTileView::redraw(KP_Tile& tile) {
  const std::span<const std::string> names = KP_TileArtLookup::artNames(tile);
  if (names.empty()) {
    destructor();
    return;
  }
  auto texture = KP_TileArtLookup::artTexture(names.front(), tile);
  if (!tileView) {
    tileView = KP_GpuSprite::take(std::move(texture));
    tileView->setTouchable(false);
    addChild(tileView);
  } else {
    // A reused sprite must also take the new texture's size and pivot, as the last art may differ
    // in both. The texture isn't moved here because its pivot is still read below.
    tileView->setTexture(texture);
    tileView->readjustSize();
    tileView->setPivotX(texture->pivotX());
    tileView->setPivotY(texture->pivotY());
  }
}

void KP_GpuSimpleTileView::destructor() {
  if (!tileView) return;
  removeChild(tileView);
  tileView->release();
  tileView = nullptr;
}

void KP_GpuSimpleTileView::setPosition(std::int32_t px, std::int32_t py) {
  setX(px);
  setY(py);
}

void KP_GpuSimpleTileView::dispose() {
  rt::gpu::Container::dispose();
  removeFromParent();
  destructor();
  pool().push(this);
}

rt::Rectangle KP_GpuSimpleTileView::rect() const { return bounds(this); }
