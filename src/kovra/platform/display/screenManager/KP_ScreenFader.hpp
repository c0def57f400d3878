#pragma once
#include <memory>

#include "kovra/platform/display/views/KP_ViewContainer.hpp"
#include "kovra/platform/tweener/KP_TweenPool.hpp"

class KP_Screen;

// Covers a change of screens. A subclass's startFade() calls the base, then puts its tweens
// into tweenPool(), calling middleFade() when the outgoing screen is covered and stopFade()
// when the incoming one is uncovered. Each of its events goes to the first screen, the second
// screen and the fader, in that order, as three event objects.
class KP_ScreenFader : public KP_ViewContainer {
  KOVRA_CLASS("kovra.platform.display.screenManager::KP_ScreenFader", KP_ViewContainer)
 public:
  explicit KP_ScreenFader(bool useScreenAnimation = true, const rt::ClassInfo& built = staticClassInfo());
  ~KP_ScreenFader() override;

  bool useScreenAnimation;

  virtual void startFade(KP_Screen* firstScreen, KP_Screen* secondScreen);
  // Pause and resume every tween of the pool.
  virtual void pause();
  virtual void resume();
  virtual bool inProgress() const { return inProgress_; }
  virtual KP_TweenPool* tweenPool() const { return tweenPool_.get(); }

 protected:
  virtual void middleFade();
  // Also takes the fader off its parent view.
  virtual void stopFade();

  KP_Screen* firstScreen = nullptr;
  KP_Screen* secondScreen = nullptr;

 private:
  void send(const char* type);

  std::unique_ptr<KP_TweenPool> tweenPool_;
  bool inProgress_ = false;
};
