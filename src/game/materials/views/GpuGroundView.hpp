#pragma once
#include <cstdint>
#include <memory>

#include "game/materials/ITileWithData.hpp"
#include "game/materials/TileData.hpp"
#include "kovra/platform/display/objects/KP_GpuContainer.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "runtime/gpu/Texture.hpp"

class KP_GpuSprite;

// The GPU view of a ground tile: at most seven images, from the bottom: the cell's window of
// the tiling texture, the window of the stones overlay (stones tiles), the four quarters of
// their quadrant art and the grass strip. Windows follow the view's world position, so
// neighbouring cells join seamlessly. Pooled; it takes no touches.
class GpuGroundView : public KP_GpuContainer, public KP_ITileView, public ITileWithData {
  KOVRA_CLASS("game.materials.views::GpuGroundView", KP_GpuContainer)
 public:
  GpuGroundView();

  static rt::FreeList<GpuGroundView>& pool();
  // The last view put back, or a new one.
  static GpuGroundView* create();

  // Draws tileData; place the view at the tile first. Throws KP_Error naming the tile and the
  // art, before anything changes, for art without a texture.
  void redraw(KP_Tile& tile) override;
  void setPosition(std::int32_t x, std::int32_t y) override;
  // Clears the record, leaves the parent, drops the two texture windows and goes back to the pool.
  void dispose() override;
  // Drops the two texture windows only.
  void destructor();
  rt::Rectangle rect() const override;
  double alpha() const override { return rt::gpu::Node::alpha(); }
  void setAlpha(double value) override { rt::gpu::Node::setAlpha(value); }
  TileData& getTileData() override { return tileData; }

  TileData tileData;
  KP_GpuSprite* tileTexture = nullptr;
  KP_GpuSprite* stonesTexture = nullptr;
  // Kept for the view's life once made, shown or not.
  KP_GpuSprite* quadLU = nullptr;
  KP_GpuSprite* quadLD = nullptr;
  KP_GpuSprite* quadRU = nullptr;
  KP_GpuSprite* quadRD = nullptr;
  KP_GpuSprite* grass = nullptr;

 private:
  using TexturePtr = std::shared_ptr<rt::gpu::Texture>;
  struct Quarter;

  void showWindow(KP_GpuSprite*& image, const TexturePtr& texture, std::size_t index, double cell);
  void showQuarter(KP_GpuSprite*& image, const TexturePtr& texture, const Quarter& quarter);
  void showGrass(const TexturePtr& texture);
  void hide(KP_GpuSprite* image);
  void releaseImage(KP_GpuSprite*& image);
};
