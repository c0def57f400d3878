#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "runtime/lang/Object.hpp"

class KP_Game;
class KP_MusicPlayer;
class KP_ScreenManager;
class KP_SoundPlayer;

// The frame around one game: holds the screen manager and makes itself the command target of
// every screen and window while it is shown, so their "kp_" commands reach the game. The base
// pauses, resumes, restarts and stops the game; the app's subclass adds the level flow.
class KP_GameManager : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.core::KP_GameManager", KP_ViewContainer)
 public:
  // Neither may be null ("CORE_ERROR: screenManagerError"); both must outlive the frame.
  KP_GameManager(KP_ScreenManager* screenManager, KP_Game* game,
                 const rt::ClassInfo& built = staticClassInfo());
  ~KP_GameManager() override;

 protected:
  virtual void onPauseGame(rt::Event& event);
  virtual void onRestartLevel(rt::Event& event);
  // Sends a command on the frame itself.
  void dispatchGameEvent(const std::string& type, std::shared_ptr<rt::DynamicRecord> args = nullptr);

  KP_MusicPlayer* musicPlayer;
  KP_SoundPlayer* soundPlayer;

 private:
  KP_ScreenManager* screenManager_;
  KP_Game* game_;
  std::vector<rt::ListenerHandle> listeners_;
};
