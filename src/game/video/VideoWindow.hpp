#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kovra/platform/display/screenManager/KP_Window.hpp"
#include "runtime/services/AdError.hpp"

class CloseButton;
class KP_ClipView;
class KP_SpriteView;
namespace rt {
class AdService;
}
namespace rt::gpu {
class Image;
}

// The window "videoAds": lives come back over time, or all at once after a rewarded video.
// On a desktop the watch button refills the lives at once; on a phone it asks the advert
// service for a video (starting the service first when it is not started) and waits for it,
// showing a status line: waiting, no connection, or try later. A video that fails to load is
// asked for again at most three times while the player waits, then the window says to try
// later. All texts are images of the text atlas.
class VideoWindow : public KP_Window {
  KOVRA_CLASS("game.video::VideoWindow", KP_Window)
 public:
  static constexpr int TWEEN_TIME = 25;
  static constexpr int MAX_LOAD_RETRIES = 3;
  static constexpr int PRESS_FRAMES = 5;

  enum class Status { None, Loading, Error, TryAgain };

  // The texts are read from `assetsFolder` (Lang) and drawn into the text atlas.
  explicit VideoWindow(const std::string& assetsFolder);
  ~VideoWindow() override;

  void showAnimation() override;
  void hideAnimation() override;

  // A touch began on the watch button; the close button triggered.
  void pressWatch();
  void pressClose();

  Status status() const noexcept { return status_; }
  bool videoRequest() const noexcept { return videoRequest_; }
  bool initalized() const noexcept { return initalized_; }
  KP_ViewContainer* btnWatch() const noexcept { return btnWatch_; }
  KP_ClipView* btnWatchBack() const noexcept { return btnWatchBack_; }
  CloseButton* btnClose() const noexcept { return btnClose_.get(); }
  KP_ViewContainer* background() const noexcept { return background_; }
  // The image of an atlas text ("gameOver", "watchNow", ...).
  rt::gpu::Image* image(const std::string& name) const;

  // Selects the next language and gives every image its new texture (nothing calls it).
  void changeLanguage();

 private:
  void build();
  void registerHandlers();
  void showError(Status status);
  void restoreMusic();
  void onCached();
  void onDisplayed();
  void onCompleted();
  void onFailedToLoad(const std::optional<rt::AdError>& error);
  rt::gpu::Image* addImage(KP_ViewContainer& parent, const char* name, double y);

  KP_ViewContainer* background_ = nullptr;
  KP_ViewContainer* btnWatch_ = nullptr;
  KP_ClipView* btnWatchBack_ = nullptr;
  std::unique_ptr<CloseButton> btnClose_;
  std::vector<std::pair<std::string, std::unique_ptr<rt::gpu::Image>>> images_;
  Status status_ = Status::None;
  bool videoRequest_ = false;
  bool initalized_ = false;
  int loadRetries_ = 0;
  rt::AdService* registeredOn_ = nullptr;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::vector<rt::ListenerHandle> touches_;
};
