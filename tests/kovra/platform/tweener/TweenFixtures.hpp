/*
 * Supplies the sources that tweener tests animate. A property table lets a tween reach Sprite's
 * fields by name, while colour, hiding and removal go through the target interfaces; Channel
 * offers a sound transform in the same way. The state is public, so tests set and read it
 * directly.
 */
#pragma once
#include <string>

#include "kovra/platform/tweener/KP_ColorTransformTarget.hpp"
#include "kovra/platform/tweener/KP_SoundTransformTarget.hpp"
#include "kovra/platform/tweener/KP_TweenTarget.hpp"
#include "runtime/lang/Object.hpp"

namespace tweentest {

// A view-like source: numeric properties, a Boolean `visible`, a colour transform, and a log
// of what the tweens told it.
class Sprite : public rt::Object, public KP_TweenTarget, public KP_ColorTransformTarget {
  KOVRA_CLASS("tests.tweener::Sprite", rt::Object)
 public:
  double x = 0, y = 0, z = 0, width = 0, height = 0, alpha = 1, scale = 1;
  bool visible = true;
  bool inParent = true;
  rt::ColorTransform color;
  std::string log;

  const rt::PropertyTable* propertyTable() const noexcept override {
    static const rt::PropertyTable table{
        nullptr,
        {number<&Sprite::x>("x"), number<&Sprite::y>("y"), number<&Sprite::z>("z"),
         number<&Sprite::width>("width"), number<&Sprite::height>("height"), number<&Sprite::alpha>("alpha"),
         number<&Sprite::scale>("scale"),
         rt::property<Sprite>(
             "visible", rt::PropertyKind::Boolean, [](const Sprite& s) { return s.visible; },
             [](Sprite& s, double v) {
               s.visible = v != 0;
               // Added on each set, even when the value stays the same, so the log counts writes.
               // hideByTween() changes the field directly and adds only its own letter.
               s.log += "v";
             })}};
    return &table;
  }
  void hideByTween() override {
    visible = false;
    log += "H";
  }
  void removeByTween() override {
    inParent = false;
    log += "R";
  }
  rt::ColorTransform colorTransform() const override { return color; }
  void setColorTransform(const rt::ColorTransform& c) override { color = c; }

 private:
  // Passing the member as a template argument keeps both lambdas free of captures, like the
  // accessors written out for the Boolean property.
  template <double Sprite::*Field>
  static rt::PropertyDescriptor number(std::string_view name) {
    return rt::property<Sprite>(
        name, rt::PropertyKind::Number, [](const Sprite& s) { return s.*Field; },
        [](Sprite& s, double v) { s.*Field = v; });
  }
};

class Channel : public rt::Object, public KP_SoundTransformTarget {
  KOVRA_CLASS("tests.tweener::Channel", rt::Object)
 public:
  rt::SoundTransform sound;
  rt::SoundTransform soundTransform() const override { return sound; }
  void setSoundTransform(const rt::SoundTransform& s) override { sound = s; }
};

}  // namespace tweentest
