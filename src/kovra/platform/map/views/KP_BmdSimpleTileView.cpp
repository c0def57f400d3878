/*
 * Shows a simple tile as a single pooled shape holding the first picture of its art. The shape is
 * made on the first redraw that has art and reused by later ones; a redraw without art gives it
 * back. The view owns the shape, so dispose releases it before the view itself goes to the pool.
 */
#include "kovra/platform/map/views/KP_BmdSimpleTileView.hpp"

#include "kovra/platform/display/objects/KP_BmdShape.hpp"
#include "kovra/platform/map/views/KP_TileArtLookup.hpp"
#include "runtime/lang/NoDestroy.hpp"

rt::FreeList<KP_BmdSimpleTileView>& KP_BmdSimpleTileView::pool() {
  static rt::NoDestroy<rt::FreeList<KP_BmdSimpleTileView>> views;
  return *views;
}

KP_BmdSimpleTileView* KP_BmdSimpleTileView::create() { return pool().take(); }

void KP_BmdSimpleTileView::redraw(KP_Tile& tile) {
  const std::span<const std::string> names = KP_TileArtLookup::artNames(tile);
  if (names.empty()) {
    destructor();
    return;
  }
  // The shape keeps a plain pointer to the frame; the registry keeps the asset for good.
  const std::shared_ptr<KP_BmdTexture> frame = KP_TileArtLookup::bmdFrame(names.front());
  if (!tileView) {
    tileView = KP_BmdShape::create(frame.get(), smoothing);
    addChild(*tileView);
  } else {
    // The kept shape takes the smoothing flag again too, as the flag may have changed since the
    // last redraw.
    tileView->setFrame(frame.get());
    tileView->setSmoothing(smoothing);
  }
}

void KP_BmdSimpleTileView::destructor() {
  if (!tileView) return;
  removeChild(*tileView);
  tileView->dispose();
  tileView = nullptr;
}

void KP_BmdSimpleTileView::setPosition(std::int32_t px, std::int32_t py) {
  setX(px);
  setY(py);
}

void KP_BmdSimpleTileView::dispose() {
  if (parent()) parent()->removeChild(*this);
  destructor();
  pool().push(this);
}

rt::Rectangle KP_BmdSimpleTileView::rect() const { return getBounds(*this); }
