#include "game/menus/MenuProgram.hpp"

namespace menutest {
namespace {

TEST_F(MenuProgram, TitleThenLevelList) {
  start();
  EXPECT_EQ(currentScreen(), "Main");
  settle();
  screenshot("title");
  click(*screens().mainScreen().btnStartGame);
  EXPECT_LT(framesUntil([this] { return currentScreen() == "Levels" && settled(); }), 300);
  screenshot("levels");
}

}  // namespace
}  // namespace menutest
