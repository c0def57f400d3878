/*
 * Runs the window that offers a refill of lives for a watched video. The constructor builds the
 * views and connects the advert service's events to the handlers below. A press on the watch
 * button refills directly, reports an error, shows a cached video, or sets videoRequest_ and
 * leaves onCached to show the video when it arrives. showError is the one place that changes
 * status_, and it switches the status texts and the button along with it.
 */
#include "game/video/VideoWindow.hpp"

#include "game/lives/Lives.hpp"
#include "game/menus/ButtonEvent.hpp"
#include "game/menus/CloseButton.hpp"
#include "game/menus/MenuViews.hpp"
#include "game/services/AdNetwork.hpp"
#include "game/services/NetworkChecker.hpp"
#include "game/texts/Lang.hpp"
#include "game/video/TextAtlas.hpp"
#include "kovra/platform/display/objects/KP_GpuContainer.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/media/KP_MusicPlayer.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "kovra/platform/utils/global/isMobileMode.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/lang/DebugLog.hpp"
#include "runtime/sound/AudioDevice.hpp"

namespace {

constexpr const char* CLICK = "SndMenuButtonClick";

}  // namespace

VideoWindow::VideoWindow(const std::string& assetsFolder) : KP_Window(staticClassInfo()) {
  // The order matters: the atlas is rendered from the texts that Lang has loaded, and build() cuts
  // its images from that atlas.
  Lang::init(assetsFolder);
  TextAtlas::init();
  build();
  registerHandlers();
}

// Listeners and tweens go first, since both refer to this window and its views. The images are
// then taken off their parents, because images_ frees them after this body and the display list
// would keep dangling pointers.
VideoWindow::~VideoWindow() {
  for (auto& handle : touches_) handle.remove();
  tweener().clear();
  // The press animation of pressWatch runs on the global tweener, which clearing the window's own
  // tweener does not reach.
  for (KP_View* view : {static_cast<KP_View*>(btnWatch_), static_cast<KP_View*>(btnClose_.get())})
    KP_Tweener::global().remove(view);
  for (auto& [name, image] : images_)
    if (image->parent()) image->parent()->removeChild(image.get());
  removeAll();
}

void VideoWindow::build() {
  background_ = createViewContainer();
  menuviews::addSprite(*background_, "BcgVideoWindow");
  addImage(*background_, TextAtlas::TITLE, -120);
  addImage(*background_, TextAtlas::MESSAGE, 4);

  btnWatch_ = createViewContainer(-6, 152);
  btnWatchBack_ = menuviews::addStoppedClip(*btnWatch_, "VideoButton");
  addImage(*btnWatch_, TextAtlas::BUTTON, -8);
  // Both captions share one position; showError keeps exactly one of them visible.
  addImage(*btnWatch_, TextAtlas::BUTTON_GRAY, -8)->setVisible(false);
  btnWatch_->gpuNode().setTouchable(true);
  touches_.push_back(menuviews::onTouchBegan(*btnWatch_, *btnWatchBack_, [this] { pressWatch(); }));

  btnClose_ = std::make_unique<CloseButton>();
  btnClose_->setPosition(311, -148);
  addView(btnClose_.get());
  touches_.push_back(
      btnClose_->addEventListener(ButtonEvent::TRIGGERED, [this](rt::Event&) { pressClose(); }));

  for (const char* name : {TextAtlas::NO_INTERNET, TextAtlas::LOADING, TextAtlas::TRY_AGAIN})
    addImage(*this, name, 220)->setVisible(false);
}

// images_ owns the image while the parent only displays it. The returned pointer stays valid when
// images_ grows, because the vector moves the owning pointers and not the images.
rt::gpu::Image* VideoWindow::addImage(KP_ViewContainer& parent, const char* name, double y) {
  auto image = TextAtlas::getImage(name, y);
  image->setTouchable(false);
  parent.gpuContainer()->addChild(image.get());
  images_.emplace_back(name, std::move(image));
  return images_.back().second.get();
}

rt::gpu::Image* VideoWindow::image(const std::string& name) const {
  for (const auto& [imageName, image] : images_)
    if (imageName == name) return image.get();
  return nullptr;
}

// Does nothing until the service exists and is started, which leaves initalized_ false, so
// showAnimation and pressWatch try again later. Repeated calls are harmless: registeredOn_ keeps
// the same service from getting a second set of handlers.
void VideoWindow::registerHandlers() {
  if (!AdNetwork::initalized || !AdNetwork::instance) return;
  initalized_ = true;
  rt::AdService& ads = *AdNetwork::instance;
  // One call per event: the same service gets the window's handlers once.
  if (registeredOn_ != &ads) {
    registeredOn_ = &ads;
    // The service may outlive the window. Each handler holds a weak reference to alive_, which
    // expires with the window, and so does nothing afterwards instead of using a dead `this`.
    std::weak_ptr<int> alive = alive_;
    ads.onCompleted([this, alive](const std::string&, int) {
      if (!alive.expired()) onCompleted();
    });
    ads.onDisplayed(rt::AdKind::RewardedVideo, [this, alive](const std::string&) {
      if (!alive.expired()) onDisplayed();
    });
    ads.onFailedToLoad(rt::AdKind::RewardedVideo,
                       [this, alive](const std::string&, const std::optional<rt::AdError>& error) {
                         if (!alive.expired()) onFailedToLoad(error);
                       });
    ads.onCached(rt::AdKind::RewardedVideo, [this, alive](const std::string&) {
      if (!alive.expired()) onCached();
    });
  }
  // Loads a video ahead of time, so that a later press can show it without waiting.
  if (!AdNetwork::hasVideoAds()) AdNetwork::cacheVideoAds();
}

// Sets everything that depends on the status together. Loading, for example, shows the loading
// text, puts the button on frame 2 with its gray caption and stops touches; None hides all three
// status texts and makes the button usable again.
void VideoWindow::showError(Status status) {
  status_ = status;
  image(TextAtlas::NO_INTERNET)->setVisible(status == Status::Error);
  image(TextAtlas::LOADING)->setVisible(status == Status::Loading);
  image(TextAtlas::TRY_AGAIN)->setVisible(status == Status::TryAgain);
  const bool waiting = status == Status::Loading;
  btnWatchBack_->gotoAndStop(waiting ? 2 : 1);
  image(TextAtlas::BUTTON)->setVisible(!waiting);
  image(TextAtlas::BUTTON_GRAY)->setVisible(waiting);
  btnWatch_->gpuNode().setTouchable(!waiting);
}

void VideoWindow::showAnimation() {
  NetworkChecker::check();
  if (!initalized_) registerHandlers();
  showError(Status::None);
  // Start positions for the entrance: the background drops in from above, then the watch button
  // grows after a delay of 14 and the close button after 22, so the last tween ends at 22 + 25 =
  // 47.
  background_->setY(-800);
  btnWatch_->setScale(0);
  btnClose_->setScale(0);
  tweener().addTween(background_, {{"y", 0}}, {.time = TWEEN_TIME, .ease = KP_Easing::slowBackOut});
  tweener().addTween(btnWatch_, {{"scale", 1}},
                     {.time = TWEEN_TIME, .delay = 14, .ease = KP_Easing::backOut});
  tweener().addTween(btnClose_.get(), {{"scale", 1}},
                     {.time = TWEEN_TIME, .delay = 22, .ease = KP_Easing::backOut});
}

void VideoWindow::hideAnimation() {
  tweener().addTween(btnClose_.get(), {{"scale", 0}}, {.time = TWEEN_TIME, .ease = KP_Easing::slowBackIn});
  tweener().addTween(btnWatch_, {{"scale", 0}}, {.time = TWEEN_TIME, .ease = KP_Easing::slowBackIn});
  tweener().addTween(background_, {{"y", -800}}, {.time = TWEEN_TIME, .ease = KP_Easing::slowBackIn});
}

void VideoWindow::pressWatch() {
  // The scale differs from 1 during the entrance, the exit and the press animation, so this also
  // ignores touches in those phases and a quick second press.
  if (btnWatch_->scale() != 1 || status_ == Status::Loading) return;
  KP_SoundPlayer::classPlay(CLICK);
  KP_Tweener::global().addTween(btnWatch_, {{"scale", 0.95}}, {.time = PRESS_FRAMES, .reverse = true});
  if (!initalized_) registerHandlers();
  if (!isMobileMode()) {
    Lives::refill();
    closeWindow();
    return;
  }
  // Reads the stored connection flag. When it is false a new check is made, but the error is shown
  // whatever that check finds, so the player has to press again.
  if (!NetworkChecker::hasConnection) {
    NetworkChecker::check();
    showError(Status::Error);
    return;
  }
  // After an error, or when the service never started, it is started again and the handlers are
  // registered before any video is requested.
  if (status_ == Status::Error || !AdNetwork::initalized) {
    AdNetwork::init();
    registerHandlers();
    showError(Status::None);
  }
  // Each press gets the full number of retries, whatever earlier background loading used up.
  loadRetries_ = 0;
  if (AdNetwork::hasVideoAds()) {
    AdNetwork::showVideoAds();
  } else {
    showError(Status::Loading);
    // Set before the request, so that onCached shows the video even if it is called during
    // cacheVideoAds.
    videoRequest_ = true;
    AdNetwork::cacheVideoAds();
  }
}

void VideoWindow::pressClose() {
  KP_SoundPlayer::classPlay(CLICK);
  closeWindow();
  restoreMusic();
}

void VideoWindow::restoreMusic() {
  if (KP_MusicPlayer::classEnabled()) KP_MusicPlayer::getInstance().play();
}

// Shows the video only if a press is waiting for it. One loaded in advance just stays cached until
// the next press.
void VideoWindow::onCached() {
  loadRetries_ = 0;
  if (!videoRequest_) {
    rt::DebugLog::write("VideoWindow: a video is cached");
    return;
  }
  videoRequest_ = false;
  AdNetwork::showVideoAds();
}

// Silences the game while the video plays and ends the loading state. The music returns in
// onCompleted or pressClose.
void VideoWindow::onDisplayed() {
  rt::AudioDevice::main().stopAll();
  showError(Status::None);
}

void VideoWindow::onCompleted() {
  restoreMusic();
  Lives::refill();
  closeWindow();
}

// An internal error is shown at once without a retry. Otherwise failures one to three each request
// again, and the fourth gives up; the player is told only if a press was waiting, so failed
// background loading stays silent.
void VideoWindow::onFailedToLoad(const std::optional<rt::AdError>& error) {
  if (error && error->kind == rt::AdError::Kind::Internal) {
    showError(Status::Error);
    return;
  }
  if (loadRetries_ < MAX_LOAD_RETRIES) {
    ++loadRetries_;
    AdNetwork::cacheVideoAds();
    return;
  }
  rt::DebugLog::write("VideoWindow: no video after " + std::to_string(MAX_LOAD_RETRIES) + " retries");
  if (videoRequest_) {
    videoRequest_ = false;
    showError(Status::TryAgain);
  }
}

void VideoWindow::changeLanguage() {
  Lang::next();
  TextAtlas::init();
  // A text's size can change with the language, so the corners (top left, top right, bottom left,
  // bottom right) are moved to the new texture's size; otherwise the new picture would be
  // stretched into the old rectangle.
  for (auto& [name, image] : images_) {
    auto texture = TextAtlas::getTexture(name);
    image->setVertexPosition(0, 0, 0);
    image->setVertexPosition(1, texture->width(), 0);
    image->setVertexPosition(2, 0, texture->height());
    image->setVertexPosition(3, texture->width(), texture->height());
    image->setTexture(texture);
  }
}
