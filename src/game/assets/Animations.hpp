#pragma once
#include <array>
#include <string_view>

// The bone animations of the game, by name, and the art clips they are read from.
class Animations {
 public:
  Animations() = delete;

  static constexpr std::string_view HERO = "hero";
  static constexpr std::string_view CURSOR = "cursor";
  static constexpr std::string_view SPRING = "spring";
  static constexpr std::string_view ENEMY_BLOWING = "enemyBlowing";
  static constexpr std::string_view BLOCK_DISPERSE = "disperse";
  static constexpr std::string_view BLOCK_EXPLODE = "blockExplode";

  struct Source {
    std::string_view name;
    std::string_view clip;
  };
  // In the order init() reads them.
  static constexpr std::array<Source, 6> SOURCES{{{ENEMY_BLOWING, "EnemyBlowing"},
                                                  {CURSOR, "BlockCursor"},
                                                  {HERO, "HeroAnimation"},
                                                  {BLOCK_DISPERSE, "BlockDisperse"},
                                                  {BLOCK_EXPLODE, "BlockExplode"},
                                                  {SPRING, "SpringAnimation"}}};

  // Reads every animation from a new instance of its clip of the main art library into the
  // animation registry. Once, at start-up, before the asset loader is made. A clip the library
  // lacks, or one that cannot be played, stops it with the error naming it.
  static void init();
};
