#pragma once

// The names under which the app's screen set registers its screens.
struct Screens {
  static constexpr const char* MAIN = "Main";
  static constexpr const char* LEVELS = "Levels";
  static constexpr const char* GAME = "Game";
};
