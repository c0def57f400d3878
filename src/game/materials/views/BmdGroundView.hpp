#pragma once
#include <cstdint>

#include "game/materials/ITileWithData.hpp"
#include "game/materials/TileData.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/geom/Matrix.hpp"
#include "runtime/lang/FreeList.hpp"

class KP_BmdTexture;

// The display-list view of a ground tile: one vector drawing of bitmap fills, from the bottom:
// the tiling texture (aligned to the room's edges), the stones overlay, the four quarters of
// their quadrant art and the grass strip. Pooled.
class BmdGroundView : public rt::Sprite, public KP_ITileView, public ITileWithData, public rt::Pooled {
  KOVRA_CLASS("game.materials.views::BmdGroundView", rt::Sprite)
 public:
  static rt::FreeList<BmdGroundView>& pool();
  static BmdGroundView* create();

  // Draws tileData again from scratch. Throws the display-list registry's error, before
  // anything changes, for art it lacks.
  void redraw(KP_Tile& tile) override;
  void setPosition(std::int32_t x, std::int32_t y) override;
  // Clears the record and the drawing, leaves the parent and goes back to the pool.
  void dispose() override;
  rt::Rectangle rect() const override;
  double alpha() const override { return rt::DisplayObject::alpha(); }
  void setAlpha(double value) override { rt::DisplayObject::setAlpha(value); }
  TileData& getTileData() override { return tileData; }

  // The transform of every fill, set just before it.
  static rt::Matrix& helpMatrix();

  TileData tileData;

 private:
  void drawWindow(const KP_BmdTexture& texture, const KP_Tile& tile, double cell);
  void drawQuarter(const KP_BmdTexture& art, int shiftX, int shiftY, double half);
  void drawGrass(const KP_BmdTexture& art);
};
