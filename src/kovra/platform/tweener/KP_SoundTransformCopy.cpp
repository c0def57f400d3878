/*
 * Exposes volume and pan of the copied sound transform as number properties by name.
 */
#include "kovra/platform/tweener/KP_SoundTransformCopy.hpp"

const rt::PropertyTable* KP_SoundTransformCopy::propertyTable() const noexcept {
  // Static, so the table is built once and the returned pointer stays valid after the call.
  static const rt::PropertyTable table{
      nullptr,
      {rt::property<KP_SoundTransformCopy>(
           "volume", rt::PropertyKind::Number, [](const KP_SoundTransformCopy& s) { return s.value.volume; },
           [](KP_SoundTransformCopy& s, double v) { s.value.volume = v; }),
       rt::property<KP_SoundTransformCopy>(
           "pan", rt::PropertyKind::Number, [](const KP_SoundTransformCopy& s) { return s.value.pan; },
           [](KP_SoundTransformCopy& s, double v) { s.value.pan = v; })}};
  return &table;
}
