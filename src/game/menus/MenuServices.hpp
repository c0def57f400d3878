#pragma once
#include <functional>
#include <memory>

class KP_View;
class KP_Window;

// What the menus need of the lives and the advert service, which are built apart from them.
// An empty function means the service is not there: lives never run out, the more-games
// buttons do nothing, the level list has no lives timer and there is no "videoAds" window.
struct MenuServices {
  // True when no life is left.
  std::function<bool()> livesEmpty;
  std::function<void()> showMoreGames;
  std::function<void()> gotoNewsPage;
  std::function<void()> gotoSocialPage;
  // The level list's lives timer; it sends "buttonTriggered" when touched with no lives left.
  std::function<std::unique_ptr<KP_View>()> makeLivesTimer;
  // The rewarded-video window, registered as "videoAds".
  std::function<std::unique_ptr<KP_Window>()> makeVideoWindow;

  bool noLivesLeft() const { return livesEmpty && livesEmpty(); }
  bool hasVideoWindow() const { return static_cast<bool>(makeVideoWindow); }
  void call(const std::function<void()>& service) const {
    if (service) service();
  }
};
