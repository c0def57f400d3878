#pragma once
#include <string_view>

#include "kovra/platform/constatns/KP_Fit.hpp"
#include "runtime/geom/Rectangle.hpp"

namespace rt {
class Stage;
}

// Screen rectangles for the view port.
class KP_ViewPortUtil {
 public:
  KP_ViewPortUtil() = delete;

  // At (0, 0): the full-screen size on a mobile device, else the stage's current size.
  static rt::Rectangle getDisplayRect(const rt::Stage& stage);
  // `native` scaled onto `screen` by a KP_Fit name, its size rounded up. It stays at (0, 0)
  // unless centred on an axis, where it is centred in `screen`.
  static rt::Rectangle getViewPortRect(const rt::Rectangle& screen, const rt::Rectangle& native,
                                       std::string_view fit = KP_Fit::NONE, bool hCentered = false,
                                       bool vCentered = false);
};
