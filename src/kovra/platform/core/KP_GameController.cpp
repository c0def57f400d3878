/*
 * Binds a game view to this controller and hands its stage to the subclass hook. Either start
 * method stores a stage that is already there and runs the hook at once, or leaves a one-time
 * listener in waiting_ that does both later. Both share that one handle, so a new start cancels
 * the earlier wait.
 */
#include "kovra/platform/core/KP_GameController.hpp"

#include <string>

#include "kovra/platform/display/views/KP_View.hpp"
#include "kovra/platform/errors/KP_Error.hpp"

KP_GameController::~KP_GameController() { stopWaiting(); }

void KP_GameController::setGameObject(KP_View* game) {
  if (!game) throw KP_Error("KP_GameController.setGameObject: the game is null");
  // Cancelled before game_ changes: the pending listener sits on the old view but would read the
  // stage through the new game_.
  stopWaiting();
  game_ = game;
}

KP_View& KP_GameController::requireGame(const char* operation) const {
  if (!game_) throw KP_Error(std::string("KP_GameController.") + operation + ": no game is bound");
  return *game_;
}

void KP_GameController::stopWaiting() { waiting_.remove(); }

void KP_GameController::startStandardController() {
  KP_View& game = requireGame("startStandardController");
  stopWaiting();
  if (rt::DisplayStage* stage = game.bmdStage()) {
    bmdStage_ = stage;
    addStandardEvents();
    return;
  }
  waiting_ = game.bmdView()->addEventListener(rt::DisplayObject::kAddedToStage, [this](rt::Event&) {
    stopWaiting();
    bmdStage_ = game_->bmdStage();
    addStandardEvents();
  });
}

void KP_GameController::startMobileController() {
  KP_View& game = requireGame("startMobileController");
  stopWaiting();
  if (rt::gpu::GpuStage* stage = game.gpuStage()) {
    gpuStage_ = stage;
    addMobileEvents();
    return;
  }
  waiting_ = game.gpuView()->addEventListener(rt::gpu::Node::ADDED_TO_STAGE, [this](rt::Event&) {
    stopWaiting();
    gpuStage_ = game_->gpuStage();
    addMobileEvents();
  });
}
