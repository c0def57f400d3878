#pragma once
#include <cstdint>

#include "kovra/platform/constatns/KP_ResolutionRecord.hpp"
#include "kovra/platform/constatns/KP_Resolutions.hpp"
#include "runtime/geom/Point.hpp"
#include "runtime/geom/Rectangle.hpp"

// The game's settings: compiled-in constants, the development switches (the program's
// command-line options set them; all off by default) and the view-port values that start-up
// computes once from the display rectangle and the screen's DPI.
class Settings {
 public:
  Settings() = delete;

  // Development switches.
  static inline std::uint32_t START_FROM_LEVEL = 0;
  static inline bool CLEAR_SCORE = false;
  static inline bool SHOW_STATS = false;
  static inline bool SIMULATE_CONTROL = false;
  static inline bool RECORD_CONTROL = false;
  static inline bool MULTITOUCH_DEBUG = false;

  static constexpr std::uint32_t TOTAL_LEVELS = 45;
  static constexpr int PHYSIC_SPEED = 50;
  static constexpr int FADE_TIME = 20;
  static constexpr double GROUND_FRICTION = 7;
  static constexpr int BRIGHTNESS = 0;
  static constexpr int CONTRAST = 0;
  static constexpr int SATURATION = 2;
  static constexpr double CELLS_PER_CM = 1.8;
  static constexpr int ROOM_COLS = 20;
  static constexpr int ROOM_ROWS = 15;
  // The device simulated on a desktop; the program's --screen option replaces it.
  static inline KP_ResolutionRecord SIMULATE_RESOLUTION = KP_Resolutions::IPHONE_4;
  static constexpr rt::Rectangle NATIVE_SIZE{0, 0, 1024, 768};
  static constexpr rt::Rectangle ROOM_SIZE{0, 0, 1040, 780};

  // Set by initViewPort.
  static inline bool scrollX = false;
  static inline bool scrollY = false;
  static inline rt::Rectangle viewPort{};
  static inline rt::Point viewPortCenter{};
  static inline double gameScale = 1;
  static inline double menuScale = 1;
  static inline double screenDPI = 96;

  // Computes the view-port values for the display rectangle at `screenDPI`.
  static void initViewPort(const rt::Rectangle& screen);
  // The pixels of one cell on a screen of that size and DPI, a multiple of 4.
  static int cellSize(double width, double height, double dpi);
};
