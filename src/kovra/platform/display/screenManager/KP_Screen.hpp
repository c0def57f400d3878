#pragma once
#include "kovra/platform/display/screenManager/KP_ScreenComponent.hpp"

// A screen: reports the end of its show and hide animations with "screenShowed" and
// "screenHidden" on itself.
class KP_Screen : public KP_ScreenComponent {
  KOVRA_CLASS("kovra.platform.display.screenManager::KP_Screen", KP_ScreenComponent)
 public:
  explicit KP_Screen(const rt::ClassInfo& built = staticClassInfo()) : KP_ScreenComponent(built) {}

 protected:
  void componentShowed() final;
  void componentHidden() final;
};
