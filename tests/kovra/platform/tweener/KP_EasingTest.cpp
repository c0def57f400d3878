/*
 * Checks the easing functions at the start, middle and end of their run against a table of
 * expected shares. Each function takes the current time, the start value, the change and the
 * duration, in that order. One loop runs the table through the same three checks, and a second
 * test looks closely at how expoOut approaches its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kovra/platform/tweener/KP_Easing.hpp"

namespace {

// Results are kept as shares of the change, so the row does not depend on the numbers used in the
// test. For quadIn the share 0.25 with start 10 and change 100 means 35.
struct Case {
  const char* name;
  KP_EaseFunction ease;
  double atHalf;  // the value at d/2 as a share of the change
  // Rows that leave this out must land exactly on the end. expoIn and expoOutIn stop a little
  // short: 0.999 gives 109.9 instead of 110.
  double atEnd = 1;
};

// Shares at the middle: the classic curves at u = 0.5, the overshoots (1 - s) / 8 and
// (7 + s) / 8 of the back curves, the corrected exponentials.
const Case kCases[] = {
    {"linear", KP_Easing::linear, 0.5},
    {"quadIn", KP_Easing::quadIn, 0.25},
    {"quadOut", KP_Easing::quadOut, 0.75},
    {"quadInOut", KP_Easing::quadInOut, 0.5},
    {"quadOutIn", KP_Easing::quadOutIn, 0.5},
    {"cubicIn", KP_Easing::cubicIn, 0.125},
    {"cubicOut", KP_Easing::cubicOut, 0.875},
    {"cubicInOut", KP_Easing::cubicInOut, 0.5},
    {"cubicOutIn", KP_Easing::cubicOutIn, 0.5},
    {"quartIn", KP_Easing::quartIn, 0.0625},
    {"quartOut", KP_Easing::quartOut, 0.9375},
    {"quartInOut", KP_Easing::quartInOut, 0.5},
    {"quartOutIn", KP_Easing::quartOutIn, 0.5},
    {"quintIn", KP_Easing::quintIn, 0.03125},
    {"quintOut", KP_Easing::quintOut, 0.96875},
    {"quintInOut", KP_Easing::quintInOut, 0.5},
    {"outInQuint", KP_Easing::outInQuint, 0.5},
    {"sineIn", KP_Easing::sineIn, 1 - std::sqrt(0.5)},
    {"sineOut", KP_Easing::sineOut, std::sqrt(0.5)},
    {"sineInOut", KP_Easing::sineInOut, 0.5},
    {"sineOutIn", KP_Easing::sineOutIn, 0.5},
    {"expoIn", KP_Easing::expoIn, 1.0 / 32 - 0.001, 0.999},
    {"expoOut", KP_Easing::expoOut, 1.001 * (1 - 1.0 / 32)},
    {"expoInOut", KP_Easing::expoInOut, 0.5 * 1.0005},
    {"expoOutIn", KP_Easing::expoOutIn, 0.5, 0.9995},
    {"circIn", KP_Easing::circIn, 1 - std::sqrt(0.75)},
    {"circOut", KP_Easing::circOut, std::sqrt(0.75)},
    {"circInOut", KP_Easing::circInOut, 0.5},
    {"circOutIn", KP_Easing::circOutIn, 0.5},
    {"elasticIn", KP_Easing::elasticIn, -1.0 / 64},
    {"elasticOut", KP_Easing::elasticOut, 1 + 1.0 / 64},
    {"elasticInOut", KP_Easing::elasticInOut, 0.5},
    {"elasticOutIn", KP_Easing::elasticOutIn, 0.5},
    {"backIn", KP_Easing::backIn, (1 - 2.70158) / 8},
    {"backOut", KP_Easing::backOut, (7 + 2.70158) / 8},
    {"slowBackOut", KP_Easing::slowBackOut, (7 + 1.6) / 8},
    {"slowBackIn", KP_Easing::slowBackIn, (1 - 1.6) / 8},
    {"backInOut", KP_Easing::backInOut, 0.5},
    {"backOutIn", KP_Easing::backOutIn, 0.5},
    {"bounceIn", KP_Easing::bounceIn, 0.234375},
    {"bounceOut", KP_Easing::bounceOut, 0.765625},
    {"bounceInOut", KP_Easing::bounceInOut, 0.5},
    {"bounceOutIn", KP_Easing::bounceOutIn, 0.5},
};

TEST(KP_Easing, StartMiddleAndEndOfEveryFunction) {
  // Adding or removing a row means changing this count, so a row cannot get lost unnoticed.
  static_assert(std::size(kCases) == 43);
  // A start other than 0 and a change other than 1 expose a function that drops or misplaces
  // either of them.
  const double b = 10, c = 100, d = 20;
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    EXPECT_NEAR(k.ease(0, b, c, d), b, 1e-9);
    EXPECT_NEAR(k.ease(d / 2, b, c, d), b + c * k.atHalf, 1e-9);
    EXPECT_NEAR(k.ease(d, b, c, d), b + c * k.atEnd, 1e-9);
  }
  // The curve first dips below its start: (1 - 1.6) / 8 is -0.075, times 100 is -7.5.
  EXPECT_DOUBLE_EQ(KP_Easing::slowBackIn(10, 0, 100, 20), -7.5);
}

TEST(KP_Easing, ExpoOutPassesTheEndJustBeforeIt) {
  // With the usual form 1.001 * (1 - 2^(-10t/d)), time 19.99 gives about 100.002 and time 19 about
  // 99.96.
  EXPECT_GT(KP_Easing::expoOut(19.99, 0, 100, 20), 100);
  // The formula alone would give about 100.002 here too, so the exact end needs a case of its own.
  EXPECT_EQ(KP_Easing::expoOut(20, 0, 100, 20), 100);
  EXPECT_LT(KP_Easing::expoOut(19, 0, 100, 20), 100);
}

}  // namespace
