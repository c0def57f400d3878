/*
 * Writes a ring point's coordinates as text; its links are left out.
 */
#include "kovra/platform/map/composer/KP_Point.hpp"

#include "runtime/lang/Numbers.hpp"

namespace kovra::composer {

std::string KP_Point::toString() const {
  return "Point[" + rt::numberToText(x) + "," + rt::numberToText(y) + "]";
}

}  // namespace kovra::composer
