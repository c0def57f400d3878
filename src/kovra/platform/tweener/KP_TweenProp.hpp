#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/geom/ColorTransform.hpp"

// One property option of a tween: a property name and its end value. Two kinds of name are
// special: "init_" + a name gives that property's start value, written when the tween is made;
// "color" (colour mode) carries a colour transform whose red, green and blue parts are the ends.
// Booleans are given as 1 and 0.
struct KP_TweenProp {
  KP_TweenProp(std::string name, double value) : name(std::move(name)), value(value) {}
  KP_TweenProp(std::string name, const rt::ColorTransform& color) : name(std::move(name)), value(color) {}

  bool isColor() const noexcept { return std::holds_alternative<rt::ColorTransform>(value); }
  double number() const { return std::get<double>(value); }
  const rt::ColorTransform& color() const { return std::get<rt::ColorTransform>(value); }

  std::string name;
  std::variant<double, rt::ColorTransform> value;
};

// The property options of a tween, in the order in which they are written within a step.
using KP_TweenProps = std::vector<KP_TweenProp>;
