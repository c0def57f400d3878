#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "kovra/platform/tweener/KP_TweenProp.hpp"
#include "runtime/lang/Object.hpp"

// A record of one number per property name, with the ordered list of the names a tween
// changes. A tween keeps two: the changes (end minus start) and the start values. Values of
// x, y, z, width and height are kept as 32-bit integers, cut toward zero when stored.
class KP_TweenOptions {
 public:
  KP_TweenOptions() = default;

  // Reads the changes from the caller's options against `target`, in the options' order:
  // plain names are appended to the list; "init_" names write their start value to the target
  // first (so a change is measured from it, whichever key comes first); "color" adds the red,
  // green and blue parts that differ. Throws KP_Error for a name the target does not have.
  void parseEndOptions(const KP_TweenProps& options, rt::Object& target);
  // Takes the list of `changes` and reads each name's current value from `target`.
  void parseInitOptions(const KP_TweenOptions& changes, rt::Object& target);

  const std::vector<std::string>& list() const noexcept { return list_; }
  bool has(std::string_view name) const noexcept;
  // The stored number, 0 for a name that has none.
  double value(std::string_view name) const noexcept;
  // Drops the first occurrence of `name` from the list; the other names keep their order.
  // Returns its index, or -1 when the name is not listed.
  int removeFromList(std::string_view name);

  // Whether `name` is one of the names whose values are stored as integers.
  static bool isIntegerName(std::string_view name) noexcept;
  // The failure of a name that the target does not have.
  [[noreturn]] static void throwNotFound(std::string_view key, const rt::Object& target);
  // Resolves `name` on `target`, failing with the text for `key`.
  static rt::PropertyRef resolve(rt::Object& target, std::string_view name, std::string_view key);

 private:
  struct Entry {
    std::string name;
    double value;
  };
  void store(std::string_view name, double value);

  std::vector<Entry> values_;
  std::vector<std::string> list_;
  std::vector<Entry> read_;  // names read from plain keys, with the values given for them
};
