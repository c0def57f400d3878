#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "kovra/platform/data/KP_MapOptions.hpp"
#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/map/KP_ITileView.hpp"
#include "kovra/platform/map/KP_SimpleTileMaterial.hpp"
#include "kovra/platform/map/KP_Tile.hpp"
#include "runtime/gpu/Container.hpp"
#include "runtime/lang/FreeList.hpp"
#include "runtime/lang/NoDestroy.hpp"

namespace map_test {

inline KP_MapOptions gameOptions(bool useShapeComposer = false) {
  KP_MapOptions options;
  options.roomCols = 20;
  options.roomRows = 15;
  options.cellSize = 52;
  options.useShapeComposer = useShapeComposer;
  options.init();
  return options;
}

// A GPU tile view of its own, as a game material that overrides the view hook makes: a
// container node that remembers what it was told to draw. Art "Big" reaches out of the cell.
class RecordingTileView : public rt::gpu::Container, public KP_ITileView, public rt::Pooled {
 public:
  static rt::FreeList<RecordingTileView>& pool() {
    static rt::NoDestroy<rt::FreeList<RecordingTileView>> views;
    return *views;
  }
  static RecordingTileView* create() { return pool().take(); }

  void redraw(KP_Tile& tile) override {
    ++redraws;
    const KP_TileArt* art = tile.material->artOf(tile.shapeIndex, tile.tileIndex);
    drawn = art ? std::get<std::string>(*art) : std::string();
  }
  void setPosition(std::int32_t px, std::int32_t py) override {
    setX(px);
    setY(py);
  }
  void dispose() override {
    removeFromParent();
    drawn.clear();
    redraws = 0;
    pool().push(this);
  }
  rt::Rectangle rect() const override {
    if (drawn.empty()) return {};
    if (drawn == "Big") return {-4, -8, 60, 70};
    return {0, 0, 52, 52};
  }
  double alpha() const override { return rt::gpu::Container::alpha(); }
  void setAlpha(double value) override { rt::gpu::Container::setAlpha(value); }

  std::string drawn;
  int redraws = 0;
};

// A material whose tiles get recording views; the physics flags are the caller's.
class RecordingMaterial : public KP_SimpleTileMaterial {
 public:
  RecordingMaterial(std::string name, std::string code, bool physics, const KP_MapOptions& options)
      : KP_SimpleTileMaterial(std::move(name), std::move(code), physics) {
    mapOptions = &options;
    for (std::uint32_t shape = 1; shape < KP_TileShapeType::TOTAL_SHAPES; ++shape)
      addTiles(shape, {std::string(this->name) + "_" + std::to_string(shape)});
  }

 protected:
  void createTileView(KP_Tile* tile) override { tile->gpuView = RecordingTileView::create(); }
};

}  // namespace map_test
