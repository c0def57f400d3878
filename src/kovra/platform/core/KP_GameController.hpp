#pragma once
#include "runtime/lang/EventDispatcher.hpp"

class KP_Game;
class KP_View;
namespace rt {
class DisplayStage;
}
namespace rt::gpu {
class GpuStage;
}

// The base of the game's input controller. The game binds one (setController); the base then
// waits until the game's view stands on a stage of the active back end and calls the hook that
// attaches the subclass's keyboard, mouse or touch listeners to that stage. The base itself
// listens to no input.
class KP_GameController : public rt::EventDispatcher {
  KOVRA_CLASS("kovra.platform.core::KP_GameController", rt::EventDispatcher)
 public:
  KP_GameController() = default;
  // Stops waiting for a stage.
  ~KP_GameController() override;

  // The bound game as its own class (KP_Game unless a subclass asks for its derived game).
  template <class Game = KP_Game>
  Game* getGameObject() const {
    return static_cast<Game*>(game_);
  }
  // The stored stages, null until known.
  rt::DisplayStage* bmdStage() const noexcept { return bmdStage_; }
  rt::gpu::GpuStage* gpuStage() const noexcept { return gpuStage_; }

  // Framework-internal, called by the game in this order: setGameObject(this), onConnected(),
  // then startMobileController() on the GPU back end, else startStandardController().
  // `game` is the game's own view (KP_Game is a view container); null is a KP_Error.
  void setGameObject(KP_View* game);
  // When the game view's display-list stage is there: stores it and calls addStandardEvents();
  // otherwise does so on the first "addedToStage" of the game's display-list node. The hook runs
  // at most once per call. A KP_Error before a game is bound.
  void startStandardController();
  // The same with the GPU stage, the game's GPU node and addMobileEvents().
  void startMobileController();

  // Hooks, empty in the base.
  virtual void onConnected() {}
  virtual void addStandardEvents() {}
  virtual void removeStandardEvents() {}
  virtual void addMobileEvents() {}
  virtual void removeMobileEvents() {}

 private:
  KP_View& requireGame(const char* operation) const;
  void stopWaiting();

  KP_View* game_ = nullptr;
  rt::DisplayStage* bmdStage_ = nullptr;
  rt::gpu::GpuStage* gpuStage_ = nullptr;
  rt::ListenerHandle waiting_;
};
