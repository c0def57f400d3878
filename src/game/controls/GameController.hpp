#pragma once
#include <cstdint>
#include <memory>

#include "kovra/engine/utils/KP_WalkPlayer.hpp"
#include "kovra/engine/utils/KP_WalkRecorder.hpp"
#include "kovra/platform/core/KP_GameController.hpp"
#include "runtime/stage/FrameHub.hpp"

class Game;
namespace rt::gpu {
class TouchEvent;
}

// The game's input: arrows and W, A, D set the direction flags, F1 flips the debug drawing, R
// restarts the level; touches on the play field move and press the block cursor. Touches whose
// target is named "button" belong to an on-screen control and never reach the cursor. Only a
// loaded, running level takes R, F1, touches and clicks; key repeats do not repeat R or F1.
class GameController : public KP_GameController {
  KOVRA_CLASS("controls::GameController", KP_GameController)
 public:
  static constexpr std::uint32_t KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39;
  static constexpr std::uint32_t KEY_A = 65, KEY_D = 68, KEY_W = 87, KEY_R = 82, KEY_F1 = 112;
  static constexpr const char* BUTTON_NAME = "button";

  GameController() = default;
  ~GameController() override;

  void onConnected() override;
  void addMobileEvents() override;
  void removeMobileEvents() override;
  void addStandardEvents() override;
  void removeStandardEvents() override;

  // What the listeners do; public for the input player.
  void keyDown(std::uint32_t keyCode, bool repeat = false);
  void keyUp(std::uint32_t keyCode);
  void touch(const rt::gpu::TouchEvent& event);
  // A mouse press on the play field (display-list back end): move, then press.
  void mouseDown(double stageX, double stageY);

  // Development aids: a recorder named "walk_<level>", and the player of a walk, whose next
  // step's keys playControl() applies as the key handling does.
  std::unique_ptr<KP_WalkRecorder> recorder;
  std::unique_ptr<KP_WalkPlayer> player;
  // The frame handler that feeds the player's steps to the game; it goes with the controller.
  rt::FrameHandle replaySteps;
  void initRecorder(std::int32_t levelNumber);
  void playControl();
  // The step's keys: first those that went down, then those that went up.
  void applyKeys(const KP_WalkStep& step);

 private:
  bool playing() const;
  rt::EventDispatcher* keySource() const;
  void listenToKeys();
  // The game's flag a direction key sets, or null for any other key.
  bool* directionFlag(std::uint32_t keyCode) const;

  Game* game_ = nullptr;
  rt::ListenerHandle keyDown_;
  rt::ListenerHandle keyUp_;
  rt::ListenerHandle touch_;
};
