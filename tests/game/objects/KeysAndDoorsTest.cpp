/*
 * Plays two small levels, one of keys and doors and one of buttons and doors, and checks how
 * picking up a key or pressing a button moves the doors tied to it. A test opens a level, finds
 * its objects by name, steers the hero with the game's key flags or calls an object directly, then
 * steps frames and reads the outcome. Doors are judged mainly by their segments' physics bodies:
 * where these lie, and whether they are still in the space. The level must be opened before any
 * lookup by name.
 */
#include <cmath>

#include "game/objects/Button.hpp"
#include "game/objects/Door.hpp"
#include "game/objects/Explode.hpp"
#include "game/objects/Key.hpp"
#include "game/objects/ObjectsTestSupport.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"

namespace {

class KeysAndDoors : public objectstest::ObjectsTest {
 protected:
  // The door's extent along its axis, from its segments' boxes, in room pixels.
  static std::pair<double, double> extent(const Door& door) {
    // The bounds start inverted, so the first segment replaces both; a door with no segments gives
    // 1e9 and -1e9 and fails a range check.
    double low = 1e9, high = -1e9;
    for (const rt::physics::Body* segment : door.doorBodies()) {
      // Body positions carry an offset of one room along each axis, taken off here so that results
      // compare with level coordinates. Half a segment on either side turns centres into outer
      // edges.
      const double at = door.isHorisontal() ? segment->position().x - MapOptions::ROOM_WIDTH
                                            : segment->position().y - MapOptions::ROOM_HEIGHT;
      low = std::min(low, at - door.segmentSize() / 2);
      high = std::max(high, at + door.segmentSize() / 2);
    }
    return {low, high};
  }
  // A fully opened door has taken its segments out of the physics space, so nothing can collide
  // with them. A door without segments also passes.
  static bool allOutOfSpace(const Door& door) {
    for (const rt::physics::Body* segment : door.doorBodies())
      if (segment->space()) return false;
    return true;
  }
  // Closed means the motion has ended, every segment is back in the space and each lies within 1.5
  // pixels of its own minPos, measured from the door's position.
  static bool closedAtRest(const Door& door) {
    if (door.active()) return false;
    for (const rt::physics::Body* segment : door.doorBodies()) {
      const double p =
          door.isHorisontal() ? segment->position().x - door.x() : segment->position().y - door.y();
      if (!segment->space() || std::abs(p - segment->record().minPos) > 1.5) return false;
    }
    return true;
  }
};

TEST_F(KeysAndDoors, AKeyOpensEveryDoorOfItsColourAndNoOther) {
  openObjects("keys.xml");
  Door* near = named<Door>("orangeNear");
  Door* far = named<Door>("orangeFar");
  Door* tall = named<Door>("tall");
  Door* green = named<Door>("greenDoor");
  EXPECT_EQ(Door::getDoorsByColor("Orange"), (std::vector<Door*>{near, far, tall}));
  EXPECT_EQ(Door::getDoorsByColor("Green"), (std::vector<Door*>{green}));
  EXPECT_TRUE(Door::getDoorsByColor("Pink").empty());
  auto* key = named<Key>("orangeKey");
  // The key stays held to the end of the test: the hero has to walk on through the opened near
  // door until the green one stops him.
  game->rightKey = true;
  ASSERT_LT(framesUntil([&] { return key->collected(); }, 200), 200);
  // At the moment of collection every orange door is opening; the green one is not.
  for (Door* door : {near, far, tall}) EXPECT_TRUE(door->openMode()) << door->name();
  EXPECT_FALSE(green->openMode());
  EXPECT_TRUE(key->bodies().empty());
  frames(120);
  for (Door* door : {near, far, tall}) {
    EXPECT_TRUE(allOutOfSpace(*door)) << door->name();
    EXPECT_FALSE(door->active()) << door->name();
  }
  EXPECT_FALSE(allOutOfSpace(*green));
  // The hero passed the near door and stands at the closed green one.
  EXPECT_GT(hero().x(), near->x());
  EXPECT_LT(hero().x(), green->x());
  EXPECT_FALSE(stands(key));  // it rose, faded and ended
}

TEST_F(KeysAndDoors, ADoorCoversItsSizeInCellsAroundItsPosition) {
  openObjects("keys.xml");
  // Size 3 at y 598 covers 520 to 676; size 2 at 624 covers 572 to 676; size 5 keeps size 2.
  EXPECT_NEAR(extent(*named<Door>("orangeFar")).first, 520, 1);
  // A cell is 52 pixels: size 3 spans 156, so 598 - 78 = 520 and 598 + 78 = 676.
  EXPECT_NEAR(extent(*named<Door>("orangeFar")).second, 676, 1);
  EXPECT_NEAR(extent(*named<Door>("orangeNear")).first, 572, 1);
  EXPECT_NEAR(extent(*named<Door>("orangeNear")).second, 676, 1);
  EXPECT_EQ(named<Door>("tall")->segmentSize(), 26);
  EXPECT_NEAR(extent(*named<Door>("tall")).first, 520, 1);
  EXPECT_EQ(named<Door>("tall")->maxPosition(), 65);
  EXPECT_EQ(named<Door>("orangeFar")->maxPosition(), 97);
}

TEST_F(KeysAndDoors, ClosingAClosedDoorStopsEachSegmentAtItsPlace) {
  openObjects("keys.xml");
  Door* door = named<Door>("greenDoor");
  // Closing starts a motion even when there is no way to go, so the door turns active first and
  // must come to rest within two frames.
  door->close();
  EXPECT_TRUE(door->active());
  frames(2);
  EXPECT_TRUE(closedAtRest(*door));
  EXPECT_NEAR(door->containerDn()->y(), 0, 1.5);
}

TEST_F(KeysAndDoors, OpenIsIgnoredWhileOpeningAndCloseReversesIt) {
  openObjects("keys.xml");
  Door* door = named<Door>("greenDoor");
  door->open();
  frames(10);
  const double moved = door->containerDn()->y();
  EXPECT_GT(moved, 5);
  door->open();  // ignored: the motion goes on
  // One frame is enough to tell: had the second open() restarted the motion, the offset would not
  // exceed the one just measured.
  frames(1);
  EXPECT_GT(door->containerDn()->y(), moved);
  door->close();
  ASSERT_LT(framesUntil([&] { return !door->active(); }, 100), 100);
  EXPECT_TRUE(closedAtRest(*door));
  EXPECT_FALSE(door->openMode());
}

TEST_F(KeysAndDoors, ColourNamesPickTheirFrameAndOthersShowTheFirst) {
  openObjects("keys.xml");
  auto* key = named<Key>("redKey");
  // Pink has no frame of its own and shares frame 1 with Orange, yet color() still returns the
  // name that was set.
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"Orange", 1}, {"Red", 2}, {"Green", 3}, {"Yellow", 4}, {"Purple", 5}, {"Blue", 6}, {"Pink", 1}};
  for (const auto& [color, frame] : cases) {
    key->setColor(color);
    EXPECT_EQ(key->color(), color);
    EXPECT_EQ(key->key()->currentFrame(), frame) << color;
  }
}

TEST_F(KeysAndDoors, AKeyWithoutDoorsOfItsColourOpensNothing) {
  openObjects("keys.xml");
  named<Key>("redKey")->collect();
  for (Door* door : objects<Door>()) EXPECT_FALSE(door->openMode()) << door->name();
}

class Buttons : public KeysAndDoors {};

TEST_F(Buttons, AButtonHoldsItsDoorsOpenWhileTheHeroStandsOnItAndClosesThemWhenLeft) {
  openObjects("buttons.xml");
  auto* button = named<Button>("first");
  Door* door = named<Door>("door");
  game->rightKey = true;
  ASSERT_LT(framesUntil([&] { return button->pressed(); }, 100), 100);
  // Released at once so that the hero stops on the button instead of walking off it.
  game->rightKey = false;
  EXPECT_TRUE(door->openMode());
  frames(60);  // standing on it
  EXPECT_TRUE(button->pressed());
  EXPECT_TRUE(allOutOfSpace(*door));
  game->leftKey = true;
  ASSERT_LT(framesUntil([&] { return !button->pressed(); }, 100), 100);
  game->leftKey = false;
  // Leaving the button flips the mode at once, while the segments still need frames to travel
  // back, hence the separate wait for rest.
  EXPECT_FALSE(door->openMode());
  EXPECT_TRUE(door->active());
  ASSERT_LT(framesUntil([&] { return !door->active(); }, 200), 200);
  EXPECT_TRUE(closedAtRest(*door));
}

TEST_F(Buttons, APlacedBlockPressesAButtonButTheCursorAndExplosionsDoNot) {
  openObjects("buttons.xml");
  auto* second = named<Button>("second");
  Door* door = named<Door>("door");
  // The cursor over the button's cell, then an explosion on it.
  game->showCursor();
  // Half a cell above the floor at 676, so y is 650, the middle of the bottom row.
  game->cursor->setPosition(624, 676 - 26);
  frames(3);
  EXPECT_FALSE(second->pressed());
  game->explode(worldX(12), worldY(12), true);
  frames(5);
  EXPECT_FALSE(second->pressed());
  EXPECT_FALSE(door->openMode());
  // A block standing on it holds the door open like a character.
  place<Block>(BlockType::BASIC, 11, 12);
  frames(2);
  EXPECT_TRUE(second->pressed());
  EXPECT_TRUE(door->openMode());
}

// Releasing either button closes the door even though the other is still held down: presses are
// not counted together.
TEST_F(Buttons, LeavingOneOfTwoPressedButtonsClosesTheDoors) {
  openObjects("buttons.xml");
  Block* onSecond = place<Block>(BlockType::BASIC, 11, 12);
  game->rightKey = true;
  framesUntil([&] { return named<Button>("first")->pressed(); }, 100);
  game->rightKey = false;
  frames(2);
  // A dispersing block keeps its body for some frames and goes on pressing, so the release is
  // waited for.
  onSecond->disperse();
  ASSERT_LT(framesUntil([&] { return !named<Button>("second")->pressed(); }, 60), 60);
  EXPECT_TRUE(named<Button>("first")->pressed());
  EXPECT_FALSE(named<Door>("door")->openMode());
  EXPECT_TRUE(named<Door>("door")->active());
}

}  // namespace
