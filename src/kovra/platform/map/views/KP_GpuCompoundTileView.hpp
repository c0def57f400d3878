#pragma once
#include <cstdint>
#include <vector>

#include "kovra/platform/display/objects/KP_GpuContainer.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"

class KP_GpuSprite;

// The GPU view of a tile of a compound material: a quad of the material's tiling texture in
// the tile's shape, under one or more art parts. The quad shows the cell's window of a texture
// that repeats every whole number of cells across the world, offset by the texture's pivot.
// Pooled; it takes no touches.
class KP_GpuCompoundTileView : public KP_GpuContainer, public KP_ITileView {
  KOVRA_CLASS("kovra.platform.map.views::KP_GpuCompoundTileView", KP_GpuContainer)
 public:
  KP_GpuCompoundTileView();

  static rt::FreeList<KP_GpuCompoundTileView>& pool();
  static KP_GpuCompoundTileView* create();

  // Replaces the quad and the parts. Place the view first: the texture window follows the
  // view's position. Throws KP_Error, before anything changes, for art without a texture.
  void redraw(KP_Tile& tile) override;
  // Drops the quad and the parts; the view stays usable.
  void destructor();
  void setPosition(std::int32_t x, std::int32_t y) override;
  void dispose() override;
  rt::Rectangle rect() const override;
  double alpha() const override { return rt::gpu::Node::alpha(); }
  void setAlpha(double value) override { rt::gpu::Node::setAlpha(value); }

  // The texture fills the whole cell whatever the tile's shape.
  bool alwaysRectTexture = false;
  std::vector<KP_GpuSprite*> tileParts;  // bottom to top
  KP_GpuSprite* tileTexture = nullptr;

 private:
  void shapeTextureQuad(const KP_Tile& tile);
};
