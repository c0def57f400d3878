#pragma once
#include <memory>
#include <string>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"
#include "runtime/lang/Object.hpp"

class KP_ScreenManager;
class KP_GameManager;

// The base of screens and windows: a view container with its own tweener (stepped by the
// screen manager through update()), show and hide animation hooks, a touch lock (`locked`) and
// the game-frame target that its commands go to. Components are built once and shown and
// hidden by the screen manager; they never act on other screens or on the game directly.
class KP_ScreenComponent : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.display.screenManager::KP_ScreenComponent", KP_ViewContainer)
 public:
  explicit KP_ScreenComponent(const rt::ClassInfo& built = staticClassInfo());
  ~KP_ScreenComponent() override;

  // Hooks: an override adds tweens to tweener(); the animation ends when the tweener runs empty.
  virtual void showAnimation() {}
  virtual void hideAnimation() {}
  // One frame of the own tweener.
  virtual void update();

  virtual const std::string& name() const { return name_; }
  virtual bool tweenerIsEmpty() const { return tweener_->isEmpty(); }
  // True once a hide animation has ended, false again when a show animation starts.
  virtual bool isHidden() const { return isHidden_; }
  // True while a show or hide animation started by the screen manager runs.
  bool isAnimatied() const noexcept { return isAnimatied_; }
  rt::EventDispatcher* eventDispatcher() const noexcept { return eventDispatcher_; }

 protected:
  KP_Tweener& tweener() const noexcept { return *tweener_; }
  // Sends a game-frame command to the target when there is one, then locks the component.
  void dispatchGameEvent(const std::string& type, std::shared_ptr<rt::DynamicRecord> args = nullptr);
  // Asks the screen manager for a screen or a window, then locks the component.
  void changeScreen(const std::string& screenName);
  void openWindow(const std::string& windowName);

  // Framework-internal: only the screen manager calls these.
  virtual void addShowedCallback();
  virtual void addHiddenCallback();
  virtual void componentShowed();
  virtual void componentHidden();
  virtual void clearTweener();
  virtual void setName(std::string name) { name_ = std::move(name); }

 private:
  friend class KP_ScreenManager;
  friend class KP_GameManager;
  void setEventDispatcher(rt::EventDispatcher* target) noexcept { eventDispatcher_ = target; }

  std::string name_;
  bool isHidden_ = false;
  bool isAnimatied_ = false;
  std::unique_ptr<KP_Tweener> tweener_;
  rt::EventDispatcher* eventDispatcher_ = nullptr;
};
