#pragma once
#include <cstdint>

#include "kovra/platform/display/objects/KP_GpuContainer.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"

class KP_GpuSprite;

// The GPU view of a tile of a simple material: one image of the tile's art at the view's
// origin, or nothing when the art slot has no picture. Pooled; it takes no touches.
class KP_GpuSimpleTileView : public KP_GpuContainer, public KP_ITileView {
  KOVRA_CLASS("kovra.platform.map.views::KP_GpuSimpleTileView", KP_GpuContainer)
 public:
  KP_GpuSimpleTileView();

  static rt::FreeList<KP_GpuSimpleTileView>& pool();
  // A view from the pool as it was left (position, opacity), or a new one.
  static KP_GpuSimpleTileView* create();

  // Shows the texture registered under the tile's art name; without art, nothing. Throws
  // KP_Error, before anything changes, for art without a texture.
  void redraw(KP_Tile& tile) override;
  // Drops the image; the view stays usable.
  void destructor();
  void setPosition(std::int32_t x, std::int32_t y) override;
  // Releases the node, leaves the parent, drops the image and returns to the pool.
  void dispose() override;
  rt::Rectangle rect() const override;
  double alpha() const override { return rt::gpu::Node::alpha(); }
  void setAlpha(double value) override { rt::gpu::Node::setAlpha(value); }

  KP_GpuSprite* tileView = nullptr;
};
