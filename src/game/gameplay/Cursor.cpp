/*
 * Keeps a view and a physics sensor on one grid cell and shows whether that cell may be used. A
 * move sets the column and row, then places both the view and the sensor from them, so a collision
 * query made afterwards concerns the new cell. The cursor does not judge the cell itself: its
 * owner combines the query with its own rules and passes the verdict back, which swaps the aim for
 * the cross.
 */
#include "game/gameplay/Cursor.hpp"

#include <algorithm>
#include <cmath>

#include "game/assets/ArtClasses.hpp"
#include "game/constants/CallbackTypes.hpp"
#include "game/constants/FilterGroups.hpp"
#include "game/gameplay/MapOptions.hpp"
#include "kovra/platform/display/views/KP_KovraClip.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "runtime/physics/Body.hpp"
#include "runtime/physics/Shape.hpp"
#include "runtime/physics/Space.hpp"

Cursor::Cursor(std::int32_t cellSize) : KP_ViewContainer(staticClassInfo()), cellSize_(cellSize) {
  container_ = createViewContainer();
  aim_ = container_->createKovraClip("cursor", true);
  bomb_ = container_->createSpriteView(ArtClasses::byName("BlockBomb"), false, 26, 26);
  cross_ = createSpriteView(ArtClasses::byName("Cross"));

  sensor = std::make_unique<rt::physics::Body>(rt::physics::BodyType::dynamicBody);
  sensor->setMovable(false);
  sensor->setRotatable(false);
  // One pixel stays free on each side, so blocks in neighbouring cells do not touch the sensor: a
  // cell of 30 gives a side of 28 centred at 15, covering 1 to 29.
  const double side = cellSize - 2;
  auto shape = rt::physics::Shape::box(side, side, {1 + side / 2, 1 + side / 2});
  shape->setSensor(true);
  rt::physics::Filter filter = shape->filter();
  filter.sensorGroup = FilterGroups::PROBE_SENSOR_GROUP;
  shape->setFilter(filter);
  sensor->addShape(std::move(shape));
  sensor->addCallbackType(CallbackTypes::CURSOR());
}

Cursor::~Cursor() {
  for (KP_View* part : {static_cast<KP_View*>(aim_), static_cast<KP_View*>(bomb_)})
    part->removeFromParent(true);
  cross_->removeFromParent(true);
  container_->removeFromParent(true);
}

bool Cursor::setPosition(double x, double y) {
  // Points outside the room land on its edge cells: with cells of 30, x = 700 gives column 23,
  // held to 19.
  col = std::clamp(static_cast<std::int32_t>(std::floor(x / cellSize_)), 0, LAST_COL);
  row = std::clamp(static_cast<std::int32_t>(std::floor(y / cellSize_)), 0, LAST_ROW);
  const double viewX = double(col) * cellSize_;
  const double viewY = double(row) * cellSize_;
  KP_ViewContainer::setPosition(viewX, viewY);
  sensor->setPosition({viewX + MapOptions::ROOM_WIDTH, viewY + MapOptions::ROOM_HEIGHT});
  return true;
}

// Asked of the space where the sensor stands now, so a press right after a move sees its cell.
bool Cursor::noCollisions() const {
  // A sensor that is in no space counts its cell as free.
  rt::physics::Space* space = sensor->space();
  return !space || space->query(*sensor).empty();
}

void Cursor::setShowBomb(bool value) { bomb_->setVisible(value); }
bool Cursor::showBomb() const { return bomb_->visible(); }

void Cursor::setEnabled(bool value) {
  enabled_ = value;
  if (value) {
    // The parent checks make repeated calls harmless and leave exactly one of the two attached.
    if (container_->parent() != this) addView(container_);
    if (cross_->parent() == this) removeView(cross_);
  } else {
    if (cross_->parent() != this) addView(cross_);
    if (container_->parent() == this) removeView(container_);
  }
}

bool Cursor::showsCross() const { return cross_->parent() == this; }
bool Cursor::showsAim() const { return container_->parent() == this; }
