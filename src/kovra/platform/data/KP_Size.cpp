/*
 * Formats a size as text: 1.5 by 2.5 gives "width:1.5, height:2.5".
 */
#include "kovra/platform/data/KP_Size.hpp"

#include "runtime/lang/Numbers.hpp"

std::string KP_Size::toString() const {
  return "width:" + rt::numberToText(width) + ", height:" + rt::numberToText(height);
}
