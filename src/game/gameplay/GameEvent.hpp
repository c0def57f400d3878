#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "runtime/geom/Point.hpp"
#include "runtime/lang/Event.hpp"

// What a gameplay event carries: a mine's position (world pixels, the top-left corner of its
// cell) and whether the explosion comes from the player's bomb.
struct GameEventArgs {
  rt::Point pos;
  bool fromBomb = false;
};

// The gameplay events the game sends on itself to the game screen, and the mine's request for
// an explosion, sent on the mine's layer. They do not bubble and cannot be cancelled.
class GameEvent : public rt::Event {
  KOVRA_CLASS("gameplay::GameEvent", rt::Event)
 public:
  static constexpr std::string_view START_LEVEL = "startLevel";
  static constexpr std::string_view UPDATE_POWERUPS = "updateBlocks";
  static constexpr std::string_view LEVEL_COMPLETE = "levelComplete";
  static constexpr std::string_view GAME_OVER = "gameOver";
  static constexpr std::string_view EXPLODE = "explode";

  explicit GameEvent(std::string_view type, std::optional<GameEventArgs> args = std::nullopt)
      : rt::Event(std::string(type)), args(std::move(args)) {}

  std::optional<GameEventArgs> args;
};
