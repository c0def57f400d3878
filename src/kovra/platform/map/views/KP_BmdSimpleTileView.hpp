#pragma once
#include <cstdint>

#include "kovra/platform/map/KP_ITileView.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/lang/FreeList.hpp"

class KP_BmdShape;

// The display-list view of a tile of a simple material: one bitmap shape of the first frame of
// the tile's art, or nothing when the art slot has no picture. Pooled.
class KP_BmdSimpleTileView : public rt::Sprite, public KP_ITileView, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.map.views::KP_BmdSimpleTileView", rt::Sprite)
 public:
  static rt::FreeList<KP_BmdSimpleTileView>& pool();
  static KP_BmdSimpleTileView* create();

  // Throws the display-list registry's error, before anything changes, for art it lacks.
  void redraw(KP_Tile& tile) override;
  // Drops the shape; the view stays usable.
  void destructor();
  void setPosition(std::int32_t x, std::int32_t y) override;
  // Leaves the parent, drops the shape and returns to the pool.
  void dispose() override;
  rt::Rectangle rect() const override;
  double alpha() const override { return rt::DisplayObject::alpha(); }
  void setAlpha(double value) override { rt::DisplayObject::setAlpha(value); }

  bool smoothing = false;
  KP_BmdShape* tileView = nullptr;
};
