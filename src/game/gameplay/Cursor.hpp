#pragma once
#include <cstdint>
#include <memory>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"

class KP_KovraClip;
class KP_SpriteView;
namespace rt::physics {
class Body;
}

// The block cursor: a view that snaps to the cells of the playing room, showing an aim (a block
// may go here) or a cross (it may not), and a cell-sized sensor that tells whether anything
// occupies the cell. Its view position is in the game view's coordinates, where the playing
// room is drawn from (0, 0); its sensor stands in world pixels, one room further right and down.
class Cursor : public KP_ViewContainer {
  KOVRA_CLASS("gameplay::Cursor", KP_ViewContainer)
 public:
  static constexpr std::int32_t LAST_COL = 19;
  static constexpr std::int32_t LAST_ROW = 14;

  std::int32_t col = 0;
  std::int32_t row = 0;
  std::unique_ptr<rt::physics::Body> sensor;

  explicit Cursor(std::int32_t cellSize);
  ~Cursor() override;

  // Snaps to the cell under the point (game-view coordinates), held inside the room; the
  // sensor follows. Returns true.
  bool setPosition(double x, double y) override;
  // Nothing that the sensor meets overlaps its cell now.
  bool noCollisions() const;
  void setShowBomb(bool value);
  bool showBomb() const;
  bool enabled() const noexcept { return enabled_; }
  void setEnabled(bool value);
  bool showsCross() const;
  bool showsAim() const;

 private:
  std::int32_t cellSize_;
  bool enabled_ = false;
  KP_ViewContainer* container_ = nullptr;
  KP_KovraClip* aim_ = nullptr;
  KP_SpriteView* bomb_ = nullptr;
  KP_SpriteView* cross_ = nullptr;
};
