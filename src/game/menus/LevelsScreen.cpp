/*
 * Spreads the level buttons over three tables, of which one at a time is in the view tree, and
 * turns presses into a level start or a video request. The screen owns buttons, tables and arrows,
 * and the tables only point at the buttons. Going on the stage runs refresh(), which copies the
 * progress from gameScore into every button, on the hidden pages too. currentIndex_ links the
 * rest: paging changes it, and the show and hide animations reach only the buttons of the page it
 * names.
 */
#include "game/menus/LevelsScreen.hpp"

#include <algorithm>

#include "game/app/Settings.hpp"
#include "game/menus/ButtonEvent.hpp"
#include "game/menus/MenuViews.hpp"
#include "game/menus/Screens.hpp"
#include "game/menus/Windows.hpp"
#include "kovra/platform/display/views/KP_SpriteView.hpp"
#include "kovra/platform/events/KP_GameEvent.hpp"
#include "kovra/platform/events/KP_ScreenEvent.hpp"
#include "kovra/platform/progress/KP_GameScore.hpp"
#include "kovra/platform/tweener/KP_Easing.hpp"
#include "runtime/gpu/Node.hpp"

using menuviews::tweenFrom;
using menuviews::tweenTo;

namespace {
constexpr double TABLE_Y = -70;
constexpr double BUTTONS_Y = 245;
constexpr double ARROW_X = 420;
constexpr double ARROW_Y = -50;
constexpr double TIMER_X = -420;
constexpr double TIMER_Y = 330;
constexpr double OFF_SCREEN_Y = 450;
}  // namespace

LevelsScreen::LevelsScreen(const MenuServices& services)
    : ScreenBase(staticClassInfo()), services_(services) {
  background_ = menuviews::addPicture(*this, "BcgLevelsTable");
  for (auto& table : tables_) {
    table = std::make_unique<LevelsTable>(COLS_IN_TABLE, H_SPACING, V_SPACING);
    table->setY(TABLE_Y);
  }
  addView(tables_[0].get());

  btnBack = createButton("medium", "IconHome", 0, BUTTONS_Y);
  btnAwards = createButton("medium", "IconAward", 0, BUTTONS_Y);
  btnScores = createButton("medium", "IconScores", 145, BUTTONS_Y);
  btnAwards->setVisible(false);
  btnScores->setVisible(false);
  onTriggered(*btnBack, [this] { changeScreen(Screens::MAIN); });

  // The n - 1 makes the page split fall after 15: level 15 goes to table 0, level 16 to table 1
  // and level 45 to table 2.
  for (std::uint32_t n = 1; n <= Settings::TOTAL_LEVELS; ++n) {
    LevelButton& button = *levelButtons_.emplace_back(std::make_unique<LevelButton>(n));
    // Capturing the button by reference holds because each one is allocated on its own: growth of
    // levelButtons_ moves the pointers, not the buttons.
    listeners.push_back(button.addEventListener(ButtonEvent::PRESSED,
                                                [this, &button](rt::Event&) { onLevelPressed(button); }));
    tables_[(n - 1) / LEVELS_IN_TABLE]->addButton(&button);
  }
  // Centring depends on the bounds of the whole grid, so it waits until the tables are filled.
  for (auto& table : tables_) table->updateCenter();

  btnLeft_ = std::make_unique<ArrowButton>();
  btnRight_ = std::make_unique<ArrowButton>();
  // The screen opens on page 0, which has no page before it. The negative scaleX mirrors the same
  // arrow art to point the other way.
  btnLeft_->setEnabled(false);
  btnLeft_->setScaleX(-1);
  btnLeft_->setPosition(-ARROW_X, ARROW_Y);
  btnRight_->setPosition(ARROW_X, ARROW_Y);
  addView(btnLeft_.get());
  addView(btnRight_.get());
  if (services_.makeLivesTimer) {
    // Seam: the lives timer comes with the lives.
    livesTimer_ = services_.makeLivesTimer();
    // A factory that is set must return a view, since the result is used at once. Without a
    // factory livesTimer_ stays null, and later uses test for that.
    livesTimer_->setPosition(TIMER_X, TIMER_Y);
    addView(livesTimer_.get());
    listeners.push_back(menuviews::onTrigger(*livesTimer_, [this] { openVideoWindow(); }));
  }

  listeners.push_back(addEventCallback(rt::gpu::Node::ADDED_TO_STAGE, [this](rt::Event&) { refresh(); }));
  onTriggered(*btnLeft_, [this] {
    // On page 0 the unsigned subtraction would wrap to 4294967295, which changePage() would clamp
    // to the last page; the enabled test stops that.
    if (btnLeft_->enabled()) changePage(currentIndex_ - 1);
  });
  onTriggered(*btnRight_, [this] {
    if (btnRight_->enabled()) changePage(currentIndex_ + 1);
  });
  listeners.push_back(addEventListener(KP_ScreenEvent::SCREEN_SHOWED, [this](rt::Event&) {
    if (services_.noLivesLeft()) openVideoWindow();
  }));
}

// Members die in reverse order of declaration, so the tables go before the buttons they point at.
// They leave the screen here, while it is still whole.
LevelsScreen::~LevelsScreen() {
  for (auto& table : tables_) table->removeFromParent();
}

// With no progress record the buttons keep their state. With 4 opened and 3 solved, levels 1 to 3
// show as solved, 4 as open and unsolved, and 5 onwards as locked.
void LevelsScreen::refresh() {
  if (!gameScore) return;
  const std::uint32_t opened = gameScore->openedLevels();
  const std::uint32_t solved = gameScore->solvedLevels();
  for (std::uint32_t n = 1; n <= Settings::TOTAL_LEVELS; ++n) {
    LevelButton& button = levelButton(n);
    const bool open = n <= opened;
    button.setEnabled(open);
    button.setSolved(n <= solved);
    const KP_LevelRecord* record = gameScore->getLevel(n);
    // A locked level or one without a record gets 0 stars. Clamping happens while the value is
    // signed, so a negative count becomes 0 and not a huge unsigned number.
    const std::int32_t stars = open && record ? std::clamp<std::int32_t>(record->stars, 0, 3) : 0;
    button.setStars(static_cast<std::uint32_t>(stars));
  }
  if (livesTimer_) livesTimer_->setVisible(solved >= 3);
}

void LevelsScreen::onLevelPressed(const LevelButton& button) {
  if (services_.noLivesLeft()) {
    openVideoWindow();
    return;
  }
  // The press only announces the level by its number; nothing here changes the screen.
  auto args = std::make_shared<rt::DynamicRecord>();
  args->set("number", button.number());
  dispatchGameEvent(KP_GameEvent::START_LEVEL, args);
}

void LevelsScreen::openVideoWindow() {
  // Without the rewarded video the request would only lock the screen.
  if (services_.hasVideoWindow()) openWindow(Windows::VIDEO_ADS);
}

LevelButton& LevelsScreen::pageButton(std::uint32_t place) const {
  // The cast holds because the constructor puts nothing but LevelButtons into the tables. Places
  // run from 1 to 15, and one outside that range throws from at().
  return static_cast<LevelButton&>(*currentTable().getButtonAt(place));
}

void LevelsScreen::changePage(std::uint32_t index) {
  index = std::min(index, TABLES - 1);
  if (index != currentIndex_) {
    removeView(tables_[currentIndex_].get());
    // Placed directly above the background, so the new page stays beneath the arrows and the other
    // buttons, as the first page did.
    addViewAt(tables_[index].get(), getChildIndex(background_) + 1);
    currentIndex_ = index;
    // Each button starts 1 after the one before: place 1 at 0, place 15 at 14, so the page is
    // complete at 34.
    for (std::uint32_t p = 1; p <= LEVELS_IN_TABLE; ++p)
      tweenFrom(tweener(), pageButton(p), "scale", 0, 1, static_cast<int>(p - 1), SCROLL_TWEEN_TIME,
                &KP_Easing::slowBackOut);
  }
  // Set even when the page did not change, so the arrows always match the index: page 0 turns off
  // the left, page 2 the right.
  btnLeft_->setEnabled(index > 0);
  btnRight_->setEnabled(index < TABLES - 1);
  currentIndex_ = index;
}

void LevelsScreen::showAnimation() {
  KP_Tweener& t = tweener();
  tweenFrom(t, *background_, "y", -680, -36, 0, TWEEN_TIME, &KP_Easing::slowBackOut);
  for (std::uint32_t p = 1; p <= LEVELS_IN_TABLE; ++p) {
    LevelButton& button = pageButton(p);
    // Stars start from onBegin, so their delays count from the button's own start. Place 1 begins
    // at 15 and its first star at 25; place 15 begins at 29 and reaches full size at 54.
    t.addTween(&button, {{"init_scale", 0}, {"scale", 1}},
               {.time = TWEEN_TIME,
                .delay = static_cast<int>(14 + p),
                .ease = &KP_Easing::slowBackOut,
                .onBegin = [this, &button] { button.showStars(tweener()); }});
  }
  tweenFrom(t, *btnBack, "y", OFF_SCREEN_Y, BUTTONS_Y, 10, TWEEN_TIME, &KP_Easing::backOut);
  tweenFrom(t, *btnAwards, "y", OFF_SCREEN_Y, BUTTONS_Y, 15, TWEEN_TIME, &KP_Easing::backOut);
  tweenFrom(t, *btnScores, "y", OFF_SCREEN_Y, BUTTONS_Y, 20, TWEEN_TIME, &KP_Easing::backOut);
  if (livesTimer_)
    tweenFrom(t, *livesTimer_, "y", OFF_SCREEN_Y, TIMER_Y, 23, TWEEN_TIME, &KP_Easing::backOut);
  // The two axes are tweened separately because the mirrored arrow must end at scaleX -1 but
  // scaleY 1.
  t.addTween(btnLeft_.get(), {{"init_scaleX", 0}, {"init_scaleY", 0}, {"scaleX", -1}, {"scaleY", 1}},
             {.time = TWEEN_TIME, .delay = 20, .ease = &KP_Easing::backOut});
  tweenFrom(t, *btnRight_, "scale", 0, 1, 20, TWEEN_TIME, &KP_Easing::backOut);
}

void LevelsScreen::hideAnimation() {
  KP_Tweener& t = tweener();
  tweenTo(t, *background_, "y", -680, 15, TWEEN_TIME, &KP_Easing::slowBackIn);
  // Last place first: 15 leaves at 0 and 1 at 14. The unsigned counter ends the loop on reaching
  // 0, before it could wrap.
  for (std::uint32_t p = LEVELS_IN_TABLE; p >= 1; --p) {
    LevelButton& button = pageButton(p);
    // Called right away for each button, so the stars of the whole page shrink together and are
    // gone by 28, without the stagger of the buttons.
    button.hideStars(t);
    tweenTo(t, button, "scale", 0, static_cast<int>(LEVELS_IN_TABLE - p), TWEEN_TIME, &KP_Easing::slowBackIn);
  }
  tweenTo(t, *btnBack, "y", OFF_SCREEN_Y, 0, TWEEN_TIME, &KP_Easing::slowBackIn);
  tweenTo(t, *btnAwards, "y", OFF_SCREEN_Y, 5, TWEEN_TIME, &KP_Easing::slowBackIn);
  tweenTo(t, *btnScores, "y", OFF_SCREEN_Y, 10, TWEEN_TIME, &KP_Easing::slowBackIn);
  if (livesTimer_) tweenTo(t, *livesTimer_, "y", OFF_SCREEN_Y, 15, TWEEN_TIME, &KP_Easing::slowBackIn);
  t.addTween(btnLeft_.get(), {{"scaleX", 0}, {"scaleY", 0}},
             {.time = TWEEN_TIME, .ease = &KP_Easing::slowBackIn});
  tweenTo(t, *btnRight_, "scale", 0, 0, TWEEN_TIME, &KP_Easing::slowBackIn);
}
