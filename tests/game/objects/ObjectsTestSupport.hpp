#pragma once
// The gameplay tests' game, with the animations of the block kinds and explosions registered,
// and helpers that place blocks and read them back.
#include <algorithm>
#include <string>
#include <vector>

#include "game/GameTestSupport.hpp"
#include "game/constants/BlockType.hpp"
#include "game/gameplay/BlockPlacement.hpp"
#include "game/gameplay/Cursor.hpp"
#include "game/objects/blocks/Block.hpp"
#include "kovra/platform/animation/KP_AnimationFactory.hpp"
#include "runtime/art/ArtLibrary.hpp"
#include "runtime/physics/Body.hpp"

namespace objectstest {

inline void registerBlockAnimations() {
  static bool done = false;
  if (done) return;
  done = true;
  const rt::ArtLibrary& art = rt::ArtLibrary::main();
  KP_AnimationFactory::parseFromMovieClip("disperse", *art.make("BlockDisperse"));
  KP_AnimationFactory::parseFromMovieClip("blockExplode", *art.make("BlockExplode"));
  KP_AnimationFactory::parseFromMovieClip("spring", *art.make("SpringAnimation"));
}

class ObjectsTest : public gametest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    registerBlockAnimations();
  }
  void openObjects(const std::string& file) { open("objects/" + file); }

  // Places a block of the kind at cell (col, row) of the playing room, as a cursor press does
  // but without asking the supply; the newest object of the class.
  template <class T>
  T* place(std::string_view kind, std::int32_t col, std::int32_t row, std::uint32_t subType = 0) {
    EXPECT_TRUE(BlockPlacement::place(*game, kind, subType, Game::cellWorldX(col), Game::cellWorldY(row)));
    std::vector<T*> made = objects<T>();
    return made.empty() ? nullptr : made.back();
  }
  // Moves the cursor to the cell and presses it, as a touch does.
  void pressAt(std::int32_t col, std::int32_t row) {
    game->showCursor();
    game->cursor->setPosition(col * 52.0 + 26, row * 52.0 + 26);
    game->updateCursor();
    game->pressCursor();
  }
  // Whether the object still stands in the level; compares pointers only, so it holds for an
  // object already ended and freed.
  template <class T>
  bool stands(const T* object) const {
    const std::vector<T*> all = objects<T>();
    return std::find(all.begin(), all.end(), object) != all.end();
  }
  static double worldX(std::int32_t col) { return Game::cellWorldX(col); }
  static double worldY(std::int32_t row) { return Game::cellWorldY(row); }
};

}  // namespace objectstest
