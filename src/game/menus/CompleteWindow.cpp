/*
 * Lays out the level's result and drives its opening and closing on the window's tweener.
 * showAnimation() resets the stars, brings in the parts with staggered delays and schedules one
 * revealStar() for each star earned, so starsEarned must be set by then. A single shine sprite is
 * shared by the reveals and moves from star to star. hideAnimation() drops whatever is still
 * scheduled before it sends the parts away.
 */
#include "game/menus/CompleteWindow.hpp"

#include "game/assets/ArtClasses.hpp"
#include "game/menus/MenuViews.hpp"
#include "game/menus/Screens.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/math/KP_Math.hpp"
#include "kovra/platform/media/KP_SoundPlayer.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"

using menuviews::tweenFrom;
using menuviews::tweenTo;

namespace {
// Offsets within the star row: the outer two stand 130 to each side and 30 lower. With the row at
// -85 their y in the window is -55.
constexpr int kStarX[3] = {-130, 0, 130};
constexpr int kStarY[3] = {30, 0, 30};
constexpr const char* kSlotArt[3] = {"StarSlotSmall", "StarSlotBig", "StarSlotSmall"};
constexpr const char* kStarArt[3] = {"WindowStarSmall", "WindowStarBig", "WindowStarSmall"};
constexpr double kStarsY = -85;
}  // namespace

CompleteWindow::CompleteWindow() : MenuWindow(staticClassInfo()) {
  background_ = menuviews::addPicture(*this, "BcgWindowComplete");
  title_ = createViewContainer();
  menuviews::addSprite(*title_, "WindowRibbon");
  menuviews::addSprite(*title_, "TextComplete", 0, -10);
  slots_ = createViewContainer(0, static_cast<int>(kStarsY));
  starsBox_ = createViewContainer(0, static_cast<int>(kStarsY));
  for (int i = 0; i < 3; ++i) {
    slotViews_[i] = menuviews::addSprite(*slots_, kSlotArt[i], kStarX[i], kStarY[i]);
    stars_[i] = menuviews::addSprite(*starsBox_, kStarArt[i], kStarX[i], kStarY[i]);
    stars_[i]->setScale(0);
  }
  btnLevels = createButton(*this, "IconMenu", -152, 90);
  btnRestart = createButton(*this, "IconRestart", 0, 90);
  btnNext = createButton(*this, "IconNext", 152, 90);
  // The shine starts without a parent and joins the star row only during a reveal, so the
  // destructor removes it by itself.
  effect_ = KP_SpriteView::create(ArtClasses::byName("ShineSprite"), true);

  onTriggered(*btnNext, [this] { dispatchGameEvent(KP_GameEvent::NEXT_LEVEL); });
  onTriggered(*btnRestart, [this] { dispatchGameEvent(KP_GameEvent::RESTART_LEVEL); });
  onTriggered(*btnLevels, [this] { closeThenChangeScreen(Screens::LEVELS); });
}

CompleteWindow::~CompleteWindow() { effect_->removeFromParent(true); }

void CompleteWindow::showAnimation() {
  KP_Tweener& t = tweener();
  KP_SoundPlayer::classPlay("SndFinish");
  for (KP_SpriteView* star : stars_) {
    // The tilt and zero scale are the starting pose that revealStar() animates from; setting them
    // here also resets stars left over from an earlier showing.
    star->setRotation(10);
    star->setScale(0);
  }
  effect_->removeFromParent();
  for (int i = 0; i < 3; ++i) {
    tweenFrom(t, *slotViews_[i], "scale", 0, 1, 20 + 5 * i, TWEEN_TIME_2, &KP_Easing::slowBackOut);
    // Decided now: a later change of the stars does not reach this showing.
    if (i < starsEarned) t.addTimeout(FIRST_STAR + STAR_STEP * i, [this, i] { revealStar(i); });
  }
  tweenFrom(t, *background_, "y", 700, 0, 0, TWEEN_TIME_1, &KP_Easing::slowBackOut);
  tweenFrom(t, *title_, "y", -550, -200, 15, TWEEN_TIME_1, &KP_Easing::quintOut);
  tweenFrom(t, *btnLevels, "scale", 0, 1, 15, TWEEN_TIME_2, &KP_Easing::slowBackOut);
  tweenFrom(t, *btnRestart, "scale", 0, 1, 20, TWEEN_TIME_2, &KP_Easing::slowBackOut);
  tweenFrom(t, *btnNext, "scale", 0, 1, 25, TWEEN_TIME_2, &KP_Easing::slowBackOut);
}

// Scale and rotation run as separate tweens with their own lengths: the star reaches full size
// after 30 frames while its tilt swings out over 60.
void CompleteWindow::revealStar(int index) {
  KP_Tweener& t = tweener();
  KP_SpriteView& star = *stars_[index];
  t.addTween(&star, {{"scale", 1}}, {.time = TWEEN_TIME_1, .ease = &KP_Easing::backOut});
  t.addTween(&star, {{"rotation", 0}}, {.time = 60, .ease = &KP_Easing::elasticOut});
  effect_->setPosition(star.x(), star.y());
  starsBox_->addView(effect_);
  KP_SoundPlayer::classPlay("SndStar");
  // The shine turns by 20 to 50 degrees, in either direction by chance.
  double angle = KP_Math::random(20, 50, true);
  if (KP_Math::randomBoolean()) angle = -angle;
  t.addTween(effect_, {{"init_rotation", 0}, {"rotation", angle}}, {.time = TWEEN_TIME_1});
  // Growing for 15 frames and shrinking for 15 fills the 30 frames of STAR_STEP, which is why one
  // shine is enough for all the stars.
  t.addTween(
      effect_, {{"init_scale", 0}, {"scale", 1.5}},
      {.time = TWEEN_TIME_3, .reverse = true, .onReverseComplete = [this] { effect_->removeFromParent(); }});
}

void CompleteWindow::hideAnimation() {
  KP_Tweener& t = tweener();
  // Pending reveals and running tweens must go first, or a star could still pop up while the
  // window closes.
  t.clear();
  for (int i = 0; i < 3; ++i) {
    tweenTo(t, *slotViews_[i], "scale", 0, 0, TWEEN_TIME_2, &KP_Easing::slowBackIn);
    tweenTo(t, *stars_[i], "scale", 0, 0, TWEEN_TIME_2, &KP_Easing::slowBackIn);
  }
  // The background and title leave last, done at frame 31 (6 + 25); the last button is gone at 21
  // (6 + 15).
  tweenTo(t, *background_, "y", 700, 6, TWEEN_TIME_2, &KP_Easing::slowBackIn);
  tweenTo(t, *title_, "y", -550, 6, TWEEN_TIME_2, &KP_Easing::slowBackIn);
  tweenTo(t, *effect_, "scale", 0, 0, TWEEN_TIME_3, &KP_Easing::slowBackIn);
  tweenTo(t, *btnLevels, "scale", 0, 0, TWEEN_TIME_3, &KP_Easing::slowBackIn);
  tweenTo(t, *btnRestart, "scale", 0, 3, TWEEN_TIME_3, &KP_Easing::slowBackIn);
  tweenTo(t, *btnNext, "scale", 0, 6, TWEEN_TIME_3, &KP_Easing::slowBackIn);
}
