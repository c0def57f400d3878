#pragma once
#include <cstdint>
#include <vector>

#include "kovra/platform/map/KP_ITileView.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/geom/Matrix.hpp"
#include "runtime/lang/FreeList.hpp"

class KP_BmdShape;

// The display-list view of a tile of a compound material: the material's tiling texture drawn
// in the tile's outline (in the view's own drawing, aligned to the room's edges), under one or
// more art parts. Pooled.
class KP_BmdCompoundTileView : public rt::Sprite, public KP_ITileView, public rt::Pooled {
  KOVRA_CLASS("kovra.platform.map.views::KP_BmdCompoundTileView", rt::Sprite)
 public:
  static rt::FreeList<KP_BmdCompoundTileView>& pool();
  static KP_BmdCompoundTileView* create();

  // Clears what the view drew before, then draws the texture and the parts. Throws the
  // display-list registry's error, before anything changes, for art it lacks.
  void redraw(KP_Tile& tile) override;
  // Drops the art parts; the texture drawing stays.
  void destructor();
  void setPosition(std::int32_t x, std::int32_t y) override;
  void dispose() override;
  rt::Rectangle rect() const override;
  double alpha() const override { return rt::DisplayObject::alpha(); }
  void setAlpha(double value) override { rt::DisplayObject::setAlpha(value); }

  // The fill translation of every texture drawing.
  static rt::Matrix& helpMatrix();
  bool alwaysRectTexture = false;
  bool smoothing = false;
  std::vector<KP_BmdShape*> tileParts;  // bottom to top
};
