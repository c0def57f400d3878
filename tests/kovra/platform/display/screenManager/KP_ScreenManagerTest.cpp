/*
 * Drives the screen manager through changes of screen, windows and faders, and compares the events
 * it sends with an expected sequence. The fixture's listeners write each event to a journal as
 * type and name, take() returns the journal and empties it, and frames() ticks the stage so that
 * the fakes' timed animations run. A fake with 0 frames finishes inside the call that starts it,
 * so its whole sequence is in the journal before any tick. Each test therefore empties the journal
 * before the part it wants to check.
 */
#include "kovra/platform/display/screenManager/ScreenTestSupport.hpp"
#include "kovra/platform/errors/KP_Error.hpp"

namespace screentest {
namespace {

using Journal = std::vector<std::string>;

TEST_F(ScreensTest, TheFirstChangeShowsAtOnceWithItsAnimation) {
  a.showFrames = 2;
  manager->changeScreen("A");
  // There is no screen to hide yet, so neither hide events nor a middleFade come before the show.
  EXPECT_EQ(take(), (Journal{"showScreen:A"}));
  EXPECT_TRUE(a.isAnimatied());
  frames(2);
  EXPECT_EQ(take(), (Journal{"screenShowed:A"}));
  EXPECT_EQ(manager->currentScreen(), &a);
  EXPECT_EQ(manager->screenContainer->getViewAt(0), &a);
}

TEST_F(ScreensTest, AChangeWithoutAFaderSwapsRightAfterTheHide) {
  manager->changeScreen("A");
  take();
  a.hideFrames = 2;
  b.showFrames = 1;
  a.ask("B");
  EXPECT_TRUE(a.locked());
  EXPECT_EQ(take(), (Journal{"hideScreen:A"}));
  frames(2);
  // The middle of the change is announced even without a fader; the event then carries none, which
  // the journal writes as \"-\".
  EXPECT_EQ(take(), (Journal{"screenHidden:A", "middleFade:-", "showScreen:B"}));
  EXPECT_EQ(manager->screenContainer->numChildren(), 1u);
  frames(1);
  EXPECT_EQ(take(), (Journal{"screenShowed:B"}));
  EXPECT_FALSE(b.locked());
}

TEST_F(ScreensTest, AChangeWithAFaderSwapsAtItsMiddleAndShowsAtItsEnd) {
  manager->changeScreen("B");
  take();
  game.showFrames = 2;
  std::vector<std::string> faderOrder;
  // The journal hears only the manager, so these listeners sit on the screens and the fader
  // themselves to record who is told first: the old screen, the new one, then the fader.
  for (rt::EventDispatcher* d : std::initializer_list<rt::EventDispatcher*>{&b, &game, &fader})
    d->addEventListener(KP_FaderEvent::MIDDLE_FADE, [&faderOrder, d, this](rt::Event&) {
      faderOrder.push_back(d == &b ? "B" : d == &game ? "Game" : "fader");
    });
  b.ask("Game");
  EXPECT_EQ(take(), (Journal{"hideScreen:B", "screenHidden:B", "startFade:F"}));
  EXPECT_EQ(manager->currentFader(), &fader);
  // The fader has to be the topmost child to cover both screens while they are swapped.
  EXPECT_EQ(manager->getViewAt(manager->numChildren() - 1), &fader);
  frames(3);
  EXPECT_EQ(take(), (Journal{"middleFade:F", "showScreen:Game"}));
  EXPECT_EQ(faderOrder, (Journal{"B", "Game", "fader"}));
  EXPECT_FALSE(game.isAnimatied());  // its show waits for the end of the fade
  frames(3);
  EXPECT_EQ(take(), (Journal{"stopFade:F"}));
  EXPECT_EQ(fader.parent(), nullptr);
  frames(2);
  EXPECT_EQ(take(), (Journal{"screenShowed:Game"}));

  // The game screen to itself runs the full change under its own fader.
  game.ask("Game");
  // Ten frames are enough: 3 to the middle of the fade, 3 to its end and 2 for the game screen's
  // show.
  frames(10);
  EXPECT_EQ(take(), (Journal{"hideScreen:Game", "screenHidden:Game", "startFade:F", "middleFade:F",
                             "showScreen:Game", "stopFade:F", "screenShowed:Game"}));
  EXPECT_EQ(manager->screenContainer->numChildren(), 1u);
}

TEST_F(ScreensTest, ScreensAskedForDuringAnAnimationAreServedLastFirst) {
  a.showFrames = 2;
  manager->changeScreen("A");
  // Both requests arrive while A is still showing and wait for it. They are kept like a stack: B
  // goes in, then Game, and Game is taken out first.
  manager->changeScreen("B");
  manager->changeScreen("Game");
  frames(2);
  // The fader is filed for B to Game, not Game to B: Game comes first, without one.
  frames(20);
  EXPECT_EQ(take(), (Journal{"showScreen:A", "screenShowed:A", "hideScreen:A", "screenHidden:A",
                             "middleFade:-", "showScreen:Game", "screenShowed:Game", "hideScreen:Game",
                             "screenHidden:Game", "middleFade:-", "showScreen:B", "screenShowed:B"}));
}

TEST_F(ScreensTest, ASecondWindowPushesTheFirstAsideAndItComesBack) {
  manager->changeScreen("A");
  take();
  a.open("W1");
  EXPECT_EQ(take(), (Journal{"showWindow:W1", "windowShowed:W1"}));
  EXPECT_TRUE(manager->screenContainer->locked());
  w1.open("W1");  // the current window is not opened twice
  EXPECT_EQ(take(), Journal{});
  // W1 is hidden but remembered, which is why closing W2 shows it again without a new request; the
  // screen stays locked until the last window has closed.
  w1.open("W2");
  EXPECT_EQ(take(), (Journal{"hideWindow:W1", "windowHidden:W1", "showWindow:W2", "windowShowed:W2"}));
  EXPECT_TRUE(manager->hasPrevWindow());
  w2.closeWindow();
  EXPECT_EQ(take(), (Journal{"closeWindow:W2", "hideWindow:W2", "windowHidden:W2", "showWindow:W1",
                             "windowShowed:W1"}));
  EXPECT_TRUE(a.locked());
  w1.closeWindow();
  EXPECT_EQ(take(), (Journal{"closeWindow:W1", "hideWindow:W1", "windowHidden:W1"}));
  EXPECT_FALSE(a.locked());
  EXPECT_FALSE(manager->screenContainer->locked());
  EXPECT_EQ(manager->windowContainer->numChildren(), 0u);
}

TEST_F(ScreensTest, AWindowAskedForDuringAShowGoesOnTopWhenItEnds) {
  manager->changeScreen("A");
  w1.showFrames = 2;
  manager->showWindowByName("W1");
  manager->showWindowByName("W2");
  take();
  frames(2);
  EXPECT_EQ(take(), (Journal{"windowShowed:W1", "showWindow:W2", "windowShowed:W2"}));
  // W1 was not hidden to make room, so both windows stay in the container.
  EXPECT_EQ(manager->windowContainer->numChildren(), 2u);
}

TEST_F(ScreensTest, ClearingWindowsTakesThemAwaySilently) {
  manager->changeScreen("A");
  manager->showWindowByName("W1");
  w1.hideFrames = 5;
  take();
  manager->clearWindows();
  // Six frames outlast the 5-frame hide, so a windowHidden sent late would still be caught.
  frames(6);
  EXPECT_EQ(take(), Journal{});
  EXPECT_EQ(manager->currentWindow(), nullptr);
  EXPECT_EQ(manager->windowContainer->numChildren(), 0u);
  EXPECT_FALSE(manager->screenContainer->locked());
  w1.closeWindow();  // no longer heard
  EXPECT_EQ(take(), Journal{});
}

TEST_F(ScreensTest, RequestsAndCommandsLockTheComponentEvenWhenIgnored) {
  manager->changeScreen("A");
  manager->isLocked = true;
  a.ask("B");
  EXPECT_TRUE(a.locked());
  EXPECT_EQ(manager->currentScreen(), &a);
  // Unlocked by hand, or the check after the command would pass on the lock left by ask.
  a.setLocked(false);
  a.command(KP_GameEvent::PAUSE_GAME);  // no target: goes nowhere
  EXPECT_TRUE(a.locked());
}

TEST_F(ScreensTest, UnknownNamesAreFrameworkErrors) {
  EXPECT_EQ(viewtest::errorOf([&] { manager->changeScreen("Nope"); }), "CORE_ERROR: Screen error.");
  EXPECT_EQ(viewtest::errorOf([&] { manager->showWindowByName("Nope"); }), "CORE_ERROR: Window error.");
  // Only a direct call to getFader fails for a pair with no fader; a change from A to B simply
  // runs without one.
  EXPECT_EQ(viewtest::errorOf([&] { manager->getFader(&a, &b); }), "CORE_ERROR: Fader error.");
}

}  // namespace
}  // namespace screentest
