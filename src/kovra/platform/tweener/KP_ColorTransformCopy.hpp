#pragma once
#include "runtime/geom/ColorTransform.hpp"
#include "runtime/lang/Object.hpp"

// The object a colour-mode tween reads and writes: a copy of its source's colour transform,
// with the eight parts as properties by name. The tween's step writes the copy back.
class KP_ColorTransformCopy : public rt::Object {
  KOVRA_CLASS("flash.geom::ColorTransform", rt::Object)
 public:
  KP_ColorTransformCopy() = default;
  explicit KP_ColorTransformCopy(const rt::ColorTransform& value) : value(value) {}
  const rt::PropertyTable* propertyTable() const noexcept override;

  rt::ColorTransform value;
};
