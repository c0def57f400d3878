#pragma once
#include <variant>

#include "runtime/display/ColorMatrixFilter.hpp"
#include "runtime/display/GlowFilter.hpp"

namespace rt {

// A filter of a display object's filter list, or one applied to a bitmap.
using BitmapFilter = std::variant<ColorMatrixFilter, GlowFilter>;

}  // namespace rt
