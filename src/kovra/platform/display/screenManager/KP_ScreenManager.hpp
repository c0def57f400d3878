#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kovra/platform/data/KP_KovraList.hpp"
#include "kovra/platform/display/screenManager/KP_Screen.hpp"
#include "kovra/platform/display/screenManager/KP_ScreenFader.hpp"
#include "kovra/platform/display/screenManager/KP_Window.hpp"
#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/stage/FrameHub.hpp"

// Owns the screens, windows and faders by name and moves them: a change of screens hides the
// current screen, runs the fader filed for the pair (or swaps at once without one) with the
// swap at its middle, and shows the new screen; windows stack over the screen, a window pushed
// aside by another coming back when the ones above it have closed. Each step is announced on
// the manager with the screen, window and fader events. Every frame it steps its tweener (and
// the running fader's pool), then the active windows' and screens' tweeners.
//
// The manager does not own the components; they must outlive it.
class KP_ScreenManager : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.display.screenManager::KP_ScreenManager", KP_ViewContainer)
 public:
  explicit KP_ScreenManager(const rt::ClassInfo& built = staticClassInfo());
  ~KP_ScreenManager() override;

  // Requests from components are ignored while set.
  bool isLocked = false;
  // The touch lock a screen or window gets as it is shown.
  bool lockShowedScreen = false;
  bool lockShowedWindow = false;
  KP_ViewContainer* screenContainer;
  KP_ViewContainer* windowContainer;

  virtual void registerFade(KP_ScreenFader* fader, const std::string& firstScreen,
                            const std::string& secondScreen);
  // The fader filed for the pair; "CORE_ERROR: Fader error." when there is none.
  virtual KP_ScreenFader* getFader(const KP_Screen* firstScreen, const KP_Screen* secondScreen) const;
  virtual bool existFade(const KP_Screen* firstScreen, const KP_Screen* secondScreen) const;
  // Takes every window away at once, without hide animations or window events.
  virtual void clearWindows();
  virtual KP_Window* registerWindow(const std::string& name, KP_Window* window);
  virtual void showWindowByName(const std::string& name);
  virtual KP_Window* getWindow(const std::string& name) const;
  virtual KP_Screen* registerScreen(const std::string& name, KP_Screen* screen);
  virtual void changeScreen(const std::string& name, bool forced = false);
  virtual KP_Screen* getScreen(const std::string& name) const;

  virtual bool hasNextWindow() const { return !nextWindows_.empty(); }
  virtual bool hasPrevWindow() const { return !prevWindows_.empty(); }
  virtual KP_Window* currentWindow() const { return currentWindow_; }
  virtual KP_Screen* currentScreen() const { return currentScreen_; }
  virtual KP_ScreenFader* currentFader() const { return currentFader_; }

 protected:
  // One frame: the tweener, the active windows, the active screens.
  virtual void update();
  KP_Tweener& tweener() const noexcept { return *tweener_; }

 private:
  struct Listening {
    std::vector<rt::ListenerHandle> requests;  // changeScreen, openWindow (and closeWindow)
    rt::ListenerHandle showed;
    rt::ListenerHandle hidden;
    void dropAll();
  };

  void nextStep();
  void hideScreen(KP_Screen& screen);
  void middleOfChange();
  void showScreen(KP_Screen& screen);
  void endOfFade();
  void showWindow(KP_Window& window);
  void hideWindow(KP_Window& window);
  void windowHidden(KP_Window& window);
  void showLastOf(std::vector<KP_Window*>& windows);
  void listenToRequests(KP_ScreenComponent& component, Listening& listening);
  static void runShow(KP_ScreenComponent& component);
  static void runHide(KP_ScreenComponent& component);

  std::unique_ptr<KP_Tweener> tweener_;
  KP_Screen* currentScreen_ = nullptr;
  KP_Screen* nextScreen_ = nullptr;
  KP_Window* currentWindow_ = nullptr;
  KP_ScreenFader* currentFader_ = nullptr;
  std::map<std::string, KP_Screen*> screens_;
  std::map<std::string, KP_Window*> windows_;
  std::map<std::string, KP_ScreenFader*> fades_;
  KP_KovraList<KP_Window> activeWindows_;
  KP_KovraList<KP_Screen> activeScreens_;
  std::vector<KP_Window*> nextWindows_;
  std::vector<KP_Window*> prevWindows_;
  std::vector<KP_Screen*> screensQueue_;
  std::map<const KP_ScreenComponent*, Listening> listening_;
  std::vector<rt::ListenerHandle> faderListeners_;
  rt::FrameHandle frameHandler_;
};
