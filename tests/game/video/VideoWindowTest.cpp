/*
 * Plays the video window through its states with fake services: a desktop refill, a cached video,
 * waiting for one, leaving early, being offline, failed loads and retries. A test usually sets the
 * connection and the ad script, then calls build(), open() and press(), and moves time with
 * frame(). Nothing advances between frames, so a state can be checked right after a press and
 * again once letters have arrived. Lives, the device name and the language are global, and tests
 * set those they depend on.
 */
#include <gtest/gtest.h>

#include "game/lives/Lives.hpp"
#include "game/services/AdNetwork.hpp"
#include "game/services/NetworkChecker.hpp"
#include "game/support/MenuArt.hpp"
#include "game/support/ServicesFixture.hpp"
#include "game/texts/Lang.hpp"
#include "game/video/TextAtlas.hpp"
#include "game/video/VideoWindow.hpp"
#include "kovra/platform/display/views/KP_ClipView.hpp"
#include "kovra/platform/events/KP_WindowEvent.hpp"
#include "runtime/gpu/Image.hpp"
#include "runtime/gpu/TextureAtlas.hpp"

namespace {

using Load = rt::FakeAdService::LoadOutcome;
using Status = VideoWindow::Status;

class VideoWindowTest : public ServicesFixture {
 protected:
  void SetUp() override {
    // Starts the shared GPU if it is not running yet, so its context and stage exist before a
    // window is built.
    menutest::MenuArt::get().gpu();
    ServicesFixture::SetUp();
    Lives::lives = 1;
  }
  void TearDown() override {
    // The window goes while the fake services are still installed.
    window.reset();
    ServicesFixture::TearDown();
  }
  void build() {
    window = std::make_unique<VideoWindow>(KOVRA_ASSETS);
    closes = 0;
    listener = window->addEventListener(KP_WindowEvent::CLOSE_WINDOW, [this](rt::Event&) { ++closes; });
  }
  // Opens the window and runs its show animation to the end.
  void open() {
    window->showAnimation();
    // Presses do nothing until the show animation has ended; the cap stops a tween that never
    // empties.
    for (int i = 0; i < 60 && !window->tweenerIsEmpty(); ++i) window->update();
  }
  // One frame: the services' letters, then the global tweener (the press pulse).
  void frame(int n = 1) {
    for (int i = 0; i < n; ++i) {
      mailbox.deliver();
      rt::FrameHub::main().tick();
    }
  }
  void goOnline() {
    // The check makes the URL monitor that report() then uses; without it the pointer could still
    // be null.
    NetworkChecker::check();
    report(true);
  }
  // Presses the watch button and lets the press pulse end.
  void press() {
    window->pressWatch();
    // One frame more than twice PRESS_FRAMES, so the next press does not fall inside the pulse.
    frame(2 * VideoWindow::PRESS_FRAMES + 1);
  }
  bool shows(const char* name) const { return window->image(name)->visible(); }

  std::unique_ptr<VideoWindow> window;
  rt::ListenerHandle listener;
  int closes = 0;
};

TEST_F(VideoWindowTest, OnADesktopAPressRefillsTheLivesAndClosesWithoutAnyAdvert) {
  rt::Device::current().manufacturer = "Desktop Linux";
  // Being online rules out the missing connection as the reason that no ad call is made.
  goOnline();
  build();
  open();
  press();
  EXPECT_EQ(Lives::lives, Lives::MAX_LIVES);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(ads->calls.empty());
}

TEST_F(VideoWindowTest, APressWithACachedVideoShowsItAndItsCompletionRefillsAndCloses) {
  goOnline();
  AdNetwork::init();
  // Delivers the outcome of the requests made by init, so a video is already cached when the
  // window opens.
  frame();
  build();
  EXPECT_TRUE(window->initalized());
  open();
  ASSERT_TRUE(AdNetwork::hasVideoAds());
  // Calls the window directly instead of press(), which would run frames before the show request
  // could be counted.
  window->pressWatch();
  EXPECT_EQ(ads->count("show rewarded video"), 1) << "shown at once";
  frame();
  EXPECT_EQ(window->status(), Status::None);
  // The completion takes a further frame to arrive, so lives and closing are checked after it.
  frame();
  EXPECT_EQ(Lives::lives, Lives::MAX_LIVES);
  EXPECT_EQ(closes, 1);
}

TEST_F(VideoWindowTest, APressWithoutACachedVideoWaitsForItAndShowsItOnce) {
  goOnline();
  // The video arrives some frames after the request, so the checks straight after the press see
  // the waiting state.
  ads->defaultLoad = Load::cachedAfter(5);
  build();
  open();
  window->pressWatch();
  EXPECT_TRUE(AdNetwork::initalized) << "the press started the service";
  EXPECT_EQ(window->status(), Status::Loading);
  EXPECT_TRUE(shows("loading"));
  EXPECT_TRUE(shows("watchNowGray"));
  EXPECT_FALSE(shows("watchNow"));
  EXPECT_EQ(window->btnWatchBack()->currentFrame(), 2u);
  EXPECT_FALSE(window->btnWatch()->gpuNode().touchable()) << "a waiting button takes no touches";
  // More than the 5 frames the load takes, with room for the show to be requested.
  frame(20);
  EXPECT_EQ(ads->count("show rewarded video"), 1);
  // Caches another video without a press: the wait was used up by the first one, so the count must
  // stay at 1.
  ads->cache(rt::AdKind::RewardedVideo, "Default");
  frame(20);
  EXPECT_EQ(ads->count("show rewarded video"), 1) << "a later caching shows nothing by itself";
}

TEST_F(VideoWindowTest, AVideoLeftEarlyKeepsTheLivesAndTheWindow) {
  goOnline();
  AdNetwork::init();
  frame();
  // The video is shown but not finished, so no reward is due.
  ads->showOutcome = rt::FakeAdService::ShowOutcome::LeftEarly;
  build();
  open();
  press();
  EXPECT_EQ(Lives::lives, 1);
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(window->status(), Status::None);
}

TEST_F(VideoWindowTest, OfflineAPressSaysSoAndTheNextOnlinePressStartsTheService) {
  build();
  open();
  // Building has already started a probe, so the restart is measured as a difference.
  const int probes = monitor->starts;
  press();
  EXPECT_EQ(window->status(), Status::Error);
  EXPECT_TRUE(shows("error"));
  EXPECT_EQ(monitor->starts, probes + 1) << "the probe restarts";
  // The failed press has restarted the probe, so its answer can be delivered without another
  // check.
  report(true);
  ads->defaultLoad = Load::cachedAfter(1);
  press();
  EXPECT_TRUE(AdNetwork::initalized);
  EXPECT_EQ(ads->count("show rewarded video"), 1);
  open();
  EXPECT_EQ(window->status(), Status::None) << "opening again clears the status";
}

TEST_F(VideoWindowTest, LoadFailuresAreRetriedThreeTimesThenTheWindowSaysToTryLater) {
  // loads are the outcomes of successive requests after the press, and cacheRequests is how many
  // of them must be made.
  struct Case {
    const char* name;
    std::vector<Load> loads;
    Status expected;
    int cacheRequests;
  };
  // An internal error ends it after 1 request. Two other failures lead to a third request, which
  // brings the video. With failures only, the first request and three retries make 4, so the fifth
  // scripted outcome is never asked for.
  const Case cases[] = {
      {"internal error", {Load::failed(rt::AdError::Kind::Internal)}, Status::Error, 1},
      {"two failures, then a video",
       {Load::failed(std::nullopt), Load::failed(rt::AdError::Kind::NoAdFound)},
       Status::None,
       3},
      {"failures without end",
       {Load::failed(rt::AdError::Kind::NoAdFound), Load::failed(std::nullopt),
        Load::failed(rt::AdError::Kind::NetworkFailure), Load::failed(rt::AdError::Kind::NoAdFound),
        Load::failed(rt::AdError::Kind::NoAdFound)},
       Status::TryAgain,
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs new fakes and a new window, so the fixture is set up again by hand and torn
    // down at the end of the loop body.
    SetUp();
    goOnline();
    AdNetwork::init();
    // Scripted before the frame that delivers the results of init, so the start's loads succeed
    // and do not use up outcomes meant for the case.
    ads->scriptLoads({Load::cachedAfter(0)});  // the start's own requests
    frame();
    // A completed video would refill the lives and close the window; one left early keeps it open
    // for the press under test.
    ads->showOutcome = rt::FakeAdService::ShowOutcome::LeftEarly;
    build();
    open();
    // The start cached one; it is shown and gone, so the next press has to load.
    press();
    // Requests made so far belong to the start and the first show, so they are subtracted below.
    const int before = ads->count("cache rewarded video");
    ads->scriptLoads(c.loads);
    window->pressWatch();
    frame(20);
    EXPECT_EQ(window->status(), c.expected);
    EXPECT_EQ(ads->count("cache rewarded video") - before, c.cacheRequests);
    EXPECT_EQ(shows("tryAgain"), c.expected == Status::TryAgain);
    TearDown();
  }
}

TEST_F(VideoWindowTest, PressesDuringTheShowAnimationOrThePressPulseDoNothing) {
  rt::Device::current().manufacturer = "Desktop Linux";
  build();
  window->showAnimation();
  // One update leaves the animation unfinished, so the press must have no effect even on a
  // desktop, where it would refill the lives at once.
  window->update();
  window->pressWatch();
  EXPECT_EQ(Lives::lives, 1);
  for (int i = 0; i < 60 && !window->tweenerIsEmpty(); ++i) window->update();
  Lives::lives = 1;
  // An offline press on Android starts the pulse without touching the lives, which the desktop
  // press would change.
  rt::Device::current().manufacturer = "Android SDL";
  window->pressWatch();  // offline: the error text
  frame(3);
  rt::Device::current().manufacturer = "Desktop Linux";
  window->pressWatch();
  EXPECT_EQ(Lives::lives, 1) << "inside the pulse";
  // With the 3 frames before, this passes the end of the pulse, and the same press now works.
  frame(2 * VideoWindow::PRESS_FRAMES);
  window->pressWatch();
  EXPECT_EQ(Lives::lives, Lives::MAX_LIVES);
}

TEST_F(VideoWindowTest, ARestoredContextRefillsTheAtlasInPlace) {
  build();
  rt::gpu::TextureAtlas* atlas = TextAtlas::atlas();
  // These are held across init(true) to show that it fills the existing page and keeps each
  // region, so images that already use the textures stay valid.
  auto page = atlas->texture();
  auto title = TextAtlas::getTexture(TextAtlas::TITLE);
  const rt::Rectangle region = title->pixelRegion();
  TextAtlas::init(true);
  EXPECT_EQ(TextAtlas::atlas(), atlas);
  EXPECT_EQ(TextAtlas::atlas()->texture(), page) << "the same texture, refilled";
  EXPECT_EQ(TextAtlas::getTexture(TextAtlas::TITLE)->pixelRegion(), region);
  EXPECT_EQ(window->image(TextAtlas::TITLE)->texture(), title);
}

TEST_F(VideoWindowTest, TheLanguageSwitchGivesEveryImageItsNewTexture) {
  build();
  auto before = window->image(TextAtlas::TITLE)->texture();
  // The walk starts at the head of the table whatever language was loaded, so it takes a second
  // switch to reach ru.
  window->changeLanguage();
  EXPECT_EQ(Lang::currentLang, "en") << "the first switch selects the table's first language";
  window->changeLanguage();
  EXPECT_EQ(Lang::currentLang, "ru");
  for (const char* name : {TextAtlas::TITLE, TextAtlas::MESSAGE, TextAtlas::LOADING}) {
    auto texture = TextAtlas::getTexture(name);
    EXPECT_EQ(window->image(name)->texture(), texture) << name;
    // Vertex 3 is the corner opposite the origin, so it must equal the new texture's size;
    // otherwise the new text would be stretched to the old one's shape.
    EXPECT_EQ(window->image(name)->vertexPosition(3), (rt::Point{texture->width(), texture->height()}))
        << name;
  }
  // The title must have a new texture object, in contrast to a restored context, which keeps the
  // old one.
  EXPECT_NE(window->image(TextAtlas::TITLE)->texture(), before);
}

}  // namespace
