/*
 * Drives tweens one update at a time and checks what they write, when their callbacks come and
 * when they go away. A test adds a tween to a tweener of its own, steps it, and compares the
 * fixture's properties or log after chosen steps. One update moves a running tween by one frame,
 * so expected values follow from start, change and frame count. Later tests cover tweens competing
 * for a property, failures, the colour and sound modes, and a tween stepped by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TweenFixtures.hpp"
#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/tweener/KP_Tween.hpp"
#include "kovra/platform/tweener/KP_Tweener.hpp"

namespace {

using tweentest::Sprite;

void steps(KP_Tweener& tweener, int count) {
  for (int i = 0; i < count; ++i) tweener.update();
}

// The tween writes by name and the test reads through the member pointer, so both must mean the
// same property.
struct ValueCase {
  const char* label;
  double Sprite::*field;
  const char* name;
  double start;
  double end;
  KP_TimeOptions options;
  std::vector<double> written;  // the value after each step; the tween is gone after the last
};

TEST(KP_Tween, WritesOneEasedValuePerStep) {
  // The change is taken from the values as given and cut afterwards: 20.2 - 10.7 is 9.5, cut to 9,
  // so x ends at 19 and not at 20. The eased row gives 25 at half time because quadIn has covered
  // a quarter of the way there.
  const ValueCase cases[] = {
      // whole-number properties cut start and change toward zero: 10 + 9
      {"x", &Sprite::x, "x", 10.7, 20.2, {.time = 9}, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"z", &Sprite::z, "z", 1.7, 5.9, {.time = 2}, {3, 5}},
      {"height", &Sprite::height, "height", -1.7, -5.9, {.time = 2}, {-3, -5}},
      {"real", &Sprite::alpha, "alpha", 0.2, 1, {.time = 4}, {0.4, 0.6, 0.8, 1}},
      {"rounded up", &Sprite::alpha, "alpha", 0, 5, {.time = 2, .rounded = true}, {3, 5}},
      {"rounded half toward +inf", &Sprite::alpha, "alpha", 0, -5, {.time = 2, .rounded = true}, {-2, -5}},
      {"no length lands on the end", &Sprite::alpha, "alpha", 0.25, 0.75, {.time = 0}, {0.75}},
      {"eased", &Sprite::scale, "scale", 0, 100, {.time = 2, .ease = KP_Easing::quadIn}, {25, 100}},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.label);
    KP_Tweener tweener;
    Sprite s;
    s.*c.field = c.start;
    tweener.addTween(&s, {{c.name, c.end}}, c.options);
    for (double expected : c.written) {
      tweener.update();
      EXPECT_DOUBLE_EQ(s.*c.field, expected);
    }
    // The tween must be gone right after its last value, without a further step.
    EXPECT_TRUE(tweener.isEmpty());
  }
}

TEST(KP_Tween, InitValueIsTheCutStartOfAWholeNumberProperty) {
  KP_Tweener tweener;
  Sprite s;
  // The tween runs from the cut start 1 by the cut change 4 (5.9 - 1.7 = 4.2), hence 3 and then 5.
  tweener.addTween(&s, {{"y", 5.9}, {"init_y", 1.7}}, {.time = 2});
  EXPECT_EQ(s.y, 1.7);  // written as given
  tweener.update();
  EXPECT_EQ(s.y, 3);  // from 1 by a change of 4
  tweener.update();
  EXPECT_EQ(s.y, 5);
}

// A bar closes each step, so letters before the first bar belong to step 1 and two bars in a row
// mean a silent step.
struct ScheduleCase {
  const char* label;
  KP_TimeOptions options;
  const char* log;  // callbacks per step: Begin, Update, Reverse, Complete, X = reverse complete
};

TEST(KP_Tween, CallbackSchedule) {
  // With a time of 2 the way out ends in step 2, where Reverse comes before Complete, and the way
  // back ends in step 4. A repeating tween starts over there without reporting the reverse as
  // complete, and a plain repeat reports no end at all. Begin comes only with a delay, in the same
  // step as the first Update.
  const ScheduleCase cases[] = {
      {"plain", {.time = 2}, "U|UC|||||"},
      {"reverse", {.time = 2, .reverse = true}, "U|URC|U|UX|||"},
      {"repeat", {.time = 2, .repeat = true}, "U|U|U|U|U|U|"},
      {"reverse and repeat", {.time = 2, .reverse = true, .repeat = true}, "U|URC|U|U|U|URC|"},
      {"delayed", {.time = 2, .delay = 2}, "||BU|UC|||"},
      {"no length", {.time = 0}, "UC||||||"},
      {"paused", {.time = 2, .paused = true}, "||||||"},
  };
  for (const ScheduleCase& c : cases) {
    SCOPED_TRACE(c.label);
    KP_Tweener tweener;
    Sprite s;
    std::string log;
    // The table is const and its options carry no callbacks; the copy gets ones that write to this
    // round's log.
    KP_TimeOptions o = c.options;
    o.onBegin = [&] { log += "B"; };
    o.onUpdate = [&] { log += "U"; };
    o.onReverse = [&] { log += "R"; };
    o.onComplete = [&] { log += "C"; };
    o.onReverseComplete = [&] { log += "X"; };
    tweener.addTween(&s, {{"alpha", 0}}, o);
    for (int i = 0; i < 6; ++i) {
      tweener.update();
      log += "|";
    }
    EXPECT_EQ(log, c.log);
  }
}

TEST(KP_Tween, ReversingFadeTurnsAtTwentyAndEndsAtForty) {
  KP_Tweener tweener;
  Sprite s;
  s.alpha = 0;
  // The callbacks capture step by reference and so record the step during which they run.
  int step = 0, reversedAt = 0, completedAt = 0, backAt = 0;
  tweener.addTween(&s, {{"alpha", 1}},
                   {.time = 20,
                    .reverse = true,
                    .onComplete = [&] { completedAt = step; },
                    .onReverse = [&] { reversedAt = step; },
                    .onReverseComplete = [&] { backAt = step; }});
  std::vector<double> alpha;
  // One step past the end shows that nothing further happens.
  for (step = 1; step <= 41; ++step) {
    tweener.update();
    alpha.push_back(s.alpha);
  }
  EXPECT_EQ(reversedAt, 20);
  EXPECT_EQ(completedAt, 20);
  EXPECT_EQ(backAt, 40);
  // Entry i holds the value after step i + 1. Entry 19 is the turning point, entry 20 is one frame
  // back at 19/20, and entry 39 is the start again.
  EXPECT_DOUBLE_EQ(alpha[19], 1);
  EXPECT_DOUBLE_EQ(alpha[20], 0.95);
  EXPECT_DOUBLE_EQ(alpha[39], 0);
  EXPECT_TRUE(tweener.isEmpty());
}

TEST(KP_Tween, BooleanIsWrittenOnlyOnceTheFrameReachesTheTime) {
  KP_Tweener tweener;
  Sprite s;
  tweener.addTween(&s, {{"visible", false}}, {.time = 3, .reverse = true});
  // A boolean has no values in between, so nothing is written, or logged, while the frame is below
  // the time.
  steps(tweener, 2);
  EXPECT_TRUE(s.visible);
  EXPECT_EQ(s.log, "");
  tweener.update();
  EXPECT_FALSE(s.visible);
  EXPECT_EQ(s.log, "v");
  // Set by hand so that a write of false on the way back would show. The unchanged log proves
  // there is no write at all, not even at frame 0.
  s.visible = true;
  steps(tweener, 3);  // the way back, to frame 0
  EXPECT_TRUE(s.visible);
  EXPECT_EQ(s.log, "v");
  EXPECT_TRUE(tweener.isEmpty());
}

TEST(KP_Tween, HideAndRemoveActWhenTheTweenStops) {
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse ? "reversing" : "plain");
    KP_Tweener tweener;
    Sprite s;
    tweener.addTween(&s, {{"alpha", 0}},
                     {.time = 2, .reverse = reverse, .invisible = true, .removeChild = true});
    // Stops one step before the end: the plain tween lasts 2 steps, the reversing one 4. Turning
    // round at step 2 therefore does not hide or remove anything.
    steps(tweener, reverse ? 3 : 1);
    EXPECT_EQ(s.log, "");
    tweener.update();
    // Hiding comes before removal, and each happens once.
    EXPECT_EQ(s.log, "HR");
    EXPECT_FALSE(s.visible);
    EXPECT_FALSE(s.inParent);
  }
}

TEST(KP_Tween, DelayedTweenSetsItsInitValueAtOnceAndBeginsAfterTheDelay) {
  KP_Tweener tweener;
  Sprite s;
  double scaleAtBegin = -1;
  auto tween = tweener.addTween(&s, {{"init_scale", 0}, {"scale", 1}},
                                {.time = 4, .delay = 15, .onBegin = [&] { scaleAtBegin = s.scale; }});
  EXPECT_EQ(s.scale, 0);
  ASSERT_EQ(tween->tweenOptions().size(), 1u);  // the "init_" key is used up
  steps(tweener, 15);
  EXPECT_EQ(s.scale, 0);
  EXPECT_EQ(scaleAtBegin, -1);
  // The delay has run out but the tween has not begun, so its start values are still to be
  // measured.
  EXPECT_TRUE(tween->recalc());
  // Step 16 does three things in order: it begins, reports that, and writes the first of four
  // values, 1/4.
  tweener.update();
  EXPECT_EQ(scaleAtBegin, 0);  // before the first value
  EXPECT_EQ(tween->frame(), 1);
  EXPECT_DOUBLE_EQ(s.scale, 0.25);
}

TEST(KP_Tween, DelayedTweenMeasuresFromTheValueWhenItStarts) {
  KP_Tweener tweener;
  Sprite s;
  tweener.addTween(&s, {{"scale", 1.2}}, {.time = 6});
  // Its delay ends just as the first tween does, so it starts from 1.2 and moves by -0.05 a step,
  // first to 1.15. Measuring on creation would use the scale from before the first tween.
  tweener.addTween(&s, {{"scale", 1}}, {.time = 4, .delay = 6});
  steps(tweener, 6);
  EXPECT_DOUBLE_EQ(s.scale, 1.2);
  tweener.update();
  EXPECT_DOUBLE_EQ(s.scale, 1.15);
  steps(tweener, 3);
  EXPECT_DOUBLE_EQ(s.scale, 1);
}

TEST(KP_Tween, DelayZeroTakesPropertiesOverAndNoDelayKeyDoesNot) {
  for (bool takeOver : {true, false}) {
    SCOPED_TRACE(takeOver ? "delay 0" : "no delay key");
    KP_Tweener tweener;
    Sprite s;
    bool olderCompleted = false;
    tweener.addTween(&s, {{"x", 100}}, {.time = 10, .onComplete = [&] { olderCompleted = true; }});
    // After two steps x is 20. The newer tween's first value is then 18, while the older one's
    // third value is 30.
    steps(tweener, 2);
    KP_TimeOptions newer{.time = 10};
    // Delay is either unset or a number, and an explicit 0 is not the same as unset: it asks for
    // the takeover.
    if (takeOver) newer.delay = 0;
    tweener.addTween(&s, {{"x", 0}}, newer);
    tweener.update();
    // Newer tweens step first, so without a takeover the older one writes last.
    EXPECT_EQ(s.x, takeOver ? 18 : 30);
    steps(tweener, 10);
    // An older tween that loses its only property goes without calling onComplete.
    EXPECT_EQ(olderCompleted, !takeOver);
  }
}

TEST(KP_Tween, HideTweenUnlinksADelayedShowTween) {
  KP_Tweener tweener;
  Sprite s;
  bool shown = false;
  tweener.addTween(&s, {{"init_scale", 0}, {"scale", 1}},
                   {.time = 10, .delay = 5, .onBegin = [&] { shown = true; }});
  // Puts the scale between the two tweens' ends, so half of the way to 0 is 0.25 only if the new
  // tween measures from here.
  s.scale = 0.5;
  tweener.addTween(&s, {{"scale", 0}}, {.time = 2, .delay = 0});
  tweener.update();
  EXPECT_DOUBLE_EQ(s.scale, 0.25);  // from the current scale
  // Enough steps for the older tween's delay of 5 and time of 10, so it would have shown itself if
  // it were still linked.
  steps(tweener, 20);
  EXPECT_EQ(s.scale, 0);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(tweener.isEmpty());
}

// This older tween is not delayed, and it still counts init_y among its keys, which the newer one
// does not share. It therefore loses y but is not dropped, and its time runs on to the callback.
TEST(KP_Tween, OlderTweenWithAnUnsharedInitKeyKeepsRunningWithoutTheProperty) {
  KP_Tweener tweener;
  Sprite s;
  int olderDoneAt = 0, step = 0;
  auto older = tweener.addTween(&s, {{"init_y", 5}, {"y", 50}},
                                {.time = 4, .onComplete = [&] { olderDoneAt = step; }});
  tweener.addTween(&s, {{"y", 0}}, {.time = 2, .delay = 0});
  EXPECT_TRUE(older->endList().list().empty());
  for (step = 1; step <= 4; ++step) tweener.update();
  // The newer tween ends at step 2; a value other than 0 here would mean the older one still
  // writes y.
  EXPECT_EQ(s.y, 0);
  EXPECT_EQ(olderDoneAt, 4);
}

TEST(KP_Tween, DroppingTheMiddlePropertyLeavesTheOthersTweening) {
  KP_Tweener tweener;
  Sprite s;
  auto older = tweener.addTween(&s, {{"x", 100}, {"y", 100}, {"alpha", 0}}, {.time = 2});
  tweener.remove(&s, {{"y", 0}});
  // The remaining names keep their order. Their different ends, 100 and 0, would reveal values
  // that had slipped to the wrong name.
  ASSERT_EQ(older->endList().list(), (std::vector<std::string>{"x", "alpha"}));
  steps(tweener, 2);
  EXPECT_EQ(s.x, 100);
  EXPECT_EQ(s.y, 0);
  EXPECT_EQ(s.alpha, 0);
}

struct FailureCase {
  const char* label;
  KP_TweenProps props;
  KP_TimeOptions options;
  const char* text;
};

TEST(KP_Tween, UnknownPropertyOrEndlessTimeFailsWithAClearText) {
  // These failures come from addTween itself. That holds for a delayed tween's init key too,
  // because init values are written at once. The color key is refused here because no colour mode
  // is passed.
  const FailureCase cases[] = {
      {"plain",
       {{"alpha", 0}, {"colour", 1}},
       {},
       "Error: Переменная colour не найдена в объекте [object Sprite]"},
      {"init",
       {{"init_colour", 1}},
       {},
       "Error: Переменная init_colour не найдена в объекте [object Sprite]"},
      {"init of a delayed tween",
       {{"init_colour", 1}},
       {.delay = 3},
       "Error: Переменная init_colour не найдена в объекте [object Sprite]"},
      {"color on a plain source",
       {{"color", rt::ColorTransform{}}},
       {},
       "Error: Переменная color не найдена в объекте [object Sprite]"},
      {"time that is not a number",
       {{"alpha", 0}},
       {.time = std::numeric_limits<double>::quiet_NaN()},
       "Error: a tween's time must be a finite number of frames, not NaN"},
      {"endless time",
       {{"alpha", 0}},
       {.time = std::numeric_limits<double>::infinity()},
       "Error: a tween's time must be a finite number of frames, not Infinity"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.label);
    KP_Tweener tweener;
    Sprite s;
    try {
      tweener.addTween(&s, c.props, c.options);
      // Reached only when addTween returns normally.
      ADD_FAILURE() << "no failure";
    } catch (const KP_Error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
    EXPECT_EQ(tweener.getTweenObject(&s), nullptr);  // no record left behind
    EXPECT_TRUE(tweener.isEmpty());
  }
}

TEST(KP_Tween, DelayedTweenFailsWhenItStartsAndTheStepGoesOn) {
  KP_Tweener tweener;
  Sprite s, other;
  tweener.addTween(&other, {{"alpha", 0}}, {.time = 4});
  // An ordinary unknown property of a delayed tween is not noticed until the tween starts. The
  // first update uses up the delay and the second fails.
  tweener.addTween(&s, {{"colour", 1}}, {.time = 4, .delay = 1});
  tweener.update();
  EXPECT_THROW(
      {
        try {
          tweener.update();
        } catch (const KP_Error& e) {
          EXPECT_STREQ(e.what(), "Error: Переменная colour не найдена в объекте [object Sprite]");
          // The text is checked first; the rethrow then lets EXPECT_THROW check the type.
          throw;
        }
      },
      KP_Error);
  // Newer tweens step first, so this older one comes after the failure. Two of its four frames
  // give 0.5; if the error had cut the step short, alpha would be 0.75.
  EXPECT_DOUBLE_EQ(other.alpha, 0.5);  // stepped after the failing tween
  EXPECT_EQ(tweener.getTweenObject(&s), nullptr);
  // The failed tween is not tried again, and these two steps finish the other one.
  EXPECT_NO_THROW(steps(tweener, 2));
  EXPECT_TRUE(tweener.isEmpty());
}

TEST(KP_Tween, ColourModeTweensTheTransformParts) {
  KP_Tweener tweener;
  Sprite s;
  rt::ColorTransform to;
  to.redMultiplier = 0.5;
  to.blueOffset = 100;
  to.alphaMultiplier = 0;  // alpha is not tweened
  tweener.addTween(&s, {{"color", to}}, {.time = 2}, KP_Tweener::COLOR);
  tweener.update();
  EXPECT_DOUBLE_EQ(s.color.redMultiplier, 0.75);
  EXPECT_DOUBLE_EQ(s.color.blueOffset, 50);
  steps(tweener, 1);
  EXPECT_DOUBLE_EQ(s.color.redMultiplier, 0.5);
  // Still 1 although the target asked for 0.
  EXPECT_DOUBLE_EQ(s.color.alphaMultiplier, 1);

  // Equal in all six parts: nothing to tween, yet the time runs and the callbacks come.
  int completedAt = 0, step = 0;
  auto same = tweener.addTween(&s, {{"color", s.color}},
                               {.time = 3, .onComplete = [&] { completedAt = step; }}, KP_Tweener::COLOR);
  EXPECT_TRUE(same->endList().list().empty());
  for (step = 1; step <= 3; ++step) tweener.update();
  EXPECT_EQ(completedAt, 3);

  // A delayed colour tween's start value reaches the source when it is made, as on a plain source.
  rt::ColorTransform dark;
  dark.redMultiplier = 0;
  // Init keys name a single part of the transform, while the target is given as a whole.
  tweener.addTween(&s, {{"init_redMultiplier", 1}, {"color", dark}}, {.time = 2, .delay = 2},
                   KP_Tweener::COLOR);
  EXPECT_EQ(s.color.redMultiplier, 1);
  // Two steps of delay and one of two frames: halfway from 1 to 0.
  steps(tweener, 3);
  EXPECT_DOUBLE_EQ(s.color.redMultiplier, 0.5);
}

TEST(KP_Tween, SoundModeTweensVolumeAndPan) {
  KP_Tweener tweener;
  tweentest::Channel channel;
  // In this mode the names refer to the channel's sound transform, which is why the failure below
  // names SoundTransform as the object.
  tweener.addTween(&channel, {{"volume", 0}, {"pan", -1}}, {.time = 2}, KP_Tweener::SOUND);
  tweener.update();
  EXPECT_DOUBLE_EQ(channel.sound.volume, 0.5);
  EXPECT_DOUBLE_EQ(channel.sound.pan, -0.5);
  try {
    tweener.addTween(&channel, {{"gain", 0}}, {}, KP_Tweener::SOUND);
    ADD_FAILURE() << "no failure";
  } catch (const KP_Error& e) {
    EXPECT_STREQ(e.what(), "Error: Переменная gain не найдена в объекте [object SoundTransform]");
  }
  Sprite noChannel;
  EXPECT_THROW(tweener.addTween(&noChannel, {{"volume", 0}}, {}, KP_Tweener::SOUND), KP_Error);
  // The sprite does have alpha, so it is the unknown mode 4 that fails.
  EXPECT_THROW(tweener.addTween(&noChannel, {{"alpha", 0}}, {}, 4), KP_Error);
}

TEST(KP_Tween, HandDrivenTweenIsNeverSteppedByItsTweener) {
  KP_Tweener tweener;
  Sprite s;
  s.alpha = 0;
  int completed = 0;
  // No time is given, and the default length turns out to be two frames: the first step reaches
  // 0.5 and the second the end.
  auto tween = tweener.getTween(&s, {{"alpha", 1}}, {.onComplete = [&] { ++completed; }});
  steps(tweener, 3);
  EXPECT_EQ(s.alpha, 0);
  tween->nextFrame();
  EXPECT_DOUBLE_EQ(s.alpha, 0.5);
  tween->nextFrame();
  tween->nextFrame();  // at the end: nothing
  EXPECT_DOUBLE_EQ(s.alpha, 1);
  // The extra step at the end must not report completion a second time.
  EXPECT_EQ(completed, 1);
  // Being at the end does not finish a hand-driven tween for good; it can still be stepped back.
  tween->prevFrame();
  EXPECT_DOUBLE_EQ(s.alpha, 0.5);
}

}  // namespace
