#pragma once
#include <memory>
#include <string>

#include "runtime/lang/Event.hpp"
#include "runtime/lang/Object.hpp"

// A command of a screen or a window to the game frame. `args` may be null.
class KP_GameEvent : public rt::Event {
  KOVRA_CLASS("kovra.platform.events::KP_GameEvent", rt::Event)
 public:
  static constexpr const char* START_LEVEL = "kp_startLevel";  // args: `number`, 1 to 45
  static constexpr const char* RESTART_LEVEL = "kp_restartLevel";
  static constexpr const char* NEXT_LEVEL = "kp_nextLevel";
  static constexpr const char* PAUSE_GAME = "kp_pauseGame";
  static constexpr const char* RESUME_GAME = "kp_resumeGame";
  static constexpr const char* GAME_OVER = "kp_gameOver";
  static constexpr const char* LEVEL_COMPLETED = "kp_levelCompleted";
  static constexpr const char* STOP_GAME = "kp_stopGame";

  explicit KP_GameEvent(std::string type, std::shared_ptr<rt::DynamicRecord> args = nullptr)
      : rt::Event(std::move(type)), args(std::move(args)) {}

  std::shared_ptr<rt::DynamicRecord> args;
};
