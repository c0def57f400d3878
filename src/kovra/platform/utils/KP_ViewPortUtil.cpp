/*
 * Works out where a native-sized picture lies on the screen: a fit name picks one scale from the
 * two axis ratios, and the scaled size is placed at the origin or centred.
 */
#include "kovra/platform/utils/KP_ViewPortUtil.hpp"

#include <cmath>

#include "kovra/platform/utils/global/isMobileMode.hpp"
#include "runtime/stage/Stage.hpp"

namespace {

double scaleFor(std::string_view fit, double sx, double sy) {
  if (fit == KP_Fit::FIT_BY_WIDTH) return sx;
  if (fit == KP_Fit::FIT_BY_HEIGHT) return sy;
  if (fit == KP_Fit::SHOW_ALL) return sx < sy ? sx : sy;
  if (fit == KP_Fit::NO_BORDER) return sx > sy ? sx : sy;
  return 1;
}

}  // namespace

rt::Rectangle KP_ViewPortUtil::getDisplayRect(const rt::Stage& stage) {
  if (isMobileMode()) return {0, 0, double(stage.fullScreenWidth()), double(stage.fullScreenHeight())};
  return {0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
}

rt::Rectangle KP_ViewPortUtil::getViewPortRect(const rt::Rectangle& screen, const rt::Rectangle& native,
                                               std::string_view fit, bool hCentered, bool vCentered) {
  // Both native sides are divisors and must not be 0. A 500 by 400 picture on a 1000 by 600 screen
  // has ratios 2 and 1.5, so SHOW_ALL gives 750 by 600 and NO_BORDER 1000 by 800.
  const double scale = scaleFor(fit, screen.width / native.width, screen.height / native.height);
  rt::Rectangle result{0, 0, std::ceil(native.width * scale), std::ceil(native.height * scale)};
  if (hCentered) result.x = screen.x + (screen.width - result.width) / 2;
  if (vCentered) result.y = screen.y + (screen.height - result.height) / 2;
  return result;
}
