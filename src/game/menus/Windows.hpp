#pragma once

// The names under which the app's screen set registers its windows.
struct Windows {
  static constexpr const char* SETTINGS = "settings";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* GAME_MENU = "gameMenu";
  static constexpr const char* GAME_OVER = "gameOver";
  static constexpr const char* VIDEO_ADS = "videoAds";
};
