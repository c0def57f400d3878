/*
 * Camera mode numbers; KP_TilesCamera treats every value but FREE_SCROLL as room by room.
 */
#pragma once
#include <cstdint>

class KP_CameraMode {
 public:
  KP_CameraMode() = delete;

  static constexpr std::int32_t ROOM_BY_ROOM = 1;
  static constexpr std::int32_t FREE_SCROLL = 2;
};
