/*
 * Formats a line's three coefficients as text, without its points.
 */
#include "kovra/platform/math/KP_Line.hpp"

#include "runtime/lang/Numbers.hpp"

std::string KP_Line::toString() const {
  return "[" + rt::numberToText(a) + ", " + rt::numberToText(b) + ", " + rt::numberToText(c) + "]";
}
