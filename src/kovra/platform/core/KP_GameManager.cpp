/*
 * Connects a screen manager to a game through events. While a screen or window is shown, the frame
 * is its event dispatcher, and the listeners the frame holds on itself turn the game commands into
 * calls on the game. Pausing and restarting pass through virtual methods a subclass can override,
 * while resuming and stopping call the game directly.
 */
#include "kovra/platform/core/KP_GameManager.hpp"

#include "kovra/platform/core/KP_Game.hpp"
#include "kovra/platform/display/screenManager/KP_ScreenManager.hpp"
#include "kovra/platform/errors/KP_CoreErrors.hpp"
#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"
#include "kovra/platform/media/KP_MusicPlayer.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"

KP_GameManager::KP_GameManager(KP_ScreenManager* screenManager, KP_Game* game, const rt::ClassInfo& built)
    : KP_ViewContainer(built), screenManager_(screenManager), game_(game) {
  // Checked first, since everything below uses both pointers unchecked.
  if (!screenManager_ || !game_) KP_CoreErrors::screenManagerError();
  musicPlayer = &KP_MusicPlayer::getInstance();
  soundPlayer = &KP_SoundPlayer::getInstance();
  // The listeners capture this local lambda by value because they outlive the constructor.
  auto target = [this](KP_ScreenComponent* component, bool shown) {
    if (component) component->setEventDispatcher(shown ? this : nullptr);
  };
  listeners_.push_back(screenManager_->addEventListener(KP_ScreenEvent::SHOW_SCREEN, [target](rt::Event& e) {
    target(static_cast<KP_ScreenEvent&>(e).screen, true);
  }));
  listeners_.push_back(screenManager_->addEventListener(KP_WindowEvent::SHOW_WINDOW, [target](rt::Event& e) {
    target(static_cast<KP_WindowEvent&>(e).window, true);
  }));
  listeners_.push_back(screenManager_->addEventListener(
      KP_ScreenEvent::SCREEN_HIDDEN,
      [target](rt::Event& e) { target(static_cast<KP_ScreenEvent&>(e).screen, false); }));
  listeners_.push_back(screenManager_->addEventListener(
      KP_WindowEvent::WINDOW_HIDDEN,
      [target](rt::Event& e) { target(static_cast<KP_WindowEvent&>(e).window, false); }));
  addView(screenManager_);
  addEventListener(KP_GameEvent::RESTART_LEVEL, [this](rt::Event& e) { onRestartLevel(e); });
  addEventListener(KP_GameEvent::PAUSE_GAME, [this](rt::Event& e) { onPauseGame(e); });
  addEventListener(KP_GameEvent::RESUME_GAME, [this](rt::Event&) { game_->startGame(); });
  addEventListener(KP_GameEvent::STOP_GAME, [this](rt::Event&) { game_->clear(); });
}

KP_GameManager::~KP_GameManager() {
  // These listeners sit on the screen manager, which outlives the frame, and they hold this; left
  // in place, a later event would call into a destroyed object.
  for (auto& handle : listeners_) handle.remove();
  // A screen manager that has meanwhile moved to another parent stays there.
  if (screenManager_->parent() == this) removeView(screenManager_);
}

void KP_GameManager::onPauseGame(rt::Event&) { game_->pauseGame(); }

void KP_GameManager::onRestartLevel(rt::Event&) { game_->restartLevel(); }

void KP_GameManager::dispatchGameEvent(const std::string& type, std::shared_ptr<rt::DynamicRecord> args) {
  // Goes out on the same dispatcher the constructor listens on, so a PAUSE_GAME sent here ends in
  // onPauseGame.
  dispatchEvent(KP_GameEvent(type, std::move(args)));
}
