/*
 * Turns a tween's options into values kept by property name, once as changes and once as starts.
 * parseEndOptions() must run first: it writes the init_ values to the target and sets the order of
 * names. parseInitOptions(), on a second object, then copies that order and reads the starts from
 * the target.
 */
#include "kovra/platform/tweener/KP_TweenOptions.hpp"

#include <algorithm>
#include <array>

#include "kovra/platform/errors/KP_Error.hpp"
#include "kovra/platform/tweener/KP_ColorTransformCopy.hpp"
#include "runtime/lang/Numbers.hpp"

namespace {

constexpr std::string_view kInitPrefix = "init_";

double numberOf(const KP_TweenProp& option) {
  if (option.isColor())
    throw KP_Error("Error: tween option " + option.name + " needs a number, not a colour");
  return option.number();
}

}  // namespace

bool KP_TweenOptions::isIntegerName(std::string_view name) noexcept {
  return name == "x" || name == "y" || name == "z" || name == "width" || name == "height";
}

void KP_TweenOptions::throwNotFound(std::string_view key, const rt::Object& target) {
  throw KP_Error("Error: Переменная " + std::string(key) + " не найдена в объекте " + target.toString());
}

// Looks up name but reports key, so an error shows the option as the caller wrote it, with its
// init_ prefix.
rt::PropertyRef KP_TweenOptions::resolve(rt::Object& target, std::string_view name, std::string_view key) {
  auto ref = target.resolveProperty(name);
  if (!ref) throwNotFound(key, target);
  return *ref;
}

// Keeps one entry per name; a repeated name overwrites. The five names above are cut to whole
// numbers, so a change of 9.5 for x is stored as 9.
void KP_TweenOptions::store(std::string_view name, double value) {
  if (isIntegerName(name)) value = rt::toInt32(value);
  for (auto& e : values_)
    if (e.name == name) {
      e.value = value;
      return;
    }
  values_.push_back({std::string(name), value});
}

bool KP_TweenOptions::has(std::string_view name) const noexcept {
  return std::any_of(values_.begin(), values_.end(), [name](const Entry& e) { return e.name == name; });
}

double KP_TweenOptions::value(std::string_view name) const noexcept {
  for (const auto& e : values_)
    if (e.name == name) return e.value;
  return 0;
}

// Returns the place the name had, which the tween uses to erase the matching channel, or -1. The
// value itself stays stored.
int KP_TweenOptions::removeFromList(std::string_view name) {
  auto it = std::find(list_.begin(), list_.end(), name);
  if (it == list_.end()) return -1;
  int index = static_cast<int>(it - list_.begin());
  list_.erase(it);
  return index;
}

void KP_TweenOptions::parseEndOptions(const KP_TweenProps& options, rt::Object& target) {
  for (const KP_TweenProp& option : options) {
    std::string_view key = option.name;
    if (key == "color") {
      auto* copy = dynamic_cast<KP_ColorTransformCopy*>(&target);
      if (!copy) throwNotFound(key, target);
      if (!option.isColor()) throw KP_Error("Error: tween option color needs a colour transform");
      const rt::ColorTransform& to = option.color();
      const rt::ColorTransform& from = copy->value;
      const std::array<std::pair<std::string_view, double rt::ColorTransform::*>, 6> parts{{
          {"redMultiplier", &rt::ColorTransform::redMultiplier},
          {"greenMultiplier", &rt::ColorTransform::greenMultiplier},
          {"blueMultiplier", &rt::ColorTransform::blueMultiplier},
          {"redOffset", &rt::ColorTransform::redOffset},
          {"greenOffset", &rt::ColorTransform::greenOffset},
          {"blueOffset", &rt::ColorTransform::blueOffset},
      }};
      for (const auto& [name, member] : parts) {
        // Equal parts are not listed and so get no channel; two transforms equal in these six
        // parts add nothing to the list.
        if (to.*member == from.*member) continue;
        store(name, to.*member - from.*member);
        list_.emplace_back(name);
      }
    } else if (key.starts_with(kInitPrefix)) {
      std::string_view name = key.substr(kInitPrefix.size());
      rt::PropertyRef ref = resolve(target, name, key);
      target.writeProperty(ref, numberOf(option));
      // Redoes the change when the end option came first. With x at 100, end 50 gives -50; init_x
      // 0 then makes it 50 - 0 = 50.
      for (const auto& read : read_)
        if (read.name == name) store(name, read.value - target.readProperty(ref));
    } else {
      rt::PropertyRef ref = resolve(target, key, key);
      double given = numberOf(option);
      list_.emplace_back(key);
      read_.push_back({std::string(key), given});
      store(key, given - target.readProperty(ref));
    }
  }
}

void KP_TweenOptions::parseInitOptions(const KP_TweenOptions& changes, rt::Object& target) {
  list_ = changes.list_;
  // A name that does not resolve gets no entry, so value() gives 0 for it.
  for (const std::string& name : list_)
    if (auto ref = target.resolveProperty(name)) store(name, target.readProperty(*ref));
}
