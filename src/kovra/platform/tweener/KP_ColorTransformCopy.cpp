/*
 * Exposes the parts of the held colour transform as named number properties, so that code holding
 * only the property table can read and write them. Each descriptor comes from one template that is
 * given a pointer to the member.
 */
#include "kovra/platform/tweener/KP_ColorTransformCopy.hpp"

namespace {

// As the member is a template argument, the two lambdas capture nothing. The setter changes the
// copy's value only, not the transform it was copied from.
template <double rt::ColorTransform::*Part>
rt::PropertyDescriptor part(std::string_view name) {
  return rt::property<KP_ColorTransformCopy>(
      name, rt::PropertyKind::Number, [](const KP_ColorTransformCopy& c) { return c.value.*Part; },
      [](KP_ColorTransformCopy& c, double v) { c.value.*Part = v; });
}

}  // namespace

const rt::PropertyTable* KP_ColorTransformCopy::propertyTable() const noexcept {
  // Built on the first call and shared by all instances, which works because the accessors receive
  // the object as an argument.
  static const rt::PropertyTable table{nullptr,
                                       {part<&rt::ColorTransform::redMultiplier>("redMultiplier"),
                                        part<&rt::ColorTransform::greenMultiplier>("greenMultiplier"),
                                        part<&rt::ColorTransform::blueMultiplier>("blueMultiplier"),
                                        part<&rt::ColorTransform::alphaMultiplier>("alphaMultiplier"),
                                        part<&rt::ColorTransform::redOffset>("redOffset"),
                                        part<&rt::ColorTransform::greenOffset>("greenOffset"),
                                        part<&rt::ColorTransform::blueOffset>("blueOffset"),
                                        part<&rt::ColorTransform::alphaOffset>("alphaOffset")}};
  return &table;
}
