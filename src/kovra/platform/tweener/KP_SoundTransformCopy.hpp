#pragma once
#include "runtime/geom/SoundTransform.hpp"
#include "runtime/lang/Object.hpp"

// The object a sound-mode tween reads and writes: a copy of its channel's sound transform,
// with `volume` and `pan` as properties by name. The tween's step writes the copy back.
class KP_SoundTransformCopy : public rt::Object {
  KOVRA_CLASS("flash.media::SoundTransform", rt::Object)
 public:
  KP_SoundTransformCopy() = default;
  explicit KP_SoundTransformCopy(const rt::SoundTransform& value) : value(value) {}
  const rt::PropertyTable* propertyTable() const noexcept override;

  rt::SoundTransform value;
};
