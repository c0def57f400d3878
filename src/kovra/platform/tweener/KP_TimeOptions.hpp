#pragma once
#include <functional>
#include <optional>

#include "kovra/platform/tweener/KP_EaseFunction.hpp"

// The time options of a tween: each given field is copied into the KP_Tween field of the same
// name. Absent fields keep the tween's defaults (time 2, delay 0, linear easing, flags off).
//
// `delay` absent and `delay` = 0 both start the tween at once, but only a given delay that is
// not above 0 makes the new tween take its properties over from the source's older tweens.
//
// Callbacks take no arguments: a caller that has arguments binds them into the function
// (`.onBegin = [this, level] { showLevel(level); }`).
// The `= {}` initializers let callers name only the fields they give.
struct KP_TimeOptions {
  std::optional<double> time = {};
  std::optional<double> delay = {};  // frames to wait; cut toward zero
  std::optional<KP_EaseFunction> ease = {};
  std::optional<bool> reverse = {};
  std::optional<bool> repeat = {};
  std::optional<bool> rounded = {};
  std::optional<bool> invisible = {};
  std::optional<bool> removeChild = {};
  std::optional<bool> priority = {};
  std::optional<bool> paused = {};
  std::function<void()> onComplete = {};
  std::function<void()> onUpdate = {};
  std::function<void()> onBegin = {};
  std::function<void()> onReverse = {};
  std::function<void()> onReverseComplete = {};
};
